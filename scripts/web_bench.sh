#!/usr/bin/env bash
# Measures the page in headless Chromium at a phone's size (tests/web/bench.mjs), from one run:
# a first visit over its own slow link (1.6 Mbit/s shared, 150 ms round trip, the processor 4x
# slower: first frame, title playable, bytes over the link), frame costs of play, processor use
# at rest and the flames against the moving floor, and the longest tasks at 6x. Not part of
# the tests.
#   bash scripts/web_bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --build-only
cd tests/web
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
exec node bench.mjs
