# SPDX-License-Identifier: MIT
# Shows that the layer check catches a wrong include of every kind in every folder: copies
# the sources to WORK, plants in one file of each folder an include of a folder it may not
# reach (by its root, in angle brackets, by a relative path, and through a top folder that
# is no layer of the game's, the tests' helpers), and expects the check to name each plant
# and nothing else.
# Run as: cmake -DROOT=<source folder> -DWORK=<scratch folder> -P check_layers_planted.cmake
cmake_minimum_required(VERSION 3.25)

# folder's file | a file of a layer it may not include | how that file is named from a root
set(plants
  "game/model/controls.h|game/clock/timers.h|clock/timers.h"
  "game/clock/timers.h|game/model/controls.h|model/controls.h"
  "game/ports/ports.h|game/rules/game_window.h|rules/game_window.h"
  "game/rules/game_window.h|game/frontend/catch_up.h|frontend/catch_up.h"
  "game/frontend/front_end.h|game/shell/scaled_view.h|shell/scaled_view.h"
  "game/assets/asset_loader.h|game/rules/game_window.h|rules/game_window.h"
  "game/audio/tune.h|game/shell/scaled_view.h|shell/scaled_view.h"
  "game/gamepads/gamepads.h|game/audio/tune.h|audio/tune.h"
  "game/shell/fonts.h|sim/simulation.h|simulation.h"
  "game/win32/gdi_face.h|game/shell/scaled_view.h|shell/scaled_view.h"
  "game/main.cpp|setup/core/setup_window.h|core/setup_window.h"
  "cli/command_line.h|game/model/controls.h|model/controls.h"
  "sim/simulation.h|game/shell/scaled_view.h|shell/scaled_view.h"
  "bench/frame_bench.cpp|game/shell/scaled_view.h|shell/scaled_view.h"
  "fuzz/fuzz_check.h|game/frontend/catch_up.h|frontend/catch_up.h"
  "setup/core/setup_window.h|setup/shell/sharp_picture.h|shell/sharp_picture.h"
  "setup/shell/fonts.h|game/rules/game_window.h|rules/game_window.h"
  "setup/main.cpp|game/rules/game_window.h|rules/game_window.h"
  "setup/win32/registration.h|setup/shell/sharp_picture.h|shell/sharp_picture.h"
  "tools/assetgen/art.h|game/model/controls.h|model/controls.h"
  "tests/support/temp_folder.h|game/shell/scaled_view.h|shell/scaled_view.h"
  "tests/model/city_list_test.cpp|bench/frame_bench.cpp|frame_bench.cpp")

file(REMOVE_RECURSE ${WORK})
foreach(folder game setup cli sim bench fuzz tests tools)
  file(COPY ${ROOT}/${folder} DESTINATION ${WORK} FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
endforeach()

set(expected "")
foreach(plant IN LISTS plants)
  string(REPLACE "|" ";" parts "${plant}")
  list(GET parts 0 file)
  list(GET parts 1 forbidden)
  list(GET parts 2 rooted)
  get_filename_component(folder ${file} DIRECTORY)
  file(RELATIVE_PATH relative ${ROOT}/${folder} ${ROOT}/${forbidden})
  set(lines "#include \"${rooted}\"\n#include <${rooted}>\n#include \"${relative}\"\n")
  set(includes "\"${rooted}\"" "<${rooted}>" "\"${relative}\"")
  # The tests' helpers, named from the tests' own root: "support/..." is no layer's name.
  if(NOT file MATCHES "^tests/")
    string(APPEND lines "#include \"support/temp_folder.h\"\n")
    list(APPEND includes "\"support/temp_folder.h\"")
  endif()
  file(APPEND ${WORK}/${file} "${lines}")
  foreach(included IN LISTS includes)
    list(APPEND expected "${file}|${included}")
  endforeach()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DREPORT=${WORK}/faults.txt
                        -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with wrong includes planted")
endif()
file(STRINGS ${WORK}/faults.txt faults)
set(found "")
foreach(fault IN LISTS faults)
  if(fault MATCHES "^([^ ]+) \\([a-z0-9_]+\\) includes (.+)$")
    list(APPEND found "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
  endif()
endforeach()
set(missed ${expected})
list(REMOVE_ITEM missed ${found})
set(extra ${found})
list(REMOVE_ITEM extra ${expected})
if(missed OR extra)
  message(FATAL_ERROR "planted but not found: ${missed}\nfound but not planted: ${extra}")
endif()
list(LENGTH expected count)
file(REMOVE_RECURSE ${WORK})
message(STATUS "all ${count} planted includes caught")
