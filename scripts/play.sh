#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up what is missing, builds the game and starts it. Extra arguments go to the game
# (for example --seed 7 or --record game.txt). Only what playing needs is installed and built;
# scripts/test.sh adds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
bash scripts/build.sh --play
exec build/game/Emberquiver "$@"
