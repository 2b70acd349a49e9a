# SPDX-License-Identifier: MIT
# Cross-building the Windows programs on Debian with MinGW-w64 (g++-mingw-w64-x86-64-posix).
# The posix thread model gives std::thread and std::mutex; the GCC runtime, the C++ library and
# winpthread are linked statically so that a program imports only Windows' own DLLs and runs
# from a bare folder (or under Wine) with nothing beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(EMBERQUIVER_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${EMBERQUIVER_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${EMBERQUIVER_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${EMBERQUIVER_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${EMBERQUIVER_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static takes winpthread's archive instead of its DLL; the two -static-lib* flags cover the
# GCC runtime and libstdc++.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and helper steps run the programs they build through Wine, headless and quiet, in a
# prefix of the build's own (no Mono or Gecko installer is offered).
find_program(EMBERQUIVER_WINE NAMES wine wine64)
if(EMBERQUIVER_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=" ${EMBERQUIVER_WINE})
  # Listing a program's tests needs Wine too: do it when the tests run, not on every link.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
