#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks that the audio layer, the game's side of the audio and the short-path service still
# compile for Windows, where they call winmm and kernel32. Syntax only: no Windows library is linked or shipped.
set -eu
cd "$(dirname "$0")/.."
CXX=${MINGW_CXX:-x86_64-w64-mingw32-g++}
for source in game/audio/*.cpp game/rules/music.cpp game/ports/platform_ports.cpp; do
    "$CXX" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -Igame -Iwin32 "$source"
done
echo "Windows audio layer: syntax ok"
