#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there. Any finding fails the test it happened in. The
# soak plays EMBERQUIVER_SOAK_MINUTES of game time here (default 20; the plain build plays 60).
#   bash scripts/sanitize.sh [--build | --test]   (only the build, or only the tests of a built tree)
set -euo pipefail
mode=${1:-all}
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [ "$mode" != --test ] && [ ! -f build-asan/CMakeCache.txt ]; then
  # -O1 and line tables only: the reports keep their files and lines, and the build, the
  # longest part of CI, takes far less than with full debugging information.
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
        -DEMBERQUIVER_SANITIZE=ON "${launcher[@]}" >/dev/null
fi
# Leaks are looked for too, but not in the libraries underneath (fonts, sound): see the list.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if [ "$mode" != --test ]; then
  cmake --build build-asan -j"$(nproc)"
fi
[ "$mode" != --build ] || exit 0
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export EMBERQUIVER_SOAK_MINUTES=${EMBERQUIVER_SOAK_MINUTES:-20}
# The layer check reads the build's include lists, which the plain build checks already (and
# this build leaves the tools out).
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -E 'WindowsAudioSyntax|^LayerIncludes'
