# SPDX-License-Identifier: MIT
# A quicker build from nothing, which CI makes four times: the tests' own units compiled lighter,
# and precompiled headers for the heavy headers that many units read again and again (GoogleTest
# in every test, Qt's widgets in the windows). Only headers from outside the tree go in, so the layer
# check still sees every header of the game that a unit opens. (ccache caches such units with
# `sloppiness = pch_defines,time_macros` in its configuration.)
option(EMBERQUIVER_PCH "Precompile the heavy outside headers (GoogleTest, Qt)" ON)

# The targets of the test folders. Their own code is compiled for a quick build rather than a quick
# run (the game's code they test keeps the build's optimisation): with GoogleTest's macros a test
# unit at -O2 and full debugging information takes about twice as long as at -O1 with line
# tables, and the tests' own code is never what takes their time. The programs that link
# GoogleTest read it precompiled.
function(emberquiver_test_build_options)
  foreach(folder IN LISTS ARGN)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "EXECUTABLE|STATIC_LIBRARY")
        continue()
      endif()
      target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>
                             $<$<CONFIG:RelWithDebInfo>:-g1>)
      get_target_property(links ${target} LINK_LIBRARIES)
      if(EMBERQUIVER_PCH AND type STREQUAL "EXECUTABLE" AND "${links}" MATCHES "gtest")
        set(headers <gtest/gtest.h> <string> <vector> <filesystem> <memory> <map>)
        if("${links}" MATCHES "Qt6::")
          list(APPEND headers <QtWidgets/QWidget> <QtWidgets/QApplication> <QtGui/QImage>)
        endif()
        target_precompile_headers(${target} PRIVATE ${headers})
      endif()
    endforeach()
  endforeach()
endfunction()

# A Qt window's library.
function(emberquiver_qt_pch target)
  if(EMBERQUIVER_PCH)
    target_precompile_headers(${target} PRIVATE <QtWidgets/QWidget> <QtWidgets/QLabel> <QtGui/QImage>
                              <QtGui/QPainter> <string> <vector> <memory>)
  endif()
endfunction()
