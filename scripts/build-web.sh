#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page and the simulator for Node with Emscripten into build-web/ (the layers
# without Qt and without a device, emberquiver-sim.js, the page's emberquiver.js and .wasm).
# Extra arguments name the targets to build (all when none).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${EMBERQUIVER_JOBS:-$(nproc)}
# Debian's emcc runs its JavaScript tools with the system's Node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if [ ! -f build-web/CMakeCache.txt ]; then
  options=(-DCMAKE_BUILD_TYPE=Release)
  if command -v ninja >/dev/null; then options+=(-G Ninja); fi
  if command -v ccache >/dev/null; then options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
  emcmake cmake -S . -B build-web "${options[@]}"
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build-web -j"$jobs" "${targets[@]}"
