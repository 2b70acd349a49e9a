#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the real game under Xvfb and prints one table: CPU share (whole process, main
# thread, audio thread, and the X server beside it) and RSS in each mode with the music on
# and off, turbo frames a second from the frame-rate caption, and the time from exec to the
# title on screen. Each game runs a whole session by itself: title, play, the pause after a
# capture, turbo play, the letter grid and the finish screen.
#
#   scripts/measure.sh [-n RUNS] [-c] [GAME ...]
#
# The tunes' recordings are cached in a folder of the script's own (XDG_CACHE_HOME), one a
# game, filled by a start of each game before the runs: the figures are those of a player's
# later runs. With -c every session starts from an empty cache instead, as a first run does.
#
# GAME defaults to build/game/Emberquiver; with two or more, the runs take turns (A B A B)
# so that every game meets the same load. Figures are medians over the runs; each CPU
# share of the whole process has its goal beside it in brackets. CPU is in
# percent of one core, from the scheduler's nanosecond counters of each thread. Needs Xvfb
# and xdotool (apt-get install xvfb xdotool); not part of the tests: it takes about a minute
# a run.
set -euo pipefail

runs=3
cold=no
while getopts "n:c" option; do
  case "$option" in
    n) runs="$OPTARG" ;;
    c) cold=yes ;;
    *) echo "usage: $0 [-n RUNS] [-c] [GAME ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
