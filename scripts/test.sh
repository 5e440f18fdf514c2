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
Processes at once: LH_JOBS, else the cores this process may use. The run's temporary files go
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

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DLH_TESTS=ON -DLH_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$lh_jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$lh_jobs" --timeout 900
}

stage_tests() {
  run_suite build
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

stage_sanitizers() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build-asan -DLH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
}

stage_fuzz() {
  bash scripts/fuzz.sh all "${LH_FUZZ_SECONDS:-20}"
}

stage_web() {
  bash tests/web/run.sh
}

status=0
summary=()
for s in "${stages[@]}"; do
  [ -n "$s" ] || continue
  echo "== $s"
  start=$(date +%s)
  # In a process of its own, so that the first failing step ends the stage (a condition would
  # switch errexit off inside it).
  ( "stage_$s" ) &
  if wait $!; then result=passed; else result=FAILED; status=1; fi
  summary+=("$(printf '%-11s %6d s  %s' "$s" $(( $(date +%s) - start )) "$result")")
done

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
