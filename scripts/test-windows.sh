#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows side of the tests: installs what is missing (MinGW-w64, Wine, GoogleTest's
# sources), cross-builds the simulator and the suites into build-windows/, checks that every
# program imports only Windows' own DLLs, runs the suites under Wine, then plays the same
# random scripts through the Linux and the Windows simulator and compares their bytes; last
# the game's and the installer's windows under Wine on a virtual display of its own. Reuses build/ when scripts/test.sh has made it.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
bash scripts/setup-deps.sh --windows
jobs=${EMBERQUIVER_JOBS:-$(nproc)}

# Nothing below the windows speaks Qt (the cross build would not find it anyway).
if grep -rlE '^\s*#\s*include\s*[<"]Q' cli sim game/model game/clock game/ports game/rules game/assets game/frontend; then
  echo "test-windows: the files above include Qt below the windows" >&2
  exit 1
fi

export EMBERQUIVER_JOBS=$jobs
bash scripts/build-windows.sh

# Only Windows' own libraries: the GCC runtime, libstdc++ and winpthread are linked in.
system_dlls='^(KERNEL32|msvcrt|USER32|GDI32|SHELL32|ADVAPI32|WINMM|COMCTL32|COMDLG32|OLE32|OLEAUT32|SHLWAPI|UXTHEME|WS2_32|XINPUT1_4|XINPUT9_1_0|IMM32|VERSION|bcrypt|ntdll)\.dll$'
faults=0
while IFS= read -r -d '' program; do
  while read -r dll; do
    if ! [[ "${dll,,}" =~ ${system_dlls,,} ]]; then  # DLL names are case-blind
      echo "test-windows: $program imports $dll, which Windows does not ship" >&2
      faults=$((faults + 1))
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
done < <(find build-windows -name '*.exe' -not -path 'build-windows/wine*/*' -print0)
[ "$faults" -eq 0 ] || exit 1
echo "test-windows: every program imports only Windows' own DLLs"

# The prefix is made once, before tests start in parallel.
export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || true
# Wine's own start failure: when the first programs of a fresh Wine server start at once, its
# launcher now and then cannot start one and hands it to start.exe, which prints this on the
# program's standard output, or the program ends at once with nothing said; either way it never
# ran, as GoogleTest's first line ("Running main() from ...") is missing. Tests that failed so,
# and only those, run once more; any other failure stands.
wine_start_failure='ShellExecuteEx failed: File not found.'
gtest_started='Running main() from'
if ! ctest --test-dir build-windows --output-on-failure -j"$jobs"; then
  failed=build-windows/Testing/Temporary/LastTestsFailed.log
  log=build-windows/Testing/Temporary/LastTest.log
  others=0
  while IFS=: read -r _ name; do
    # The test's part of the log: from its "Testing:" line to its "end time" line.
    part=$(awk -v name="$name" 'BEGIN {start = " Testing: " name}
        !on && substr($0, length($0) - length(start) + 1) == start {on = 1}
        on {print}
        on && index($0, "\"" name "\" end time") == 1 {exit}' "$log")
    if ! grep -qF "$wine_start_failure" <<<"$part" && grep -qF "$gtest_started" <<<"$part"; then
      others=$((others + 1))
    fi
  done <"$failed"
  [ "$others" -eq 0 ] || exit 1
  echo "test-windows: $(wc -l <"$failed") test(s) failed only because Wine could not start them; once more:" >&2
  ctest --test-dir build-windows --output-on-failure --rerun-failed
fi

# Without a display Wine cannot make the game's window: the game says why (on standard error,
# and in a box that cannot show here) and ends with 1 instead of vanishing without a word.
said=build-windows/no-window.err
status=0
(cd build-windows/game/win32 && env -u DISPLAY timeout 120 wine ./Emberquiver.exe --seed 1) >/dev/null 2>"$said" || status=$?
if [ "$status" -ne 1 ] || ! grep -q "^Emberquiver: cannot make the game's window: ." "$said"; then
  echo "test-windows: the game without a window ended with $status and said:" >&2
  cat "$said" >&2
  exit 1
fi
echo "test-windows: the game without a window says why: $(grep "cannot make" "$said")"

# The Linux simulator (from build/, configured if need be) against the Windows one.
if [ ! -f build/CMakeCache.txt ]; then
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  if command -v ninja >/dev/null; then options+=(-G Ninja); fi
  if command -v ccache >/dev/null; then options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B build "${options[@]}"
fi
cmake -S . -B build -DEMBERQUIVER_WINDOWS_SIM="$PWD/build-windows/sim/emberquiver-sim.exe" >/dev/null
cmake --build build -j"$jobs" --target emberquiver_cross_tests
ctest --test-dir build --output-on-failure -R '^CrossSystem\.'

# The windows themselves on a virtual display: the game, its side windows, the installer.
cmake --build build -j"$jobs" --target emberquiver-sim
SIM="$PWD/build/sim/emberquiver-sim" bash scripts/test-windows-window.sh
echo "test-windows: passed in $((SECONDS - start)) s" >&2
