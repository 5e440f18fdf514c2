#!/usr/bin/env bash
# Writes each level's walkthrough page, docs/walkthroughs/levelN/index.html, from its shortest
# play-through, with a picture of the game after each step (the script cut after the step,
# played with --screenshot), and the table of what each step leaves done (steps.txt), which
# the game's hint button is built with. The test command checks the pages and tables are
# current; the installed game and the browser build carry them beside the game.
#   bash scripts/walkthroughs.sh [BUILD_DIR]      (default build/, built here when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
build=${1:-build}
[ -x "$build/tools/walkthroughs/level_walkthrough" ] && [ -x "$build/app/lanternhall" ] || {
  cmake -S . -B "$build" -DLH_TESTS=ON >/dev/null
  cmake --build "$build" -j"$lh_jobs" --target level_walkthrough lanternhall
}
source tools/walkthroughs/shortest_paths.sh
cuts=$(mktemp -d)
trap 'rm -rf "$cuts"' EXIT
# Every level of the game's level table that has a walkthrough page, as the game lists them.
levels=$("$build/app/lanternhall" --list-levels)
while read -r n _ page; do
  [ "$page" != - ] || { echo "walkthroughs: level $n has no walkthrough page"; continue; }
  out=docs/$(dirname "$page")
  mkdir -p "$out"
  rm -f "$out"/step*.png
  "$build/tools/walkthroughs/level_walkthrough" "$(shortest_path "$n")" --cuts "$cuts/level$n" > "docs/$page"
  "$build/tools/walkthroughs/level_walkthrough" "$(shortest_path "$n")" --steps > "$out/steps.txt"
  for cut in "$cuts/level$n"/step*.txt; do
    step=$(basename "$cut" .txt)
    "$build/app/lanternhall" --headless --script "$cut" --screenshot "$out/$step.png" >/dev/null
  done
  echo "walkthroughs: docs/$page, $(ls "$out"/step*.png | wc -l) pictures"
done <<< "$levels"
