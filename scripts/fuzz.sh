#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes the readers of outside input with libFuzzer: the score table (update and High Score
# reading), the media-command parser, the simulator's script reader, the effect (WAV) and
# tune (MIDI) readers, and the tunes' recordings (the cache's files, which the web page
# downloads).
# Builds them with clang, AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/ and
# runs each for SECONDS (default 600). Corpora grow in build-fuzz/corpus/; an input that breaks
# a target is saved in build-fuzz/findings/<target>/. After fixing the fault, copy that input into
# fuzz/corpus/<target>/: the ordinary test suite replays every file there.
#   bash scripts/fuzz.sh [SECONDS | --build]   (--build: only builds the targets)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DEMBERQUIVER_FUZZ=ON "${launcher[@]}" >/dev/null
fi
targets=(score_table media_command sim_script effect tune recording)
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
[ "$seconds" != --build ] || exit 0
export QT_QPA_PLATFORM=offscreen
# Each fuzzer runs on one core: as many run at once as there are cores, each for its own time.
fuzz_one() {
  local target=$1 rc=0
  mkdir -p "build-fuzz/corpus/$target" "build-fuzz/findings/$target"
  "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$target/" \
    "build-fuzz/corpus/$target" "fuzz/corpus/$target" 2> "build-fuzz/fuzz_$target.log" || rc=$?
  echo $rc > "build-fuzz/fuzz_$target.status"
}
for target in "${targets[@]}"; do
  rm -f "build-fuzz/fuzz_$target.status"
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  fuzz_one "$target" &
done
wait
status=0
for target in "${targets[@]}"; do
  echo "== $target: ${seconds} s"
  if [ "$(cat "build-fuzz/fuzz_$target.status" 2>/dev/null)" != 0 ]; then
    status=1
    tail -n 30 "build-fuzz/fuzz_$target.log"
  fi
  grep -E '^stat::number_of_executed_units|^Done [0-9]+ runs' "build-fuzz/fuzz_$target.log" || true
done
exit $status
