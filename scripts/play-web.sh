#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up what is missing, builds the web page into build-web/ and serves it on 127.0.0.1
# (port 8000, or --port N); open the address it prints in a browser. Ctrl+C stops the server.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    *) echo "usage: play-web.sh [--port N]" >&2; exit 2 ;;
  esac
done
bash scripts/setup-deps.sh --web
bash scripts/build-web.sh
echo "Emberquiver: the page is served at the address below (Ctrl+C stops the server):" >&2
exec node scripts/serve-web.mjs --root build-web/game/web --port "$port" --quiet
