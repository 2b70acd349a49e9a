#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web page's figures (a benchmark, not a test): the size of its program (.wasm and .js,
# raw and gzipped; the tunes apart), the time from the address to the title on 127.0.0.1 in
# fresh headless Chromium (median of 5), and the CPU of Chromium's processes over 5 s of play
# against the Linux game's over 5 s of play under Xvfb (its threads' scheduler counters, as
# scripts/measure.sh reads them, and the X server beside it). In percent of one core.
#
#   scripts/bench-web.sh [GAME]     GAME: the Linux game to compare with (build/game/Emberquiver)
#
# EMBERQUIVER_WEB_ROOT names a page folder built elsewhere to measure instead of building this one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
game=${1:-$root/build/game/Emberquiver}
bash scripts/setup-deps.sh --web
bash scripts/web-node-modules.sh
if [ -z "${EMBERQUIVER_WEB_ROOT:-}" ]; then
  bash scripts/build-web.sh >/dev/null
  export EMBERQUIVER_WEB_ROOT=$root/build-web/game/web
fi
page=$EMBERQUIVER_WEB_ROOT

echo "== size"
raw=0; packed=0
for file in "$page"/emberquiver.wasm "$page"/emberquiver.js; do
  r=$(stat -c %s "$file"); g=$(gzip -9 -c "$file" | wc -c)
  raw=$((raw + r)); packed=$((packed + g))
  echo "$(basename "$file") ${r} bytes, gzipped ${g}"
done
echo "program (.wasm + .js): ${raw} bytes, gzipped ${packed} ($(awk -v b="$packed" 'BEGIN {printf "%.2f", b / 1048576}') MB)"
tunes=$(cat "$page"/data/Music/*.tune | wc -c); tunes_gz=$(cat "$page"/data/Music/*.tune | gzip -9 | wc -c)
echo "tunes' recordings: ${tunes} bytes, gzipped ${tunes_gz}"

echo "== the page in Chromium"
node scripts/bench-web.mjs --loads 5 --seconds 5

echo "== the Linux game ($game) under Xvfb, 5 s of play"
if [ ! -x "$game" ]; then
  echo "no game at $game (build it: cmake --build build --target Emberquiver)"; exit 0
fi
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: bash scripts/setup-deps.sh --windows"; exit 0; }
done
work=$(mktemp -d)
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
sleep 1
wait_mode() {
  for _ in $(seq 1 600); do
    awk -v name="$1" '$2 == "mode" && $3 == name {found = 1} END {exit !found}' "$work/trace" && return 0
    sleep 0.1
  done
  echo "the game never reached $1" >&2; return 1
}
# The whole process's CPU (every thread) in nanoseconds, and the X server's.
game_ns() { local t s=0; for t in /proc/"$game_pid"/task/*; do s=$((s + $(cut -d' ' -f1 "$t/schedstat"))); done; echo $s; }
server_ns() { cut -d' ' -f1 "/proc/$xvfb/schedstat"; }
: >"$work/trace"
mkdir -p "$work/cache"
( cd "$(dirname "$game")"
  date +%s%N >"$work/exec"
  XDG_CACHE_HOME="$work/cache" EMBERQUIVER_TRACE="$work/trace" SDL_AUDIODRIVER=dummy exec "$game" --seed 7 >/dev/null 2>&1 ) &
game_pid=$!
wait_mode TitleMenu
for _ in $(seq 1 50); do
  awk '$2 == "title-painted" {found = 1} END {exit !found}' "$work/trace" && break; sleep 0.1
done
# From exec to the title on the screen, as scripts/measure.sh reads it (a first run: no tunes cached).
echo "start_to_title_linux_ms $(( ($(awk '/title-painted/ {print $1; exit}' "$work/trace") - $(cat "$work/exec")) / 1000000 ))"
# The tunes recorded into the cache first (the recorder's work is a first run's alone), as
# for a player's later runs.
for _ in $(seq 1 600); do
  [ "$(find "$work/cache" -name '*.tune' 2>/dev/null | wc -l)" -ge 4 ] && break
  sleep 0.1
done
sleep 1
window=$(xdotool search --sync --onlyvisible --name "Emberquiver v4.2" | head -1)
xdotool windowfocus --sync "$window"
xdotool key ctrl
wait_mode Playing
sleep 1
g0=$(game_ns); x0=$(server_ns); t0=$(date +%s%N)
sleep 5
g1=$(game_ns); x1=$(server_ns); t1=$(date +%s%N)
awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v t=$((t1 - t0)) 'BEGIN {
  printf "cpu_linux_game_percent %.1f\ncpu_linux_xserver_percent %.1f\ncpu_linux_with_xserver_percent %.1f\n",
         100 * g / t, 100 * x / t, 100 * (g + x) / t }'
xdotool key ctrl+q
wait "$game_pid" 2>/dev/null || true
game_pid=""
