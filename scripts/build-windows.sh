#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures (once) and cross-builds the Windows programs into build-windows/ with MinGW-w64.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [ ! -f build-windows/CMakeCache.txt ]; then
  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "${launcher[@]}"
fi
cmake --build build-windows -j"$(nproc)"
