#!/usr/bin/env bash
# Builds the page (scripts/web.sh --build-only), installs the browser driver the test uses
# (puppeteer-core, as locked in package-lock.json, into tests/web/node_modules; it downloads
# no browser) and runs the browser test against Debian's Chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web.sh --build-only
# The levels as the game lists them (the headless program of the normal build, built here
# when missing).
# (One build of build/ at a time: the test command's tests stage may be building it.)
mkdir -p build
(
  flock 9
  [ -x build/app/lanternhall-headless ] || {
    cmake -S . -B build -DLH_TESTS=ON -DLH_WERROR=ON >/dev/null
    cmake --build build -j"${LH_JOBS:-$(nproc)}" --target lanternhall_headless
  }
) 9>build/.build-lock
levels=$(build/app/lanternhall-headless --list-levels)
# The walkthrough pages the hint button opens are served beside the game, pictures and all,
# and kept for offline play.
while read -r n _ page; do
  [ "$page" != - ] || continue
  [ -s "build-web/$page" ] || { echo "web: level $n's page build-web/$page is missing from the build" >&2; exit 1; }
  for pic in $(grep -o 'step[0-9]*\.png' "build-web/$page" | sort -u); do
    [ -s "build-web/$(dirname "$page")/$pic" ] || { echo "web: build-web/$page shows $pic, which is not in the build" >&2; exit 1; }
  done
  grep -q "\"$page\"" build-web/sw.js ||
    { echo "web: the offline copy (sw.js) leaves out $page" >&2; exit 1; }
done <<< "$levels"
cd tests/web
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
exec node --test --test-concurrency=1 play_test.mjs offline_test.mjs first_visit_test.mjs hint_test.mjs stores_test.mjs update_test.mjs journal_test.mjs
