#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows game's window and installer under Wine on a virtual display: the game starts
# and draws its title; keys start a game and walk; a recorded game paused with P shows in
# its map view the very pixels that the Linux simulator draws for that recording replayed
# to the pause; each side window opens. The installer installs into the prefix's Program
# Files, the installed game starts, a second install keeps the player's Score.hsc, and the
# uninstaller removes the program but not the scores. Screenshots of every window are kept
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
Xvfb :$display -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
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
  xdotool windowfocus "$id" 2>/dev/null || true
  xdotool key Return
  if box=$(window_named "Emberquiver Version 4.1"); then
    sleep 0.5
    import -window root -crop 800x600+560+240 "$art/$1-closing.png"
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

# The uninstaller takes the program, its shortcut and its entry, and leaves the scores.
wine "C:\\Program Files\\Emberquiver Game\\Uninstall.exe" --uninstall --quiet >>"$art/setup.log" 2>&1 || true
# It hands over to a copy of itself that outlives it: wait until no program of the prefix runs.
timeout 60 wineserver -w || fail "the uninstaller did not finish"
for file in Emberquiver.exe Uninstall.exe Music Sounds; do
  if [ -e "$installed/$file" ]; then fail "the uninstaller left $file"; fi
done
if [ -f "$shortcut" ]; then fail "the uninstaller left the Start-menu shortcut"; fi
if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstaller left the entry among the installed apps"; fi
cmp -s "$installed/Score.hsc" "$art/player-scores.hsc" || fail "the uninstaller took the player's scores"

if [ "$failures" -gt 0 ]; then
  echo "Windows window: $failures failed (screenshots in $art)" >&2
  exit 1
fi
echo "Windows window and installer: title, play, the paused view against the simulator, the side windows, install, reinstall and uninstall passed (screenshots in $art)"
