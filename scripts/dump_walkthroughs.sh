#!/usr/bin/env bash
# Plays each level's walkthroughs (tests/levels/walkthroughs) in the scripted runner with a
# `dump` after every line, and prints the runner's output, one block per walkthrough. Two runs
# of it, before and after a change that must not change the game, are compared with diff:
#   bash scripts/dump_walkthroughs.sh [BUILD_DIR] > before.txt
#   ... change ...
#   bash scripts/dump_walkthroughs.sh [BUILD_DIR] | diff before.txt -
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game="$build/app/lanternhall"
[ -x "$game" ] || { echo "dump_walkthroughs: no $game (build the lanternhall target first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A walkthrough NAME-continue goes on from the saved game NAME-save leaves: it runs after it,
# on its data folder.
walks=$(ls tests/levels/walkthroughs/*.txt | grep -v -- '-continue\.txt$'; ls tests/levels/walkthroughs/*-continue.txt 2>/dev/null || true)
for walk in $walks; do
  name=$(basename "$walk" .txt)
  # Every command line followed by a dump; comments and blank lines stay out.
  awk '/^[[:space:]]*(#|$)/ { next } { print; print "dump" }' "$walk" > "$work/$name.txt"
  data="$work/$name-data"
  case $name in *-continue) data="$work/${name%-continue}-save-data" ;; esac
  mkdir -p "$data"
  echo "== $name"
  status=0
  "$game" --headless --script "$work/$name.txt" --data-dir "$data" 2>&1 | sed "s|$work/||g" || status=$?
  echo "== $name: status $status"
done
