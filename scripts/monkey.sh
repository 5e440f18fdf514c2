#!/usr/bin/env bash
# Lets the monkey play many seeds under the sanitizer build and sums up.
# Usage: scripts/monkey.sh FIRST_SEED LAST_SEED EVENTS_PER_SEED [JOBS]
# LH_MONKEY_MIX picks the mix (roam, play or transitions; roam when unset).
# Builds build-monkey/ (sanitizers, optimised) unless LH_MONKEY_BUILD names another build folder,
# and plays in its lanternhall-headless, the developers' program that holds the monkey.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
first=${1:?first seed} last=${2:?last seed} events=${3:?events per seed} jobs=${4:-$lh_jobs}
build=${LH_MONKEY_BUILD:-build-monkey}
mix=${LH_MONKEY_MIX:-roam}
if [ -z "${LH_MONKEY_BUILD:-}" ]; then
  bash scripts/deps.sh build
  # Sanitizers on an optimised build: the same checks, many more events an hour.
  cmake -S . -B "$build" -DLH_TESTS=OFF -DLH_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$lh_jobs" --target lanternhall_headless
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs=$(mktemp -d)
start=$(date +%s)
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c \
  "\"$build/app/lanternhall-headless\" --headless --monkey {} --mix $mix --events $events > \"$logs/{}.out\" 2> \"$logs/{}.err\"; echo \$? > \"$logs/{}.rc\""
secs=$(( $(date +%s) - start ))
failed=0
for rc in "$logs"/*.rc; do
  seed=$(basename "$rc" .rc)
  if [ "$(cat "$rc")" != 0 ]; then
    failed=$((failed + 1))
    echo "== seed $seed failed:"; cat "$logs/$seed.out" "$logs/$seed.err"
  fi
done
seeds=$(( last - first + 1 ))
echo "monkey ($mix): $seeds seeds x $events events = $(( seeds * events )) events in ${secs} s with $jobs jobs; $failed seeds broke a rule"
rm -rf "$logs"
[ "$failed" = 0 ]
