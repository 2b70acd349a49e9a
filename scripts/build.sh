#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds into build/. With --play, only what playing needs: the game and the installer's
# folder (a new build folder is configured without the tests, so none of the test tools are
# needed). Without it, everything, the tests and benchmarks too. Either may follow the other in
# the same folder: --play builds its two targets in whatever the folder holds, and a full
# build switches the tests on when a play build left them off.
set -euo pipefail
cd "$(dirname "$0")/.."
cache=build/CMakeCache.txt
# Optimised, with line tables only: a crash's backtrace keeps its files and lines, and the
# build takes less than with full debugging information. Play and test builds share the flags, so
# either reuses what the other compiled.
flags="-O2 -g1 -DNDEBUG"
if [ "${1:-}" = "--play" ]; then
  if [ ! -f "$cache" ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags"
  fi
  cmake --build build -j"$(nproc)" --target Emberquiver installer_folder
  exit 0
fi
if [ ! -f "$cache" ] || grep -q '^BUILD_TESTING:BOOL=OFF$' "$cache"; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags"
fi
cmake --build build -j"$(nproc)"
