#!/usr/bin/env bash
# Measures the page in headless Chromium at a phone's size (tests/web/bench.mjs): the first
# frame, frame costs of play, and processor use at rest. Not part of the tests.
#   bash scripts/web_bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --build-only
cd tests/web
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
exec node bench.mjs
