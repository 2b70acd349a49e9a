# SPDX-License-Identifier: MIT
# The game's layers as libraries. Each library's include root holds only its own folder, and
# the roots of the layers below it come with the libraries it links; so a file can include
# what lies below it, and an include of a higher layer does not compile.
function(emberquiver_layer target)
  cmake_parse_arguments(LAYER "" "" "FOLDERS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  set(linked TRUE)
  foreach(folder IN LISTS LAYER_FOLDERS)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC RESULT failed)
      if(failed)
        set(linked FALSE)
      endif()
    endif()
  endforeach()
  # A layer of headers alone (an interface library) passes its root on without compiling.
  get_target_property(type ${target} TYPE)
  set(scope PUBLIC)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  if(linked)
    target_include_directories(${target} ${scope} ${root})
  else()
    # Without symbolic links (some Windows set-ups) the whole tree is the root; the layer
    # check among the tests still holds the rule.
    target_include_directories(${target} ${scope} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
endfunction()
