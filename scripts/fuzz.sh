#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs them.
#   scripts/fuzz.sh TARGET [SECONDS]   one of store, art, settings, script (default 60 s)
#   scripts/fuzz.sh all [SECONDS]      all four side by side, each for SECONDS
# The seeds in fuzz/corpus/TARGET are read, never written; what the fuzzer learns goes to
# BUILD/corpus/TARGET and a crash to BUILD/crashes/TARGET/ (BUILD is build-fuzz, or
# $LH_FUZZ_BUILD). Replay a crash with: BUILD/fuzz/fuzz_TARGET FILE
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
targets=(store art settings script)
what=${1:-}
seconds=${2:-60}
case "$what" in
  all) run=("${targets[@]}") ;;
  store|art|settings|script) run=("$what") ;;
  *) echo "usage: scripts/fuzz.sh store|art|settings|script|all [SECONDS]" >&2; exit 2 ;;
esac
case "$seconds" in
  ''|*[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number, found '$seconds'" >&2; exit 2 ;;
esac

bash scripts/deps.sh test
build=${LH_FUZZ_BUILD:-build-fuzz}
# -O1 with line tables, a fuzzing build's usual flags: cheaper to build than -O2 -g.
cmake -S . -B "$build" -DLH_FUZZ=ON -DLH_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON >/dev/null
cmake --build "$build" -j"$lh_jobs" --target "${run[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${run[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/crashes/$t"
  # -timeout: one input that takes this long counts as a hang; -rss_limit_mb: as running out of memory.
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$t/" "$build/corpus/$t" "fuzz/corpus/$t" >"$build/fuzz-$t.log" 2>&1 &
  pids+=($!)
done
for i in "${!run[@]}"; do
  t=${run[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $t: ${seconds} s, no crash ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$t.log" | grep -o '[0-9]*$') inputs)"
  else
    status=1
    echo "fuzz $t: FAILED; the log is $build/fuzz-$t.log, the input in $build/crashes/$t/"
    tail -n 40 "$build/fuzz-$t.log"
  fi
done
exit $status
