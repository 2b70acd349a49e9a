# SPDX-License-Identifier: MIT
# Runs the game, the simulator and the installer with a table of command lines and no
# display at all: --help and --version succeed, every usage error exits 2 with one line on
# standard error, and the simulator's failed save is said in one line while its run goes on.
# Run as: cmake -DGAME=... -DSIM=... -DSETUP=... -DVERSION=... -DREPLAYS=<tests/replays> -DWORK=<folder>
#         -P check_command_lines.cmake
cmake_minimum_required(VERSION 3.25)
set(ENV{DISPLAY} "")
set(ENV{WAYLAND_DISPLAY} "")
set(ENV{QT_QPA_PLATFORM} "")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/script.txt "wait 10\n")
file(WRITE ${WORK}/not-a-folder "")

set(faults 0)
# check(<name> <expected status> <expected stderr lines> <stdout regex or -> <program> args...)
function(check name status lines pattern program)
  execute_process(COMMAND ${program} ${ARGN} RESULT_VARIABLE got OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 60)
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines count)
  set(problem "")
  if(NOT got STREQUAL "${status}")
    string(APPEND problem " status ${got}, not ${status};")
  endif()
  if(NOT count EQUAL ${lines})
    string(APPEND problem " ${count} lines on standard error, not ${lines};")
  endif()
  if(NOT pattern STREQUAL "-" AND NOT out MATCHES "${pattern}")
    string(APPEND problem " standard output does not match '${pattern}';")
  endif()
  if(problem)
    message(SEND_ERROR "${name}:${problem}\n  stdout: ${out}\n  stderr: ${err}")
    math(EXPR faults "${faults} + 1")
    set(faults ${faults} PARENT_SCOPE)
  endif()
endfunction()

foreach(program GAME SIM SETUP)
  check("${program} --help" 0 0 "^Usage: " ${${program}} --help)
  check("${program} -h" 0 0 "^Usage: " ${${program}} -h)
  check("${program} --version" 0 0 " ${VERSION}\n$" ${${program}} --version)
  check("${program} unknown option" 2 1 "^$" ${${program}} --no-such-option)
  check("${program} stray argument" 2 1 "^$" ${${program}} ${WORK}/script.txt stray)
endforeach()
check("GAME --seed without value" 2 1 "^$" ${GAME} --seed)
check("GAME --seed not a number" 2 1 "^$" ${GAME} --seed=x)
check("GAME --seed too large" 2 1 "^$" ${GAME} --seed 4294967296)
check("GAME --soundfont without value" 2 1 "^$" ${GAME} --soundfont)
check("SIM missing script" 2 1 "^$" ${SIM})
check("SIM bad seed" 2 1 "^$" ${SIM} --seed -1 ${WORK}/script.txt)
check("SIM bad tune length" 2 1 "^$" ${SIM} --tune-ms x ${WORK}/script.txt)
check("SETUP --root without value" 2 1 "^$" ${SETUP} --root)
check("SETUP --root empty" 2 1 "^$" ${SETUP} --root=)
check("SIM runs" 0 0 "^$" ${SIM} ${WORK}/script.txt)

# A whole game in the simulator whose folder cannot hold a table (it lies under a file, so
# not even root can make it): the run goes on to its end, and the failed save is one line
# naming the file and the reason.
execute_process(COMMAND ${SIM} --seed 4 --folder ${WORK}/not-a-folder/game ${REPLAYS}/rank_ten.txt
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE got ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 120)
set(expected "emberquiver-sim: cannot save the score table ${WORK}/not-a-folder/game/Score.hsc: its folder cannot be opened to lock it (Not a directory)\n")
if(NOT got EQUAL 0 OR NOT err STREQUAL expected)
  message(SEND_ERROR "SIM saving under a file: status ${got}, standard error:\n${err}")
  math(EXPR faults "${faults} + 1")
endif()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} command lines went wrong")
endif()
message(STATUS "every command line behaved")
