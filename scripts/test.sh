#!/usr/bin/env bash
# Builds the game and runs every test, stage by stage (each stage also runs alone):
usage() {
  cat <<'EOF'
usage: bash scripts/test.sh [STAGE ...]     (no stage: every stage, in this order)
  tests       the normal build (optimised, assertions on) and every test program under ctest,
              the explorer's whole searches of the engine tests' small level among them
  explore     the explorer over the game's own levels (fails on a dead end)
  package     the packager's Release build; its Debian package unpacked and played
  sanitizers  the test programs again under AddressSanitizer and UndefinedBehaviorSanitizer
              (the explorer on searches cut small, the rest as in tests)
  fuzz        each fuzz target for LH_FUZZ_SECONDS (default 20 s)
  web         the browser build and its test in headless Chromium (LH_WEB_TEST=0 leaves it
              out of a run of every stage)
With no stage named, web, package and fuzz run beside the others at a lower priority (their
output shown when each ends); stages named run one after another. Processes at once: LH_JOBS,
else the cores this process may use. The run's temporary files go
to a folder of its own, which must be empty at the end: a test that leaves anything there fails
the run. Missing Debian packages are installed first. Ends with each stage's wall time.
EOF
}
set -euo pipefail
cd "$(dirname "$0")/.."
all=(tests explore package sanitizers fuzz web)
stages=()
for a in "$@"; do
  case $a in
    -h|--help) usage; exit 0 ;;
    tests|explore|package|sanitizers|fuzz|web) stages+=("$a") ;;
    *) echo "test.sh: no stage '$a'" >&2; usage >&2; exit 2 ;;
  esac
