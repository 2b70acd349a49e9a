#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows game's window and installer under Wine on a virtual display: the game starts
# and draws its title; keys start a game and walk; a recorded game paused with P shows in
# its map view the very pixels that the Linux simulator draws for that recording replayed
# to the pause; each side window opens. The installer installs into the prefix's Program
# Files, the installed game starts, a second install keeps the player's Score.hsc, and the
# uninstaller removes the program but not the scores: quietly with the game running it fails
# and keeps itself, started bare it asks, and it leaves Score.hsc alone. Screenshots of every window are kept
# in build-windows/artefacts/.
# Needs build-windows/ (scripts/build-windows.sh) and the Linux simulator (SIM, by default
# build/sim/emberquiver-sim).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
sim=${SIM:-$root/build/sim/emberquiver-sim}
game_dir=$root/build-windows/game/win32
art=$root/build-windows/artefacts
mkdir -p "$art"
# A prefix of this stage's own, made afresh on its display: one made without a display (the
# console tests' prefix) tells programs the screen is 1024 by 768, whatever the X server says.
export WINEDEBUG=-all WINEPREFIX=$root/build-windows/wine-window WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A display of our own: the first free number from 90 (or WINDOW_TEST_DISPLAY) on.
display=${WINDOW_TEST_DISPLAY:-90}
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
# A 1600 by 1200 screen: the face's factor 3 (1,782 pixels wide) does not fit it, nor does a
# window at 2 within two thirds of its height, so F11 and the start each have a factor to show.
screen_width=1600 screen_height=1200
Xvfb :$display -screen 0 ${screen_width}x${screen_height}x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=:$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
wineboot -i >/dev/null 2>&1 || true

# Waits for a window whose title is exactly $1 and prints its id. A minute: on a loaded
# machine a program's first start in a new prefix takes Wine a while.
window_named() {
  local id=""
  for _ in $(seq 300); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || return 1
  echo "$id"
}
shot() { import -window "$1" "$art/$2.png"; }
# The number of pixels that differ between two pictures of one size.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

recording='C:\game.txt'
rm -f "$WINEPREFIX/drive_c/game.txt"
(cd "$game_dir" && exec wine ./Emberquiver.exe --seed 7 --scale 2 --record "$recording") >"$art/game.log" 2>&1 &
game=$!
main=$(window_named "Emberquiver v4.2") || { echo "FAIL: the game's window never showed" >&2; exit 1; }
xdotool windowfocus "$main" 2>/dev/null || true
sleep 2
shot "$main" title
# The title screen is drawn: a blank or a one-colour window has a handful of colours at most.
colours=$(identify -format %k "$art/title.png")
[ "$colours" -gt 100 ] || fail "the title shows $colours colours"

xdotool key ctrl
sleep 1.5
xdotool key Left Left Up Up Right
sleep 0.7
xdotool key ctrl
sleep 0.5
shot "$main" play
# The pause paints only its plate: the rest of the view is what play's last frames painted,
# tile by tile, so the comparison below also checks those partial paints.
xdotool key p
sleep 0.5
shot "$main" paused