root="$(cd "$(dirname "$0")/.." && pwd)"
games=("$@")
[ ${#games[@]} -eq 0 ] && games=("$root/build/game/Emberquiver")
for i in "${!games[@]}"; do
  [ -x "${games[$i]}" ] || { echo "no game at ${games[$i]}" >&2; exit 2; }
  games[$i]="$(realpath "${games[$i]}")"  # each game runs from its own folder
done
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install xvfb xdotool" >&2; exit 2; }
done

work="$(mktemp -d)"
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
export DISPLAY="$display"
sleep 1
window_seconds=3

# Nanoseconds on a CPU of each thread of a process, as "tid comm ns" lines.
thread_times() {
  local pid=$1 task
  for task in /proc/"$pid"/task/*; do
    [ -r "$task/schedstat" ] || continue
    printf '%s %s %s\n' "${task##*/}" "$(tr ' ' '_' <"$task/comm")" "$(cut -d' ' -f1 "$task/schedstat")"
  done
}

server_time() { cut -d' ' -f1 "/proc/$xvfb/schedstat"; }

# Samples the game for $window_seconds and appends "label mode metric value" rows.
sample() {
  local label=$1 mode=$2 before after start stop xs xe rss
  before="$(thread_times "$game_pid")"; xs=$(server_time); start=$(date +%s%N)
  sleep "$window_seconds"
  after="$(thread_times "$game_pid")"; xe=$(server_time); stop=$(date +%s%N)
  rss=$(awk '/^VmRSS/ {print $2 / 1024}' "/proc/$game_pid/status")
  awk -v label="$label" -v mode="$mode" -v pid="$game_pid" -v span=$((stop - start)) \
      -v server=$((xe - xs)) -v rss="$rss" '
    FNR == NR { was[$1] = $3; next }
    {
      # A thread born in the window (the audio device opened again) counts whole; one that
      # ended in it is missed, at most the short silence before the device closes.
      d = ($1 in was) ? $3 - was[$1] : $3; whole += d
      if ($1 == pid) main += d
      if ($2 ~ /^SDLAudio/) audio += d
    }
    END {
      printf "%s %s whole %.2f\n", label, mode, 100 * whole / span
      printf "%s %s main %.2f\n", label, mode, 100 * main / span
      printf "%s %s audio %.2f\n", label, mode, 100 * audio / span
      printf "%s %s xserver %.2f\n", label, mode, 100 * server / span
      printf "%s %s rss %.1f\n", label, mode, rss
    }' <(echo "$before") <(echo "$after") >>"$work/rows"
}

# The frame-rate captions since line $3 of the trace, as "label mode fps value" rows.
fps_since() {
  awk -v label="$1" -v mode="$2" -v from="$3" 'NR > from && $2 == "fps" && $3 != "" {print label, mode, "fps", $3}' \
    "$work/trace" >>"$work/rows"
}

# Waits until the trace has a line "... mode NAME" after line $2; prints the line count.
wait_mode() {
  local name=$1 from=$2 i
  for i in $(seq 1 600); do
    if awk -v from="$from" -v name="$name" 'NR > from && $2 == "mode" && $3 == name {found = 1}
                                             END {exit !found}' "$work/trace"; then
      wc -l <"$work/trace"; return 0
    fi
    sleep 0.1
  done
  echo "the game never reached $name" >&2; return 1
}

# The File menu by keyboard: Reset, Sound, Music, Turbo, FPS.
menu_item() {
  local downs=$1 keys=()
  for _ in $(seq 1 "$downs"); do keys+=(Down); done
  xdotool key alt+f; sleep 0.3
  xdotool key "${keys[@]}" Return; sleep 0.2
}

# The cache folder of game $1 for the next session: its own, or a new empty one with -c.
cache_of() {
  local folder="$work/cache-$1"
  [ "$cold" = yes ] && folder="$work/cache-$1-$RANDOM$RANDOM"
  mkdir -p "$folder"; echo "$folder"
}

# Starts a game once to the title and lets it record its tunes into its cache.
prime() {
  local game=$1 cache=$2
  : >"$work/trace"
  ( cd "$(dirname "$game")"
    XDG_CACHE_HOME="$cache" EMBERQUIVER_TRACE="$work/trace" SDL_AUDIODRIVER=dummy exec "$game" --seed 7 >/dev/null 2>&1 ) &
  game_pid=$!
  wait_mode TitleMenu 0 >/dev/null
  sleep 8
  kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

one_session() {
  local label=$1 game=$2 music=$3 at title_ns start_ns cache
  cache="$(cache_of "${label%%/*}")"
  : >"$work/trace"
  ( cd "$(dirname "$game")"
    date +%s%N >"$work/exec"
    XDG_CACHE_HOME="$cache" EMBERQUIVER_TRACE="$work/trace" SDL_AUDIODRIVER=dummy exec "$game" --seed 7 >/dev/null 2>&1 ) &
  game_pid=$!
  at=$(wait_mode TitleMenu 0)
  for _ in $(seq 1 50); do
    awk '$2 == "title-painted" {found = 1} END {exit !found}' "$work/trace" && break; sleep 0.1
  done
  start_ns=$(cat "$work/exec")
  title_ns=$(awk '/title-painted/ {print $1; exit}' "$work/trace")
  echo "$label - start_ms $(( (title_ns - start_ns) / 1000000 ))" >>"$work/rows"
  window=$(xdotool search --sync --onlyvisible --name "Emberquiver v4.2" | head -1)
  xdotool windowfocus --sync "$window"
  [ "$music" = off ] && menu_item 2
  sleep 1
  sample "$label" title
  xdotool key ctrl
  at=$(wait_mode Playing "$at"); sleep 0.5
  local fps_from; fps_from=$(wc -l <"$work/trace")
  sample "$label" play
  fps_since "$label" play "$fps_from"
  at=$(wait_mode CaughtPause "$at"); sleep 0.3
  window_seconds=2.2 sample "$label" caught
  at=$(wait_mode Playing "$at")
  menu_item 3  # turbo on
  sleep 1.2
  fps_from=$(wc -l <"$work/trace")
  sample "$label" turbo
  fps_since "$label" turbo "$fps_from"
  for _ in 1 2 3; do at=$(wait_mode CaughtPause "$at"); done
  at=$(wait_mode NameEntry "$at"); sleep 1
  sample "$label" names
  for _ in 1 2 3 4 5 6; do xdotool key Down; sleep 0.05; done
  xdotool key ctrl
  at=$(wait_mode FinishScreen "$at"); sleep 1
  sample "$label" finish
  echo "$label - peak_mb $(awk '/^VmHWM/ {print $2 / 1024}' "/proc/$game_pid/status")" >>"$work/rows"
  xdotool key ctrl+q
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

: >"$work/rows"
if [ "$cold" = no ]; then
  for i in "${!games[@]}"; do echo "filling the cache of game $((i + 1))" >&2; prime "${games[$i]}" "$work/cache-$((i + 1))"; done
fi
for run in $(seq 1 "$runs"); do
  for music in on off; do
    for i in "${!games[@]}"; do
      echo "run $run, music $music, game $((i + 1))" >&2
      one_session "$((i + 1))/$music" "${games[$i]}" "$music"
    done
  done
done

for i in "${!games[@]}"; do echo "game $((i + 1)): ${games[$i]}"; done
echo "cache of the tunes' recordings: $([ "$cold" = yes ] && echo "cold (empty at every start)" || echo "warm (filled before the runs)")"
echo "median of $runs runs; CPU in % of one core over ${window_seconds} s windows (caught: 2.2 s); RSS in MB"
awk '
  function median(key,   n, i, j, t, v) {
    n = split(values[key], v, " ")
    if (n == 0) return "-"
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  { split($1, lm, "/"); game[lm[1]] = 1; key = $1 SUBSEP $2 SUBSEP $3; values[key] = values[key] " " $4 }
  END {
    # The goals: the whole process in % of one core, per mode, with the music on and off.
    split("0.4 1.2 2.5 0.4 0.6 0.4", goalOn, " "); split("0.1 0.8 - 0.1 0.4 0.1", goalOff, " ")
    printf "%-13s | %-41s | %-41s\n", "", "music on", "music off"
    printf "%-5s %-7s | %6s %6s %6s %6s %6s %6s | %6s %6s %6s %6s %6s %6s\n", "game", "mode",
           "whole", "(goal)", "main", "audio", "X", "RSS", "whole", "(goal)", "main", "audio", "X", "RSS"
    split("title play turbo caught names finish", modes, " ")
    for (g = 1; g in game; ++g) {
      for (m = 1; m <= 6; ++m) {
        line = sprintf("%-5s %-7s", g, modes[m])
        for (k = 1; k <= 2; ++k) {
          music = k == 1 ? "on" : "off"; line = line " |"
          split("whole main audio xserver rss", metrics, " ")
          for (x = 1; x <= 5; ++x) {
            line = line sprintf(" %6s", median(g "/" music SUBSEP modes[m] SUBSEP metrics[x]))
            if (x == 1) line = line sprintf(" %6s", "(" (k == 1 ? goalOn[m] : goalOff[m]) ")")
          }
        }
        print line
      }
      printf "%-5s frames a second (caption): play %s / %s (goal 29), turbo %s / %s (goal 100) (music on / off)\n", g,
             median(g "/on" SUBSEP "play" SUBSEP "fps"), median(g "/off" SUBSEP "play" SUBSEP "fps"),
             median(g "/on" SUBSEP "turbo" SUBSEP "fps"), median(g "/off" SUBSEP "turbo" SUBSEP "fps")
      printf "%-5s exec to title on screen: %s ms (music on runs), %s ms (off) (goal 120); peak RSS %s / %s MB (goal 50)\n", g,
             median(g "/on" SUBSEP "-" SUBSEP "start_ms"), median(g "/off" SUBSEP "-" SUBSEP "start_ms"),
             median(g "/on" SUBSEP "-" SUBSEP "peak_mb"), median(g "/off" SUBSEP "-" SUBSEP "peak_mb")
    }
  }' "$work/rows"
cp "$work/rows" "${MEASURE_ROWS:-/dev/null}" 2>/dev/null || true
