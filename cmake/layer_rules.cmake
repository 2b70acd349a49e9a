# SPDX-License-Identifier: MIT
# The order of the layers (ARCHITECTURE.md): which folder is which layer, and what each may
# read. Included by check_layers.cmake and its planting test.
# What each folder may include besides itself; through them it may read what they may.
set(allowed_model "")
set(allowed_clock "")
set(allowed_ports model)  # the score book keeps the table in the model's form
set(allowed_rules model clock ports)
set(allowed_frontend model clock ports rules gamepads)
set(allowed_assets model)
set(allowed_libraries "")  # SDL and FluidSynth, loaded at their first call
set(allowed_audio ports libraries win32_common)  # Windows: the media control's wide strings
set(allowed_gamepads libraries)
set(allowed_shell model clock ports frontend assets audio gamepads)
set(allowed_win32 model clock ports frontend assets audio gamepads cli win32_common)  # the Win32 window, beside the Qt one
set(allowed_web model clock ports frontend assets audio gamepads cli)  # the web page, beside them
set(allowed_main model clock ports rules frontend assets audio gamepads shell cli)  # files directly under game/
set(allowed_cli win32_common)  # Windows: the wide command line
set(allowed_sim model clock ports rules assets cli)
set(allowed_bench model clock ports rules assets audio)  # the music render measures the audio layer
set(allowed_fuzz model clock ports rules assets audio sim)  # the effect and tune readers are the audio layer's
set(allowed_setup_core ports)  # the one file layer, shared with the game
set(allowed_setup_shell setup_core)
set(allowed_setup_main setup_core setup_shell cli)  # files directly under setup/
set(allowed_setup_win32 setup_core model assets cli win32_common)  # the Win32 installer and its main
set(allowed_win32_common "")  # the Windows programs' common calls to the system (top-level win32/)
set(allowed_tools "")  # files directly under tools/
set(allowed_assetgen "")
set(allowed_replaygen model clock ports rules assets sim)  # the replay writer plays through the simulator
set(allowed_recordtunes audio)  # the web page's tunes, recorded by the audio layer's own recorder
# The tests' shared helpers stand on the rules; the tests reach every layer of the programs,
# never the benchmarks' or the fuzz targets' own code.
set(allowed_test_support model clock ports rules frontend assets)
set(allowed_tests model clock ports rules frontend assets audio gamepads libraries shell main cli sim
    setup_core setup_shell setup_main win32_common test_support)
set(layers model clock ports rules frontend assets libraries audio gamepads shell win32 web main cli sim bench
    fuzz setup_core setup_shell setup_main setup_win32 win32_common tools assetgen replaygen recordtunes test_support tests)

# The layers that touch no file, and the files of the ports that do (the file layer, the score
# table's file, place and book, the data check at start, the real ports): none of those
# layers may read them, though they may read the rest of the ports.
set(no_file_io model clock rules)
set(file_io_files game/ports/regular_file.h game/ports/score_store.h game/ports/score_place.h
    game/ports/score_book.h game/ports/game_data.h game/ports/program_folder.h game/ports/platform_ports.h)

# A unit reads what its headers include: what a layer may read is what it may include, and
# what those may read in turn.
set(changed TRUE)
while(changed)
  set(changed FALSE)
  foreach(layer IN LISTS layers)
    foreach(below IN LISTS allowed_${layer})
      foreach(further IN LISTS allowed_${below})
        if(NOT further IN_LIST allowed_${layer} AND NOT further STREQUAL layer)
          list(APPEND allowed_${layer} ${further})
          set(changed TRUE)
        endif()
      endforeach()
    endforeach()
  endforeach()
endwhile()

# The windows reach the game only through the front end's door (frontend/front_door.h):
# they read nothing of the rules, not even through a header of the front end's, though the
# front end itself stands on them.
set(denied_shell rules)
set(denied_win32 rules)
set(denied_web rules)
foreach(layer IN LISTS layers)
  if(DEFINED denied_${layer})
    list(REMOVE_ITEM allowed_${layer} ${denied_${layer}})
  endif()
endforeach()

# The layer of a file of the tree ("" for none), by the folder it lies in.
function(layer_of path out)
  set(result "")
  if(path MATCHES "^game/[^/]+$")
    set(result main)
  elseif(path MATCHES "^game/(model|clock|ports|rules|frontend|assets|libraries|audio|gamepads|shell|win32|web)/")
    set(result ${CMAKE_MATCH_1})
  elseif(path MATCHES "^setup/[^/]+$")
    set(result setup_main)
  elseif(path MATCHES "^setup/(core|shell|win32)/")
    set(result setup_${CMAKE_MATCH_1})
  elseif(path MATCHES "^tools/(assetgen|replaygen|recordtunes)/")
    set(result ${CMAKE_MATCH_1})
  elseif(path MATCHES "^win32/")
    set(result win32_common)
  elseif(path MATCHES "^tests/support/")
    set(result test_support)
  elseif(path MATCHES "^(cli|sim|bench|fuzz|tests|tools)/")
    set(result ${CMAKE_MATCH_1})
  endif()
  set(${out} "${result}" PARENT_SCOPE)  # quoted: an empty result must not unset the variable
endfunction()
