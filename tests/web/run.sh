#!/usr/bin/env bash
# Builds the page (scripts/web.sh --build-only), installs the browser driver the test uses
# (puppeteer-core, as locked in package-lock.json, into tests/web/node_modules; it downloads
# no browser) and runs the browser test against Debian's Chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web.sh --build-only
# The walkthrough pages the hint button opens are served beside the game, pictures and all,
# and kept for offline play.
for n in 1 2 3; do
  page=build-web/walkthroughs/level$n/index.html
  [ -s "$page" ] || { echo "web: $page is missing from the build" >&2; exit 1; }
  for pic in $(grep -o 'step[0-9]*\.png' "$page" | sort -u); do
    [ -s "build-web/walkthroughs/level$n/$pic" ] || { echo "web: $page shows $pic, which is not in the build" >&2; exit 1; }
  done
  grep -q "\"walkthroughs/level$n/index.html\"" build-web/sw.js ||
    { echo "web: the offline copy (sw.js) leaves out walkthroughs/level$n/index.html" >&2; exit 1; }
done
cd tests/web
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
exec node --test --test-concurrency=1 play_test.mjs offline_test.mjs first_visit_test.mjs hint_test.mjs journal_test.mjs
