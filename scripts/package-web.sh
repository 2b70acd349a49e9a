#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page and writes it as a static site: build-web/site/ (index.html, the
# program's .js and .wasm, the tunes, effects and score table under data/) and the same in
# build-web/emberquiver-web.zip, which any web host serves as it is (no server code; the host
# needs only to send .wasm as application/wasm, as current servers do).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh --web
bash scripts/build-web.sh
page=build-web/game/web
site=build-web/site
rm -rf "$site" build-web/emberquiver-web.zip
mkdir -p "$site"
into="$PWD/$site"
# Everything the page folder holds but the build's own files.
(cd "$page" && find . -type f -not -path './CMakeFiles/*' -not -name 'cmake_install.cmake' -not -name '*.a' \
   -not -name 'Makefile' -not -name '*.ninja' -print0 | xargs -0 cp --parents -t "$into")
for needed in index.html emberquiver.js emberquiver.wasm data/Score.hsc data/Music/tunes.txt; do
  [ -f "$site/$needed" ] || { echo "package-web: the site lacks $needed" >&2; exit 1; }
done
(cd "$site" && zip -q -r -X -9 ../emberquiver-web.zip .)
echo "package-web: $site ($(du -sh "$site" | cut -f1)), build-web/emberquiver-web.zip ($(du -h build-web/emberquiver-web.zip | cut -f1))"
