#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Windows release: emberquiver-<version>-windows-x64.zip in build-windows/, with the
# installer's folder (Setup/), the game ready to run from its own folder (Game/) and a
# README.txt. Installs what is missing and cross-builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh --windows
bash scripts/build-windows.sh Emberquiver setup installer_folder
version=$(sed -n 's/^project(Emberquiver VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=emberquiver-$version-windows-x64
stage=build-windows/package/$name
rm -rf build-windows/package
mkdir -p "$stage/Setup" "$stage/Game"
cp build-windows/installer/* "$stage/Setup/"
cp build-windows/game/win32/Emberquiver.exe "$stage/Game/"
cp -r game/data/Music game/data/Sounds game/data/Score.hsc "$stage/Game/"
sed 's/$/\r/' dist/windows/README.txt >"$stage/README.txt"  # Notepad's line ends
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"

# Every program imports Windows' own DLLs and nothing else.
for exe in "$stage/Setup/setup.exe" "$stage/Game/Emberquiver.exe"; do
  others=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' |
    grep -viE '^(kernel32|user32|gdi32|winmm|shell32|advapi32|ole32|msvcrt|comdlg32|comctl32)\.dll$' || true)
  if [ -n "$others" ]; then
    echo "package-windows: $exe imports $others" >&2
    exit 1
  fi
done

# The same files give the same archive: fixed times, sorted names, no extra attributes.
find "$stage" -exec touch -d "@${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}" {} +
(cd build-windows/package && find "$name" -print | LC_ALL=C sort | zip -X -q -9 "../$name.zip" -@)
echo "build-windows/$name.zip"
