#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages that building, playing and testing need; quick when
# they are all there already.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libfluidsynth-dev libsdl2-dev libglib2.0-dev timgm6mb-soundfont
  fonts-bebas-neue fonts-liberation fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "--tests" ]; then
  # The Windows side of the audio layer is syntax-checked with the cross compiler; the desktop
  # entry and the AppStream data are checked with the validators that distributions run; the
  # fuzz targets need clang and its runtime (libFuzzer, the sanitizers).
  packages+=(g++-mingw-w64-x86-64-win32 desktop-file-utils appstream clang libclang-rt-14-dev)
fi
if [ "${1:-}" = "--windows" ]; then
  # The Windows programs, cross-built with MinGW-w64 (posix threads) from the same header-only
  # libraries, tested under Wine on a virtual display; the release zip.
  packages+=(g++-mingw-w64-x86-64-posix libcli11-dev libstb-dev wine wine64 xvfb xdotool x11-utils imagemagick zip)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
