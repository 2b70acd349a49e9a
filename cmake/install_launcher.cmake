# SPDX-License-Identifier: MIT
# Install-time part of the install rules: the command and the desktop entry, which depend on
# the prefix given to `cmake --install` (or to CPack), not on the one the build was configured
# with. Expects EMBERQUIVER_ID, EMBERQUIVER_DIST, EMBERQUIVER_STAGE, EMBERQUIVER_LAUNCHER_DIR.

# System prefixes put games in games/, as Debian's do; a prefix of one's own has bin/ on the PATH.
set(launcher_dir "${EMBERQUIVER_LAUNCHER_DIR}")
if(launcher_dir STREQUAL "")
  if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
    set(launcher_dir games)
  else()
    set(launcher_dir bin)
  endif()
endif()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${launcher_dir}" TYPE FILE FILES "${EMBERQUIVER_STAGE}/emberquiver")

# The entry starts the command by its full path, so that it works whatever the PATH holds.
# Exec's quoting: a path of plain characters stands as it is; any other is quoted, with the
# quoting's four special characters escaped, then the value's own escape of the backslash.
set(command "${CMAKE_INSTALL_PREFIX}/${launcher_dir}/emberquiver")
string(REGEX REPLACE "/+" "/" command "${command}")
if(NOT command MATCHES "^[A-Za-z0-9/._+-]+$")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" command "${command}")
  string(REPLACE "%" "%%" command "${command}")
  string(REPLACE "\\" "\\\\" command "${command}")
  set(command "\"${command}\"")
endif()
file(READ "${EMBERQUIVER_DIST}/${EMBERQUIVER_ID}.desktop" entry)
string(REPLACE "\\" "\\\\" replacement "${command}")  # a regex replacement reads backslashes as escapes
string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=${replacement}" entry "${entry}")
file(MAKE_DIRECTORY "${EMBERQUIVER_STAGE}/applications")
file(WRITE "${EMBERQUIVER_STAGE}/applications/${EMBERQUIVER_ID}.desktop" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${EMBERQUIVER_STAGE}/applications/${EMBERQUIVER_ID}.desktop")
