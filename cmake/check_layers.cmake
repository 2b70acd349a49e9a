# SPDX-License-Identifier: MIT
# Reads every #include of every folder of sources, quoted and angle-bracket alike, finds the
# file it really names the way the compiler would (beside the including file first for a
# quoted one, then the include roots), and fails when a file includes a folder that its own
# may not reach (ARCHITECTURE.md gives the order). Includes of nothing in the tree are the
# system's and the libraries'.
# Run as: cmake -DROOT=<source folder> [-DREPORT=<file>] -P check_layers.cmake
# REPORT, when given, receives one line a fault: "<file> (<its layer>) includes <"what">".
cmake_minimum_required(VERSION 3.25)

# What each folder may include besides itself.
set(allowed_model "")
set(allowed_clock "")
set(allowed_ports "")
set(allowed_rules model clock ports)
set(allowed_frontend model clock ports rules gamepads)
set(allowed_assets model)
set(allowed_libraries "")  # SDL and FluidSynth, loaded at their first call
set(allowed_audio ports libraries)
set(allowed_gamepads "")
set(allowed_shell model clock ports rules frontend assets audio gamepads)
set(allowed_win32 model clock ports rules frontend assets audio gamepads cli)  # the Win32 window, beside the Qt one
set(allowed_main model clock ports rules frontend assets audio gamepads shell cli)
set(allowed_cli "")
set(allowed_sim model clock ports rules assets cli)
set(allowed_bench model clock ports rules assets audio)  # the music render measures the audio layer
set(allowed_fuzz model clock ports rules assets audio sim)  # the effect and tune readers are the audio layer's
set(allowed_setup_core ports)  # the one file layer, shared with the game
set(allowed_setup_shell setup_core)
set(allowed_setup_main setup_core setup_shell cli)
set(allowed_setup_win32 setup_core model assets cli)  # the Win32 installer and its main
set(allowed_tools "")
set(allowed_replaygen model clock ports rules assets sim)  # the replay writer plays through the simulator
# The tests' shared helpers stand on the rules; the tests reach every layer of the programs,
# never the benchmarks' or the fuzz targets' own code.
set(allowed_test_support model clock ports rules frontend assets)
set(allowed_tests model clock ports rules frontend assets audio gamepads libraries shell main cli sim
    setup_core setup_shell setup_main test_support)

# The include roots each folder's build gives it, searched in this order after the
# including file's own folder; then every other root, so that an include the build would
# not find is still judged by the file it names.
set(roots_game game)
set(roots_setup setup cli game)
set(roots_cli cli)
set(roots_sim sim game cli)
set(roots_bench bench game)
set(roots_fuzz fuzz sim game)
set(roots_tools tools/assetgen sim game)
set(roots_tests tests game sim setup cli)
set(all_roots game setup sim cli tests bench fuzz tools/assetgen)

# The layer a file of the tree belongs to ("" for none), by its place.
function(layer_of path out)
  set(result "")
  if(path MATCHES "^game/main\\.cpp$")
    set(result main)
  elseif(path MATCHES "^game/([a-z0-9]+)/")
    set(result ${CMAKE_MATCH_1})
  elseif(path MATCHES "^setup/(core|shell|win32)/")
    set(result setup_${CMAKE_MATCH_1})
  elseif(path MATCHES "^setup/main\\.cpp$")
    set(result setup_main)
  elseif(path MATCHES "^tools/replaygen/")
    set(result replaygen)
  elseif(path MATCHES "^tests/support/")
    set(result test_support)
  elseif(path MATCHES "^(cli|sim|bench|fuzz|tests|tools)/")
    set(result ${CMAKE_MATCH_1})
  endif()
  set(${out} "${result}" PARENT_SCOPE)  # quoted: an empty result must not unset the variable
endfunction()

# The include roots of a file, by its top folder.
function(roots_of path out)
  string(REGEX MATCH "^[^/]+" top "${path}")
  set(${out} ${roots_${top}} PARENT_SCOPE)
endfunction()

# The file of the tree that `included` names from `source`, relative to ROOT ("" for none).
function(resolve source included quoted out)
  set(candidates "")
  if(quoted)
    get_filename_component(folder ${source} DIRECTORY)
    list(APPEND candidates ${folder})
  endif()
  roots_of(${source} own_roots)
  list(APPEND candidates ${own_roots} ${all_roots})
  foreach(base IN LISTS candidates)
    get_filename_component(target ${ROOT}/${base}/${included} ABSOLUTE)
    if(EXISTS ${target} AND NOT IS_DIRECTORY ${target})
      file(RELATIVE_PATH target ${ROOT} ${target})
      set(${out} "${target}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${ROOT} LIST_DIRECTORIES false
     ${ROOT}/game/*.h ${ROOT}/game/*.cpp ${ROOT}/setup/*.h ${ROOT}/setup/*.cpp ${ROOT}/cli/*.h ${ROOT}/cli/*.cpp
     ${ROOT}/sim/*.h ${ROOT}/sim/*.cpp ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp
     ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)
set(faults 0)
set(report "")
foreach(source IN LISTS sources)
  layer_of(${source} own)
  if(own STREQUAL "")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(quoted TRUE)
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      set(quoted FALSE)
    else()
      continue()
    endif()
    set(included ${CMAKE_MATCH_1})
    if(quoted)
      set(written "\"${included}\"")
    else()
      set(written "<${included}>")
    endif()
    resolve(${source} ${included} ${quoted} target)
    if(target STREQUAL "")
      continue()
    endif()
    layer_of(${target} theirs)
    if(theirs STREQUAL own)
      continue()
    endif()
    if(theirs STREQUAL "" OR NOT theirs IN_LIST allowed_${own})
      message(SEND_ERROR "${source} (${own}) includes ${written}: ${target} (${theirs})")
      string(APPEND report "${source} (${own}) includes ${written}\n")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
list(LENGTH sources count)
if(DEFINED REPORT)
  file(WRITE ${REPORT} "${report}")
endif()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes break the order of the layers")
endif()
message(STATUS "${count} files keep to the order of the layers")
