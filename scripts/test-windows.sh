#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows programs under Wine: installs what is missing, cross-builds into
# build-windows/, and runs the window tests on a virtual display (they compare with the
# Linux simulator, which is built into build/ when it is not there yet).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh --windows
bash scripts/build-windows.sh
if [ ! -x build/sim/emberquiver-sim ]; then
  bash scripts/setup-deps.sh
  [ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build --target emberquiver-sim -j"$(nproc)"
fi
bash scripts/test-windows-window.sh
