#!/usr/bin/env bash
# Draws each level's puzzle dependency chart from its tables: docs/pictures/levelN-chart.dot
# (what the test command checks is current) and levelN-chart.png beside it (Graphviz dot).
# The path marked on a chart is the level's shortest play-through, the same script its
# walkthrough page is made from (scripts/walkthroughs.sh).
#   bash scripts/charts.sh [BUILD_DIR]      (default build/, built here when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
build=${1:-build}
bash scripts/deps.sh test
[ -x "$build/tools/charts/level_chart" ] && [ -x "$build/app/lanternhall-headless" ] || {
  cmake -S . -B "$build" -DLH_TESTS=ON >/dev/null
  cmake --build "$build" -j"$lh_jobs" --target level_chart lanternhall_headless
}
source tools/walkthroughs/shortest_paths.sh
# Every level of the game's level table, as the game lists them.
levels=$("$build/app/lanternhall-headless" --list-levels)
while read -r n _; do
  dotfile=docs/pictures/level$n-chart.dot
  "$build/tools/charts/level_chart" "$n" --path "$(shortest_path "$n")" > "$dotfile"
  dot -Tpng -Gdpi=72 "$dotfile" -o "docs/pictures/level$n-chart.png"
  echo "charts: $dotfile and its picture"
done <<< "$levels"