done
if [ ${#stages[@]} = 0 ]; then
  stages=("${all[@]}")
  [ "${LH_WEB_TEST:-1}" != 0 ] || stages=("${stages[@]/web}")
fi
source scripts/jobs.sh
export LH_JOBS=$lh_jobs
bash scripts/deps.sh test

# Every test writes its scratch files under TMPDIR; the run gives it an empty folder of its
# own and looks there at the end, and in /dev/shm, for anything left behind.
base_tmp=${TMPDIR:-/tmp}
run_tmp=$(mktemp -d "$base_tmp/lanternhall-test-run.XXXXXX")
chmod 1777 "$run_tmp"  # as the system's own: the lock test's second copy runs as another user
export TMPDIR=$run_tmp
shm_before=$(ls -A /dev/shm 2>/dev/null | sort || true)

# A build folder is built by one process at a time (the browser test's stage, beside, asks
# build/ for the headless program): the lock is the folder's .build-lock.
run_suite() {
  local dir=$1; shift
  mkdir -p "$dir"
  (
    flock 9
    cmake -S . -B "$dir" -DLH_TESTS=ON -DLH_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j"$lh_jobs"
  ) 9>"$dir/.build-lock"
  ctest --test-dir "$dir" --output-on-failure -j"$lh_jobs" --timeout 900 && return 0
  # A real-window test waits on an X server, a window manager and the clock, and a machine
  # loaded by the stages beside it can make one miss its window: when real-window tests alone
  # failed, they run once more by themselves, and the stage passes only if they pass then.
  local failed="$dir/Testing/Temporary/LastTestsFailed.log"
  [ -s "$failed" ] && ! grep -qv '^[0-9]*:WindowTest\.' "$failed" || return 1
  echo "== real-window tests that failed with the machine loaded, run again alone:"
  sed 's/^[0-9]*://' "$failed"
  ctest --test-dir "$dir" --output-on-failure --rerun-failed --timeout 900
}

# Debug information enough for a failure's lines and calls (-g1), a quarter off the build; the
# tests' own code also less optimised than the game (-O1), which halves the cost of its build.
stage_tests() {
  run_suite build -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DLH_TEST_CXX_FLAGS="-O1 -g1"
}

# Level 3 is searched whole from a new game; levels 1 and 2 (whose whole searches take many
# minutes) from the state their walkthroughs reach half way, the rest of their chains whole.
# The bound of LH_EXPLORE_SECONDS only keeps a slow machine from running on: states past it
# are unknown, not dead.
stage_explore() {
  [ -x build/app/lanternhall-headless ] || {
    cmake -S . -B build -DLH_TESTS=ON -DLH_WERROR=ON >/dev/null
    cmake --build build -j"$lh_jobs" --target lanternhall_headless
  }
  local status=0
  build/app/lanternhall-headless --headless --explore 3 --seconds "${LH_EXPLORE_SECONDS:-600}" --out build/explorer || status=1
  for cut in "1 200" "2 270"; do
    set -- $cut
    head -n "$2" "tests/levels/walkthroughs/level$1.txt" > "build/explorer-from-level$1.txt"
    build/app/lanternhall-headless --headless --explore "$1" --from "build/explorer-from-level$1.txt" \
      --seconds "${LH_EXPLORE_SECONDS:-600}" --out build/explorer || status=1
  done
  return $status
}

stage_package() {
  bash scripts/package_test.sh
}

# Clang builds this in half the time GCC takes (and is a second compiler's look at the code);
# the game's code at -O1, the tests' own unoptimised, line tables for the reports (-g1). The
# kill test kills the program for 20 s here (each kill runs the same start-up and save, which
# the sanitizers look into) and its whole minute in the optimised build.
stage_sanitizers() {
  LH_KILL_SECONDS=${LH_KILL_SECONDS:-20} \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build-asan -DLH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DLH_TEST_CXX_FLAGS=-O0
}

stage_fuzz() {
  bash scripts/fuzz.sh all "${LH_FUZZ_SECONDS:-20}"
}

stage_web() {
  bash tests/web/run.sh
}

# A whole run keeps the cores busy with two lanes side by side. The first runs the stages
# whose tests keep time (kill budgets, real windows, the explorer's bounds) at the usual
# priority; the second runs the stages that mostly wait or run on one core (the browser test
# waits on its page, lintian checks the package on one core, a fuzz target runs on one) at a
# lower priority, in the gaps the first leaves. A stage of the second lane prints its output
# when it ends. Stages named on the command line run one after the other, as named.
results=$(mktemp -d "$base_tmp/lanternhall-test-stages.XXXXXX")
run_stage() {
  local s=$1 start result=passed
  start=$(date +%s)
  # In a process of its own, so that the first failing step ends the stage (a condition would
  # switch errexit off inside it).
  ( "stage_$s" ) || result=FAILED
  printf '%-11s %6d s  %s\n' "$s" $(( $(date +%s) - start )) "$result" > "$results/$s"
  [ $result = passed ]
}
run_lane() {
  local s status=0
  for s in "$@"; do
    [ -n "$s" ] || continue
    echo "== $s"
    run_stage "$s" || status=1
  done
  return $status
}
# The second lane's stages, each printed whole when it ends.
run_beside() {
  local s status=0
  for s in "$@"; do
    [ -n "$s" ] || continue
    run_stage "$s" > "$results/$s.log" 2>&1 || status=1
    echo "== $s (ran beside the others; its output)"
    cat "$results/$s.log"
  done
  return $status
}
beside_stages=(web package fuzz)
main_lane=() beside_lane=()
if [ $# = 0 ]; then
  for s in "${stages[@]}"; do
    [ -n "$s" ] || continue
    if [[ " ${beside_stages[*]} " == *" $s "* ]]; then beside_lane+=("$s"); else main_lane+=("$s"); fi
  done
else
  main_lane=("${stages[@]}")
fi
[[ " ${beside_lane[*]} " != *" web "* ]] || bash scripts/deps.sh web
status=0
if [ ${#beside_lane[@]} -gt 0 ]; then
  ( renice -n 10 $BASHPID >/dev/null; run_beside "${beside_lane[@]}" ) & beside_pid=$!
fi
run_lane "${main_lane[@]}" || status=1
if [ -n "${beside_pid:-}" ]; then
  wait "$beside_pid" || status=1
fi
summary=()
for s in "${stages[@]}"; do
  [ -n "$s" ] && [ -e "$results/$s" ] && summary+=("$(cat "$results/$s")")
done
rm -rf "$results"

# What the tests left behind.
left=$(cd "$run_tmp" && find . -mindepth 1 -maxdepth 2 | sort | head -n 20)
if [ -n "$left" ]; then
  echo "== the tests left these in the temporary folder $run_tmp (kept there to look into):"
  echo "$left"
  status=1
else
  rmdir "$run_tmp"
fi
# (A search's work folder, lanternhall-explore-PID, whose search still runs is another run's.)
shm_left=$(comm -13 <(echo "$shm_before") <(ls -A /dev/shm 2>/dev/null | sort || true) | grep -i 'lanternhall\|lh-' |
  while read -r name; do
    pid=${name#lanternhall-explore-}
    [[ $pid != "$name" && $pid =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null && continue
    echo "$name"
  done || true)
if [ -n "$shm_left" ]; then
  echo "== the tests left these in /dev/shm:"
  echo "$shm_left"
  status=1
fi

echo "== wall time of each stage ($lh_jobs processes at once)"
printf '%s\n' "${summary[@]}"
exit $status
