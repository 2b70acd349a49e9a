#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the browser tests' playwright-core exactly as tests/web/package-lock.json locks it,
# into tests/web/node_modules (ignored by git), unless it is there from this lock file
# already. It drives the system's Chromium: no browser is downloaded.
set -euo pipefail
cd "$(dirname "$0")/../tests/web"
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
fi
