#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages that building and playing need (with --tests, also what the
# tests, benchmarks and checks need; with --package, what making the Debian package needs);
# quick when they are all there already.
set -euo pipefail

# Building and playing: the compiler, Qt's widgets (their headers bring the platform plugins
# that put a window on the screen), the synthesiser, SDL's audio and game controllers, the
# soundfont and the fonts the windows ask for.
packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libfluidsynth-dev libsdl2-dev libglib2.0-dev timgm6mb-soundfont
  fonts-bebas-neue fonts-liberation fonts-dejavu-core
)
if [ "${1:-}" = "--package" ] || [ "${1:-}" = "--tests" ]; then
  # Making the Debian package: CPack finds the libraries' packages with dpkg-shlibdeps, and
  # tells programs from other files with `file`.
  packages+=(dpkg-dev file)
fi
if [ "${1:-}" = "--tests" ]; then
  # GoogleTest and Google Benchmark; the Windows side of the audio layer is syntax-checked with
  # the cross compiler; the desktop entry and the AppStream data are checked with the
  # validators that distributions run; the fuzz targets need clang and its runtime (libFuzzer,
  # the sanitizers); the licence check lists the files git knows.
  packages+=(git libgtest-dev libgmock-dev libbenchmark-dev
             g++-mingw-w64-x86-64-win32 desktop-file-utils appstream clang libclang-rt-14-dev)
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
