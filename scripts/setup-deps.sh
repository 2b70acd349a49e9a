#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages that building and playing need (with --tests, also what the
# tests, benchmarks and checks need; with --windows, that and the Windows build's cross
# compiler and Wine; with --web, Emscripten, Node and Chromium for the web page;
# with --package, what making the Debian package needs);
# quick when they are all there already.
set -euo pipefail

# Building and playing: the compiler, Qt's widgets (their headers bring the platform plugins
# that put a window on the screen), the synthesiser, SDL's audio and game controllers, the
# soundfont and the fonts the windows ask for, stb's PNG reader and writer.
packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libfluidsynth-dev libsdl2-dev libglib2.0-dev timgm6mb-soundfont
  fonts-bebas-neue fonts-liberation fonts-dejavu-core
  libstb-dev
)
if [ "${1:-}" = "--package" ] || [ "${1:-}" = "--tests" ] || [ "${1:-}" = "--windows" ]; then
  # Making the Debian package: CPack finds the libraries' packages with dpkg-shlibdeps, and
  # tells programs from other files with `file`.
  packages+=(dpkg-dev file)
fi
if [ "${1:-}" = "--tests" ] || [ "${1:-}" = "--windows" ]; then
  # GoogleTest and Google Benchmark; the Windows side of the audio layer is syntax-checked with
  # the cross compiler; the desktop entry and the AppStream data are checked with the
  # validators that distributions run; the fuzz targets need clang and its runtime (libFuzzer,
  # the sanitizers); the licence check lists the files git knows.
  packages+=(git libgtest-dev libgmock-dev libbenchmark-dev
             g++-mingw-w64-x86-64-win32 desktop-file-utils appstream clang libclang-rt-14-dev)
fi
if [ "${1:-}" = "--windows" ]; then
  # The Windows build (with --windows, on top of the tests' set): MinGW-w64 with the posix
  # thread model (std::thread, std::mutex), GoogleTest as sources to compile with it, and Wine
  # to run what it builds; for the Win32 windows Xvfb, xdotool, the X
  # utilities and ImageMagick to drive and photograph them; zip for the release.
  packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64 xvfb xdotool x11-utils imagemagick zip)
fi
if [ "${1:-}" = "--web" ]; then
  # The web page (with --web; the building set stays, since the tunes are recorded here):
  # Emscripten (its system libraries come prebuilt, so nothing downloads), Ninja for its build,
  # Node for the simulator in wasm and the static server, npm for the browser tests'
  # playwright-core (tests/web's lock file), Chromium for them to drive, zip for the site.
  packages+=(emscripten ninja-build nodejs chromium zip)
  # Debian's npm is a package of its own; a Node from elsewhere brings npm along and conflicts with it.
  if ! command -v npm >/dev/null; then packages+=(npm); fi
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
