#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page and the simulator for Node with Emscripten into build-web/ (the layers
# without Qt and without a device, build-web/sim/emberquiver-sim.js, the page's emberquiver.js
# and .wasm in build-web/game/web), then lays the page's data beside it in
# build-web/game/web/data: the tunes recorded by the Linux recorder (tools/recordtunes, built
# in build/ with the Linux compiler), the effects and the delivered score table.
# Extra arguments name the web targets to build (all, and the data, when none).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${EMBERQUIVER_JOBS:-$(nproc)}
# Debian's emcc runs its JavaScript tools with the system's Node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
if [ ! -f build-web/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release "${generator[@]}" "${launcher[@]}"
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build-web -j"$jobs" "${targets[@]}"
[ $# -eq 0 ] || exit 0

# The recorder runs on this machine: built in build/ (configured without the tests when new,
# as scripts/build.sh --play does).
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF "${generator[@]}" "${launcher[@]}"
fi
cmake --build build -j"$jobs" --target emberquiver-record-tunes
page=build-web/game/web
mkdir -p "$page/data/Sounds"
# Recorded once; the cache beside build/ keeps them while the tunes and the soundfont stay.
build/tools/emberquiver-record-tunes --data game/data --out "$page/data" --cache build/web-recordings >/dev/null
cp game/data/Music/*.xfm "$page/data/Music/"
cp game/data/Sounds/*.aux "$page/data/Sounds/"
cp game/data/Score.hsc "$page/data/Score.hsc"
# The small files again in one piece, which the page asks for first (game/web/page.js reads
# it): a line "name size" for each, an empty line, then their bytes in that order.
(cd "$page/data" && mapfile -t small < <(find . -type f -not -name '*.tune' -not -name 'start.pack*' | sed 's|^\./||' | LC_ALL=C sort) &&
  { for file in "${small[@]}"; do echo "$file $(stat -c %s "$file")"; done; echo; cat "${small[@]}"; } >start.pack.new &&
  mv start.pack.new start.pack)
