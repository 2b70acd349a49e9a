# SPDX-License-Identifier: MIT
# Installs the build into prefixes of each kind and checks what lands where: the program and
# its data in lib/games/emberquiver, the command in games/ (a system prefix) or bin/, the desktop
# entry starting that command, the icons, the metadata and the manual page; then runs the
# installed command, and a copy of the program without its data.
# Run as: cmake -DBUILD=<build> -DWORK=<folder> -DVALIDATE_DESKTOP=... -DAPPSTREAMCLI=... -DID=<id>
#         -DVERSION=<x.y> -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
set(faults 0)
macro(fault text)
  message(SEND_ERROR "${text}")
  math(EXPR faults "${faults} + 1")
endmacro()

function(install_into prefix destdir)
  set(ENV{DESTDIR} "${destdir}")
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  unset(ENV{DESTDIR})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "install into ${destdir}${prefix} failed:\n${err}")
  endif()
endfunction()

function(expect_exec desktop expected)
  file(STRINGS ${desktop} exec REGEX "^Exec=")
  if(NOT exec STREQUAL "Exec=${expected}")
    fault("${desktop}: '${exec}', not 'Exec=${expected}'")
  endif()
  execute_process(COMMAND ${VALIDATE_DESKTOP} ${desktop} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "")
    fault("desktop-file-validate ${desktop}:\n${out}")
  endif()
  set(faults ${faults} PARENT_SCOPE)
endfunction()

# A prefix of one's own: everything in its place, the command in bin/.
set(own ${WORK}/own)
install_into(${own} "")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${own} ${own}/*)
list(SORT files)
set(expected
  bin/emberquiver
  lib/games/emberquiver/Emberquiver
  lib/games/emberquiver/Music/Game.xfm lib/games/emberquiver/Music/GameOver.xfm
  lib/games/emberquiver/Music/Score.xfm lib/games/emberquiver/Music/Title.xfm
  lib/games/emberquiver/Score.hsc
  lib/games/emberquiver/Sounds/Burn.aux lib/games/emberquiver/Sounds/Lose.aux
  lib/games/emberquiver/Sounds/Move.aux lib/games/emberquiver/Sounds/Power.aux
  share/applications/${ID}.desktop
  share/doc/emberquiver/changelog.gz share/doc/emberquiver/copyright)
foreach(size 128 16 256 32 48 64)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${ID}.png)
endforeach()
list(APPEND expected share/man/man6/emberquiver.6.gz share/metainfo/${ID}.metainfo.xml)
list(SORT expected)
if(NOT files STREQUAL expected)
  string(REPLACE ";" "\n  " got "${files}")
  fault("installed files:\n  ${got}")
endif()
file(READ_SYMLINK ${own}/bin/emberquiver link)
if(NOT link STREQUAL "../lib/games/emberquiver/Emberquiver")
  fault("bin/emberquiver points to '${link}'")
endif()
expect_exec(${own}/share/applications/${ID}.desktop ${own}/bin/emberquiver)
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net --no-color ${own}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR out MATCHES "(^|\n)[EWI]: ")
  fault("appstreamcli validate-tree:\n${out}")
endif()

# The installed command is a link to the program, which still finds its data beside itself.
set(ENV{DISPLAY} "")
execute_process(COMMAND ${own}/bin/emberquiver --version RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "Emberquiver ${VERSION}\n")
  fault("installed emberquiver --version: ${status} '${out}'")
endif()
set(ENV{XDG_DATA_HOME} ${WORK}/data)
execute_process(COMMAND ${own}/bin/emberquiver ERROR_VARIABLE err TIMEOUT 3)
if(err MATCHES "missing")
  fault("the installed game misses its data:\n${err}")
endif()

# A soundfont given but unusable is named, in one line each, and the search goes on; the
# synthesiser's own complaints stay off the terminal, and so do the sound system's when the
# game looks for a sound card (the machine's own driver, not the dummy, is tried here).
file(WRITE ${WORK}/bogus.sf2 "RIFF, and nothing a synthesiser could play")
set(ENV{EMBERQUIVER_SOUNDFONT} ${WORK})
unset(ENV{SDL_AUDIODRIVER})
execute_process(COMMAND ${own}/bin/emberquiver --soundfont ${WORK}/bogus.sf2 ERROR_VARIABLE err TIMEOUT 3)
set(ENV{SDL_AUDIODRIVER} dummy)
unset(ENV{EMBERQUIVER_SOUNDFONT})
if(NOT err MATCHES "Emberquiver: soundfont ${WORK}/bogus.sf2: not a soundfont the synthesiser can load; trying the next one\n"
   OR NOT err MATCHES "Emberquiver: soundfont ${WORK}: not a file; trying the next one\n" OR err MATCHES "fluidsynth|CRITICAL|ALSA lib")
  fault("unusable soundfonts said:\n${err}")
endif()

# A copy of the program alone says, in a line each, what it misses and where it looked.
file(COPY ${own}/lib/games/emberquiver/Emberquiver DESTINATION ${WORK}/bare)
execute_process(COMMAND ${WORK}/bare/Emberquiver ERROR_VARIABLE err TIMEOUT 3)
string(REGEX MATCHALL "Emberquiver: missing " missing "${err}")
list(LENGTH missing count)
if(NOT count EQUAL 3 OR NOT err MATCHES "missing tunes [^\n]* in ${WORK}/bare/Music"
   OR NOT err MATCHES "missing the score table ${WORK}/bare/Score.hsc")
  fault("a program without its data said:\n${err}")
endif()

# A system prefix, staged as a package build does: the command in games/.
install_into(/usr ${WORK}/root)
if(NOT IS_SYMLINK ${WORK}/root/usr/games/emberquiver OR EXISTS ${WORK}/root/usr/bin)
  fault("a system prefix does not put the command in games/")
endif()
expect_exec(${WORK}/root/usr/share/applications/${ID}.desktop /usr/games/emberquiver)

# A prefix with a blank and a quote in its name: the entry quotes the command.
install_into("${WORK}/my \"games\"" "")
expect_exec("${WORK}/my \"games\"/share/applications/${ID}.desktop"
            "\"${WORK}/my \\\\\"games\\\\\"/bin/emberquiver\"")

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} faults in the install")
endif()
message(STATUS "the install lays out the game in every kind of prefix")
