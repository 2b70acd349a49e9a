#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the Windows programs (and, unless BUILD_TESTING=OFF, their tests) with MinGW-w64
# into build-windows/. Extra arguments name the targets to build (all when none).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${EMBERQUIVER_JOBS:-$(nproc)}
if [ ! -f build-windows/CMakeCache.txt ]; then
  options=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release
           -DBUILD_TESTING="${BUILD_TESTING:-ON}")
  if command -v ninja >/dev/null; then options+=(-G Ninja); fi
  if command -v ccache >/dev/null; then options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B build-windows "${options[@]}"
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build-windows -j"$jobs" "${targets[@]}"
