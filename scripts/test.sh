#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up what is missing, builds everything and runs every test. Needs no display and
# no sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh --tests
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j"$(nproc)"
