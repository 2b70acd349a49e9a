#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up what is missing, builds the game and starts it. Extra arguments go to the game
# (for example --seed 7 or --record game.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
bash scripts/build.sh
exec build/game/Emberquiver "$@"
