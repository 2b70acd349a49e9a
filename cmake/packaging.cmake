# SPDX-License-Identifier: MIT
# Installing the game as Debian's games lie, and the Debian package made from that install.
#   <prefix>/lib/games/emberquiver/   the program, Music/, Sounds/ and the delivered Score.hsc
#   <prefix>/games/emberquiver        the command (bin/ under a prefix of one's own)
#   <prefix>/share/applications, icons/hicolor, metainfo, man/man6, doc/emberquiver
# The program finds its data beside itself; the command is a link to it. When the program's
# folder cannot be written (a system prefix), the game keeps each player's table in
# $XDG_DATA_HOME/emberquiver/.
set(EMBERQUIVER_ID io.github.emberquiver.Emberquiver)
set(EMBERQUIVER_GAME_DIR lib/games/emberquiver)
set(EMBERQUIVER_DIST ${PROJECT_SOURCE_DIR}/dist/linux)
set(EMBERQUIVER_STAGE ${CMAKE_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS Emberquiver RUNTIME DESTINATION ${EMBERQUIVER_GAME_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/game/data/Music ${PROJECT_SOURCE_DIR}/game/data/Sounds
        DESTINATION ${EMBERQUIVER_GAME_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/game/data/Score.hsc DESTINATION ${EMBERQUIVER_GAME_DIR})

# The command: a relative link, so that the installed tree can move as a whole. Whether it
# goes in games/ or bin/ depends on the prefix, which is known only at install time.
file(MAKE_DIRECTORY ${EMBERQUIVER_STAGE})
file(CREATE_LINK ../${EMBERQUIVER_GAME_DIR}/Emberquiver ${EMBERQUIVER_STAGE}/emberquiver SYMBOLIC)
set(EMBERQUIVER_LAUNCHER_DIR "" CACHE STRING
    "Where the command goes below the prefix; empty: games for /usr and /usr/local, else bin")
install(CODE "
  set(EMBERQUIVER_ID \"${EMBERQUIVER_ID}\")
  set(EMBERQUIVER_DIST \"${EMBERQUIVER_DIST}\")
  set(EMBERQUIVER_STAGE \"${EMBERQUIVER_STAGE}\")
  set(EMBERQUIVER_LAUNCHER_DIR \"${EMBERQUIVER_LAUNCHER_DIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_launcher.cmake)

install(DIRECTORY ${EMBERQUIVER_DIST}/icons/ DESTINATION share/icons)
install(FILES ${EMBERQUIVER_DIST}/${EMBERQUIVER_ID}.metainfo.xml DESTINATION share/metainfo)
# Debian's copyright file names the year and the licence as its readers expect; the
# licence's own text is the same as LICENSE's.
install(FILES ${EMBERQUIVER_DIST}/copyright DESTINATION share/doc/emberquiver)

# The manual page, compressed as the distributions keep them (without a name or a time in
# the header, so that two builds give the same file).
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  add_custom_command(OUTPUT ${EMBERQUIVER_STAGE}/emberquiver.6.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${EMBERQUIVER_DIST}/emberquiver.6 > ${EMBERQUIVER_STAGE}/emberquiver.6.gz
    DEPENDS ${EMBERQUIVER_DIST}/emberquiver.6
    COMMENT "Compressing the manual page")
  # The release notes, as Debian keeps a native package's changelog.
  add_custom_command(OUTPUT ${EMBERQUIVER_STAGE}/changelog.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${EMBERQUIVER_DIST}/changelog > ${EMBERQUIVER_STAGE}/changelog.gz
    DEPENDS ${EMBERQUIVER_DIST}/changelog
    COMMENT "Compressing the changelog")
  add_custom_target(manual_page ALL DEPENDS ${EMBERQUIVER_STAGE}/emberquiver.6.gz ${EMBERQUIVER_STAGE}/changelog.gz)
  install(FILES ${EMBERQUIVER_STAGE}/emberquiver.6.gz DESTINATION share/man/man6)
  install(FILES ${EMBERQUIVER_STAGE}/changelog.gz DESTINATION share/doc/emberquiver)
else()
  install(FILES ${EMBERQUIVER_DIST}/emberquiver.6 DESTINATION share/man/man6)
  install(FILES ${EMBERQUIVER_DIST}/changelog DESTINATION share/doc/emberquiver)
endif()

# `cpack -G DEB` in a build configured with -DCMAKE_INSTALL_PREFIX=/usr.
set(CPACK_PACKAGE_NAME emberquiver)
set(CPACK_PACKAGE_VENDOR "The Emberquiver developers")
set(CPACK_PACKAGE_CONTACT "The Emberquiver developers <noreply@emberquiver.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: set the city on fire and keep clear of the police")
# The package's long description; CPack puts the summary above it and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Emberquiver is a small arcade game in pixel art. You walk a city seen from
above at an angle and set its buildings on fire with a match, a lighter or
fire bombs, while two police officers chase you and a fire fighter heads for
your last fire. The city grows back for ever; four times caught and the game
is over, and your score goes into a ten-place table.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/emberquiver/emberquiver")
# The libraries the program links (Qt 6, the C++ runtime) come from dpkg-shlibdeps; what it
# loads by name does not: SDL 2 and FluidSynth, loaded at their first call (the versions are
# those dpkg-shlibdeps gives for the functions the game calls), a General MIDI soundfont and
# the fonts the windows ask for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.12), libfluidsynth3 (>= 2.0.5), timgm6mb-soundfont | sf2-soundfont-gm, fonts-bebas-neue, fonts-liberation, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/" "/\\\\.git/")
include(CPack)
