#!/usr/bin/env bash
# Builds the page (scripts/web.sh --build-only), installs the browser driver the test uses
# (puppeteer-core, as locked in package-lock.json, into tests/web/node_modules; it downloads
# no browser) and runs the browser test against Debian's Chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web.sh --build-only
cd tests/web
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
exec node --test --test-concurrency=1 play_test.mjs
