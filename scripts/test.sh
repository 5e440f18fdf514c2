#!/usr/bin/env bash
# Builds the game and runs every test: a normal build, a packager's Release build whose
# Debian package is unpacked and played, then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz target for a short while, then the browser
# build and its test in headless Chromium (LH_WEB_TEST=0 leaves that out).
# Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test

jobs=$(nproc)
status=0
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DLH_TESTS=ON -DLH_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 900 || status=1
}

echo "== tests"
run_suite build
# Level 3 is searched whole from a new game; levels 1 and 2 (whose whole searches take many
# minutes) from the state their walkthroughs reach half way, the rest of their chains whole.
# The bound of LH_EXPLORE_SECONDS only keeps a slow machine from running on: states past it
# are unknown, not dead.
echo "== every level can be finished: the explorer (fails on a dead end)"
build/app/lanternhall --headless --explore 3 --seconds "${LH_EXPLORE_SECONDS:-600}" --out build/explorer || status=1
for cut in "1 200" "2 270"; do
  set -- $cut
  head -n "$2" "tests/levels/walkthroughs/level$1.txt" > "build/explorer-from-level$1.txt"
  build/app/lanternhall --headless --explore "$1" --from "build/explorer-from-level$1.txt" \
    --seconds "${LH_EXPLORE_SECONDS:-600}" --out build/explorer || status=1
done
echo "== release build, its Debian package and the installed game"
bash scripts/package_test.sh || status=1
echo "== tests under the sanitizers"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build-asan -DLH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
echo "== fuzzing, ${LH_FUZZ_SECONDS:-20} s for each reader (scripts/fuzz.sh runs them for longer)"
bash scripts/fuzz.sh all "${LH_FUZZ_SECONDS:-20}" || status=1
if [ "${LH_WEB_TEST:-1}" != 0 ]; then
  echo "== the game in a phone's browser (headless Chromium, touch)"
  bash tests/web/run.sh || status=1
fi
exit $status
