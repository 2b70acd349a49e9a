#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web side of the tests: installs what is missing (Emscripten, Node, Chromium, the tests'
# playwright-core), builds build-web/ (the page and the simulator for Node), then plays the
# cross-system scripts and every golden replay through the simulator built for the web and
# compares them with the Linux simulator's bytes (tests Web.* in build/), and last runs every
# browser test tests/web/*.test.mjs in headless Chromium (no display needed; some hold the page
# against the Linux simulator and the Qt window of build/), and checks that
# the packaged site (scripts/package-web.sh) loads on its own. Reuses build/ when
# scripts/test.sh has made it.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
bash scripts/setup-deps.sh --tests
bash scripts/setup-deps.sh --web
bash scripts/web-node-modules.sh
jobs=${EMBERQUIVER_JOBS:-$(nproc)}
export EMBERQUIVER_JOBS=$jobs

# The Linux build with its tests (the recorder of the page's tunes is built there too).
if [ ! -f build/CMakeCache.txt ] || grep -q '^BUILD_TESTING:BOOL=OFF$' build/CMakeCache.txt; then
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON)
  if command -v ninja >/dev/null && [ ! -f build/CMakeCache.txt ]; then options+=(-G Ninja); fi
  if command -v ccache >/dev/null; then options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B build "${options[@]}"
fi
bash scripts/build-web.sh

# The simulator in wasm under Node against the Linux one; the Linux simulator and the Qt
# window's face replayed offscreen (tests/shell/face_replay) are what the page's pictures are
# held against in the browser tests.
cmake -S . -B build -DEMBERQUIVER_WEB_SIM="$PWD/build-web/sim/emberquiver-sim.js" >/dev/null
cmake --build build -j"$jobs" --target emberquiver-sim face_replay emberquiver_web_cross_tests emberquiver_web_replay_tests
ctest --test-dir build --output-on-failure -j"$jobs" -R '^Web\.'

# The page in Chromium, one test file after another (each starts its own browser).
failed=0
files=(tests/web/*.test.mjs)
for file in "${files[@]}"; do
  echo "test-web: $file" >&2
  node --test "$file" || failed=$((failed + 1))
done
# The packaged site stands alone: it loads as the build's page does.
bash scripts/package-web.sh
echo "test-web: tests/web/page_loads.test.mjs on the packaged site" >&2
EMBERQUIVER_WEB_ROOT="$PWD/build-web/site" node --test tests/web/page_loads.test.mjs || failed=$((failed + 1))
if [ "$failed" -ne 0 ]; then
  echo "test-web: $failed browser test run(s) failed" >&2
  exit 1
fi
echo "test-web: ${#files[@]} browser test file(s) passed, and the packaged site loads" >&2
echo "test-web: passed in $((SECONDS - start)) s" >&2
