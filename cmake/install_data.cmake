# SPDX-License-Identifier: MIT
# Lays the game's data beside a program: the tunes and effects always, the score table
# only where none is there yet, so that a rebuild never wipes a player's scores.
# Usage: cmake -DSOURCE=<game/data> -DDEST=<folder> -P install_data.cmake
foreach(folder Music Sounds)
  if(EXISTS "${SOURCE}/${folder}")
    file(COPY "${SOURCE}/${folder}" DESTINATION "${DEST}")
  endif()
endforeach()
if(EXISTS "${SOURCE}/Score.hsc" AND NOT EXISTS "${DEST}/Score.hsc")
  file(COPY "${SOURCE}/Score.hsc" DESTINATION "${DEST}")
endif()
