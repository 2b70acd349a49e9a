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
  libstb-dev
)
if [ "${1:-}" = "--windows" ]; then
  # The Windows build: MinGW-w64 with the posix thread model (std::thread, std::mutex),
  # GoogleTest as sources to compile with it, Wine to run what it builds, and what the Linux
  # simulator it is compared with needs.
  packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64 ninja-build ccache)
fi
if [ "${1:-}" = "--tests" ]; then
  # The Windows side of the audio layer is syntax-checked with the cross compiler; the desktop
  # entry and the AppStream data are checked with the validators that distributions run; the
  # fuzz targets need clang and its runtime (libFuzzer, the sanitizers).
  packages+=(g++-mingw-w64-x86-64-win32 desktop-file-utils appstream clang libclang-rt-14-dev)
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