# The view: the client area is the window's lowest 800 rows at factor 2 (the menu bar above).
height=$(identify -format %h "$art/paused.png")
convert "$art/paused.png" -crop "340x418+420+$((height - 800 + 190))" +repage -sample 50% "$art/view.png"
# The plate stands where it hides no player: found by its ember rim, it is left out of both
# pictures below.
plate=$(convert "$art/view.png" -fill black +opaque "#FFA331" -fill white -opaque "#FFA331" -format %@ info:)
plate_w=${plate%%x*}; plate_rest=${plate#*x}; plate_h=${plate_rest%%+*}
plate_x=${plate_rest#*+}; plate_x=${plate_x%%+*}; plate_y=${plate_rest##*+}
[ "$plate_w" -ge 100 ] && [ "$plate_h" -ge 30 ] || fail "the paused view shows no plate ($plate)"
plate_box="rectangle $plate_x,$plate_y $((plate_x + plate_w - 1)),$((plate_y + plate_h - 1))"
convert "$art/view.png" -fill black -draw "$plate_box" "$art/view.png"

# The side windows, from the Help menu and F1.
side_window() {  # the title, then the keys that open it from the game's window ($main)
  local title=$1
  shift
  xdotool windowfocus "$main" 2>/dev/null || true
  sleep 0.3
  xdotool key "$@"
  local id
  if id=$(window_named "$title"); then
    sleep 0.7
    shot "$id" "$(echo "${title##* - }" | tr ' A-Z' '-a-z')"
    # Closed as a player closes it, so that the game window has the keyboard again.
    xdotool windowfocus "$id" 2>/dev/null || true
    sleep 0.3
    xdotool key alt+F4
    for _ in $(seq 25); do xdotool search --name "^$title\$" >/dev/null 2>&1 || break; sleep 0.2; done
  else
    fail "no window '$title'"
  fi
}
side_window "Emberquiver v4.2 - About" alt+h Return
side_window "Emberquiver v4.2 - Story" alt+h Down Return
side_window "Emberquiver v4.2 - High Score" alt+h Down Down Return
side_window "Emberquiver v4.2 - Help" F1

xdotool windowfocus "$main" 2>/dev/null || true
xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$game" 2>/dev/null; then fail "Ctrl+Q left the game running"; fi
game=""

# The recording, replayed by the Linux simulator up to the pause (the quit's line left out),
# draws the same map as the view showed.
script=$art/replay.txt
sed '$d' "$WINEPREFIX/drive_c/game.txt" >"$script"
tail -1 "$WINEPREFIX/drive_c/game.txt" | grep -qx "menu QuitMenu" || fail "the recording does not end with the quit"
printf 'picture %s\ndump\n' "$art/simulated-map.png" >>"$script"
"$sim" --seed 7 --folder "$game_dir" "$script" >"$art/replay.json"
grep -q '"mode":"Playing"\|"mode":"CaughtPause"' "$art/replay.json" || fail "the replay is not in play at the pause"
grid=$(grep -o '"Grid":{"left":-\?[0-9]*,"top":-\?[0-9]*' "$art/replay.json" | tail -1)
left=${grid#*\"left\":}; left=${left%%,*}
top=${grid##*\"top\":}
convert -size 170x209 xc:black "$art/simulated-map.png" -geometry "$(printf %+d%+d "$left" "$top")" -composite \
  -fill black -draw "$plate_box" "$art/simulated-view.png"
# Past the map's edges the view shows its own scenery, which the simulator does not draw:
# only the part of the view that lies on the map is the map's picture.
map_width=$(identify -format %w "$art/simulated-map.png")
map_height=$(identify -format %h "$art/simulated-map.png")
x0=$((left > 0 ? left : 0)); y0=$((top > 0 ? top : 0))
x1=$((left + map_width < 170 ? left + map_width : 170)); y1=$((top + map_height < 209 ? top + map_height : 209))
on_map="$((x1 - x0))x$((y1 - y0))+$x0+$y0"
# Over the map lie the view's own answers to play (points, sparks, smoke, markers), drawn
# in a few colours of their own that the simulator never draws: where the window shows one
# of those, both pictures are masked; every other pixel must be the simulator's.
feedback_colours=(B8222A FFF6C2 F6962A FFDC5A 2C4E2C E4D23C 1A1418 85CB74 4E64A8 8A8480 625A56 B8B2AC F8F4E8)
marking=()
for colour in "${feedback_colours[@]}"; do marking+=(-fill magenta -opaque "#$colour"); done
convert "$art/view.png" -crop "$on_map" +repage "$art/view-on-map.png"
convert "$art/simulated-view.png" -crop "$on_map" +repage "$art/simulated-view-on-map.png"
convert "$art/view-on-map.png" "${marking[@]}" -fill black +opaque magenta -fill white -opaque magenta \
  "$art/feedback-mask.png"
for picture in view-on-map simulated-view-on-map; do
  convert "$art/$picture.png" \( +clone -fill magenta -colorize 100 \) "$art/feedback-mask.png" -composite \
    "$art/$picture-masked.png"
done
masked=$(convert "$art/feedback-mask.png" -format "%[fx:int(mean*w*h+0.5)]" info:)
pixels=$(differing "$art/view-on-map-masked.png" "$art/simulated-view-on-map-masked.png")
[ "$pixels" = "0" ] ||
  fail "the paused view differs from the simulator's map in $pixels pixels (on the map's $on_map, $masked masked)"
echo "the paused view matches the simulator's map on $on_map, $masked pixels of feedback colours masked"

# --- The two windows' faces ----------------------------------------------------------------
# Both windows copy the one picture of the face that the front end draws: the recording
# replayed into the Qt window, offscreen on Linux (FACE_REPLAY, by default
# build/tests/shell/face_replay), shows at the pause the very face the Windows window showed,
# pixel for pixel, at factors 2 and 1 (the menu bar aside).
face_replay=${FACE_REPLAY:-$root/build/tests/shell/face_replay}
same_face() {  # the factor, the window's photograph, the recording (its quit left out)
  local k=$1 photo=$2 played=$3 rows pixels
  rows=$(identify -format %h "$photo")
  convert "$photo" -crop "$((594 * k))x$((400 * k))+0+$((rows - 400 * k))" +repage "$art/face-windows-$k.png"
  if ! QT_QPA_PLATFORM=offscreen "$face_replay" "$played" "$art/face-linux-$k.png" --seed 7 --folder "$game_dir" \
    --scale "$k" >>"$art/face-replay.log" 2>&1; then
    fail "the Qt window did not replay the recording at factor $k"
    return
  fi
  pixels=$(differing "$art/face-windows-$k.png" "$art/face-linux-$k.png")
  [ "$pixels" = "0" ] || fail "the two windows' faces differ in $pixels pixels at factor $k"
  echo "the two windows' faces at factor $k: $pixels pixels differ"
}
same_face 2 "$art/paused.png" "$script"
rm -f "$WINEPREFIX/drive_c/game1.txt"
(cd "$game_dir" && exec wine ./Emberquiver.exe --seed 7 --scale 1 --record 'C:\game1.txt') >>"$art/game.log" 2>&1 &
game=$!
if id=$(window_named "Emberquiver v4.2"); then
  xdotool windowfocus "$id" 2>/dev/null || true
  sleep 2
  xdotool key ctrl
  sleep 1.5
  xdotool key Right Up ctrl
  sleep 0.7
  xdotool key p
  sleep 0.5
  shot "$id" paused-1
  xdotool key ctrl+q
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.2; done
  game=""
  sed '$d' "$WINEPREFIX/drive_c/game1.txt" >"$art/replay-1.txt"
  same_face 1 "$art/paused-1.png" "$art/replay-1.txt"
else
  fail "the game's window at factor 1 never showed"
fi

# --- The option list: only what the Windows game does, nothing of the Linux synthesiser -------
help=$(cd "$game_dir" && wine ./Emberquiver.exe --help 2>&1 | tr -d '\r')
grep -q -- '--scale <N>' <<<"$help" || fail "--help lists no --scale: $help"
if grep -qiE -- '--soundfont|--verbose|ignored' <<<"$help"; then fail "--help lists options that do nothing here: $help"; fi

# --- F11 -----------------------------------------------------------------------------------
# Started without --scale, the game takes the factor that suits the screen as the Linux game
# does (here 1); F11 shows the face at the largest whole factor that fits the whole screen,
# centred on the border, and F11 again gives the window back as it was.
(cd "$game_dir" && exec wine ./Emberquiver.exe --seed 7) >>"$art/game.log" 2>&1 &
game=$!
if id=$(window_named "Emberquiver v4.2"); then
  sleep 2
  xdotool windowfocus "$id" 2>/dev/null || true
  windowed=$(xdotool getwindowgeometry "$id" | sed -n 's/^ *Geometry: //p')
  [ "${windowed%x*}" -lt $((594 * 2)) ] || fail "the game started at factor 2 or more ($windowed) on a $screen_width by $screen_height screen"
  xdotool key F11
  sleep 2
  shot "$id" fullscreen
  factor=$((screen_width / 594 < screen_height / 400 ? screen_width / 594 : screen_height / 400))
  face_width=$((594 * factor)) face_height=$((400 * factor))
  expected="${face_width}x${face_height}+$(((screen_width - face_width) / 2))+$(((screen_height - face_height) / 2))"
  # The border is the night behind the city, a colour the face's edges never have.
  shown=$(convert "$art/fullscreen.png" -format %@ info:)
  size=$(identify -format %wx%h "$art/fullscreen.png")
  [ "$size" = "${screen_width}x${screen_height}" ] || fail "F11 made the window $size, not the whole screen"
  [ "$shown" = "$expected" ] || fail "F11 shows the face at $shown, not at factor $factor ($expected)"
  echo "F11 on the $screen_width by $screen_height screen shows the face at $shown (factor $factor)"
  xdotool key F11
  sleep 2
  back=$(xdotool getwindowgeometry "$id" | sed -n 's/^ *Geometry: //p')
  [ "$back" = "$windowed" ] || fail "F11 again left the window at $back, not $windowed"
  xdotool key ctrl+q
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.2; done
else
  fail "the game started without --scale never showed its window"
fi
game=""

# --- The installer -----------------------------------------------------------------------
installed="$WINEPREFIX/drive_c/Program Files/Emberquiver Game"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Emberquiver'
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Emberquiver.lnk"
rm -rf "$installed" "$shortcut"
wine reg delete "$uninstall_key" /f >/dev/null 2>&1 || true

# One run of the wizard as a player makes it: Install, OK on the closing box, Finish, and No
# to starting the game. $1 names the screenshots.
run_setup() {
  (cd "$root/build-windows/installer" && exec wine ./setup.exe) >>"$art/setup.log" 2>&1 &
  local setup=$! id box
  id=$(window_named "Emberquiver Setup") || { fail "the installer's window never showed"; return; }
  sleep 0.5
  shot "$id" "$1-ready"
  wizard_size=$(identify -format %wx%h "$art/$1-ready.png")
  xdotool windowfocus "$id" 2>/dev/null || true
  xdotool key Return
  if box=$(window_named "Emberquiver Version 4.1"); then
    sleep 0.5
    import -window root -crop "800x600+$(((screen_width - 800) / 2))+$(((screen_height - 600) / 2))" "$art/$1-closing.png"
    xdotool windowfocus "$box" 2>/dev/null || true
    xdotool key Return
  else
    fail "no closing box after installing"
  fi
  sleep 0.5
  xdotool windowfocus "$id" 2>/dev/null || true
  xdotool key Return
  if box=$(window_named "Emberquiver Version 1.0"); then
    xdotool windowfocus "$box" 2>/dev/null || true
    xdotool key n
  else
    fail "Finish asked nothing"
  fi
  for _ in $(seq 50); do kill -0 "$setup" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$setup" 2>/dev/null; then fail "the installer did not close"; fi
}

run_setup install
for file in Emberquiver.exe Uninstall.exe Score.hsc Music/Game.xfm Music/Title.xfm Sounds/Burn.aux Sounds/Power.aux; do
  [ -s "$installed/$file" ] || fail "not installed: $file"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 || fail "no entry among the installed apps"

# The installed game starts from its folder, shows its title, plays a game to its end and
# saves the score, which the High Score window then shows. A table with one score of 0 lets
# any score in: the player only waits to be caught four times (well within 80 s of play).
printf ':0:NOBODY:' >"$installed/Score.hsc"
(cd "$installed" && exec wine ./Emberquiver.exe --seed 7 --scale 1) >>"$art/game.log" 2>&1 &
game=$!
if id=$(window_named "Emberquiver v4.2"); then
  sleep 2
  shot "$id" installed-game
  [ "$(identify -format %k "$art/installed-game.png")" -gt 100 ] || fail "the installed game shows no title"
  xdotool windowfocus "$id" 2>/dev/null || true
  xdotool key ctrl
  sleep 80
  shot "$id" name-entry
  # The letter A, then down to the done button and take it.
  xdotool key ctrl Down Down Down Down Down Down ctrl
  sleep 1
  shot "$id" finish
  tr -d '\r\n' <"$installed/Score.hsc" | grep -q '^:0:A:' || fail "the game's score was not saved: $(cat "$installed/Score.hsc")"
  main=$id
  side_window "Emberquiver v4.2 - High Score" alt+h Down Down Return
  mv "$art/high-score.png" "$art/high-score-after-game.png" 2>/dev/null || true
  xdotool windowfocus "$id" 2>/dev/null || true
  xdotool key ctrl+q
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.2; done
else
  fail "the installed game never showed its window"
fi
game=""

# A second install keeps the player's table byte for byte.
printf '9999\r\nPLAYER\r\n' >"$installed/Score.hsc"
cp "$installed/Score.hsc" "$art/player-scores.hsc"
run_setup reinstall
cmp -s "$installed/Score.hsc" "$art/player-scores.hsc" || fail "a second install changed the player's Score.hsc"

# The program's own files, as the uninstall must leave them (the player's table stays).
program_files=(Emberquiver.exe Uninstall.exe Music/Game.xfm Music/GameOver.xfm Music/Score.xfm Music/Title.xfm
  Sounds/Burn.aux Sounds/Lose.aux Sounds/Move.aux Sounds/Power.aux)
still_installed() {  # $1: what is being checked
  [ -f "$shortcut" ] || fail "$1: the Start-menu shortcut went"
  wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "$1: the entry among the installed apps went"
  [ -f "$installed/Uninstall.exe" ] || fail "$1: the uninstaller went"
}

# The quiet uninstall while the game runs: the game's file cannot go, so the uninstall says
# so and fails, removes the rest, and keeps the uninstaller, its shortcut and its entry.
(cd "$installed" && exec wine ./Emberquiver.exe --seed 7 --scale 1) >>"$art/game.log" 2>&1 &
game=$!
if id=$(window_named "Emberquiver v4.2"); then
  sleep 1
  status=0
  wine "C:\\Program Files\\Emberquiver Game\\Uninstall.exe" --uninstall --quiet >"$art/uninstall-held.log" 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "the quiet uninstall with the game running exited 0"
  [ -f "$installed/Emberquiver.exe" ] || fail "the running game's file was removed"
  grep -q 'Emberquiver.exe' "$art/uninstall-held.log" || fail "the quiet uninstall did not name the game's file: $(cat "$art/uninstall-held.log")"
  still_installed "with the game running"
  # The running game holds its tunes open too: each file went, or is named.
  for file in "${program_files[@]:2}"; do
    if [ -e "$installed/$file" ] && ! grep -qF "${file##*/}:" "$art/uninstall-held.log"; then
      fail "with the game running, the uninstall left $file unnamed"
    fi
  done
  xdotool windowfocus "$id" 2>/dev/null || true
  xdotool key ctrl+q
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.2; done
  echo "quiet uninstall with the game running: exit $status, said: $(tr '\n' ' ' <"$art/uninstall-held.log")"
else
  fail "the installed game never showed its window"
fi
kill "$game" 2>/dev/null || true
game=""
timeout 60 wineserver -w || fail "the game did not end"

# Uninstall.exe started bare, as a double click in its folder starts it: it asks the
# uninstall's question (a box, not the wizard); No keeps everything.
bare_uninstall() {  # $1 names the screenshot, $2 the key that answers
  (cd "$installed" && exec wine ./Uninstall.exe) >>"$art/setup.log" 2>&1 &
  local started=$! id size
  if ! id=$(window_named "Emberquiver Setup"); then
    fail "Uninstall.exe started bare showed no window"
    return
  fi
  sleep 0.5
  shot "$id" "$1"
  size=$(identify -format %wx%h "$art/$1.png")
  [ "$size" != "$wizard_size" ] || fail "Uninstall.exe started bare opened the install wizard ($size)"
  xdotool windowfocus "$id" 2>/dev/null || true
  xdotool key "$2"
  bare=$started
  question=$id
}
# The next box of the uninstaller's after its question: a window of that title and another id.
next_box() {
  local id=""
  for _ in $(seq 150); do
    id=$(xdotool search --name "^Emberquiver Setup\$" 2>/dev/null | grep -vx "$question" | head -1 || true)
    [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || return 1
  echo "$id"
}
bare_uninstall uninstall-question n
status=0
for _ in $(seq 50); do kill -0 "$bare" 2>/dev/null || break; sleep 0.2; done
wait "$bare" || status=$?
[ "$status" -ne 0 ] || fail "answering No to the uninstall's question exited 0"
[ -f "$installed/Emberquiver.exe" ] || fail "answering No removed the game"
still_installed "after No"

# Reinstall what the held run removed, then a Yes: everything goes but the player's table,
# the lock and temporaries the game's saves leave beside it included.
run_setup again
printf '9999\r\nPLAYER\r\n' >"$installed/Score.hsc"
: >"$installed/Score.hsc.lock"
printf 'cut' >"$installed/.Score.hsc.4000000.0"
bare_uninstall uninstall-question-yes Return
if box=$(next_box); then
  sleep 0.5
  shot "$box" uninstall-done
  xdotool windowfocus "$box" 2>/dev/null || true
  xdotool key Return
else
  fail "no box saying the uninstall is done"
fi
timeout 60 wineserver -w || fail "the uninstaller did not finish"
left=$(cd "$installed" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./Score.hsc " ] || fail "the uninstall left more than the player's table: $left"
if [ -f "$shortcut" ]; then fail "the uninstaller left the Start-menu shortcut"; fi
if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstaller left the entry among the installed apps"; fi
cmp -s "$installed/Score.hsc" "$art/player-scores.hsc" || fail "the uninstaller took the player's scores"

# Without the table the folder goes too.
run_setup last
rm -f "$installed/Score.hsc"
wine "C:\\Program Files\\Emberquiver Game\\Uninstall.exe" --uninstall --quiet >>"$art/setup.log" 2>&1 || fail "the quiet uninstall failed"
timeout 60 wineserver -w || fail "the uninstaller did not finish"
if [ -e "$installed" ]; then fail "the uninstall left the empty program folder: $(ls -A "$installed")"; fi

if [ "$failures" -gt 0 ]; then
  echo "Windows window: $failures failed (screenshots in $art)" >&2
  exit 1
fi
echo "Windows window and installer: title, play, the paused view against the simulator, the side windows, install, reinstall, the uninstall with the game running, started bare, and to the last file passed (screenshots in $art)"
