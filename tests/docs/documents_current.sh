#!/bin/sh
# Checks that each level's documents made from its tables are what the tools print now from
# the level's shortest play-through, for every level the game lists (--list-levels):
#   documents_current.sh charts GAME LEVEL_CHART      docs/pictures/levelN-chart.dot
#   documents_current.sh pages GAME LEVEL_WALKTHROUGH  its walkthrough page
#   documents_current.sh steps GAME LEVEL_WALKTHROUGH  the page's steps.txt
# Run from the source tree. Each level is told passed or out of date; a level with no
# play-through to make them from fails too.
set -u
what=$1 game=$2 tool=$3
. tools/walkthroughs/shortest_paths.sh
levels=$("$game" --list-levels) || { echo "$game --list-levels failed"; exit 1; }
[ -n "$levels" ] || { echo "$game lists no levels"; exit 1; }
status=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT
while read -r n _ page; do
  path=$(shortest_path "$n")
  case $what in
    charts) want=docs/pictures/level$n-chart.dot fix=charts ;;
    pages) want=docs/$page fix=walkthroughs ;;
    steps) want=docs/$(dirname "$page")/steps.txt fix=walkthroughs ;;
    *) echo "documents_current.sh: no kind of document '$what'"; exit 2 ;;
  esac
  if [ "$what" != charts ] && [ "$page" = - ]; then
    echo "level $n: no walkthrough page"
    continue
  fi
  if [ ! -s "$path" ]; then
    echo "level $n: no shortest play-through $path to make $want from"
    status=1
    continue
  fi
  case $what in
    charts) "$tool" "$n" --path "$path" >"$out" ;;
    pages) "$tool" "$path" >"$out" ;;
    steps) "$tool" "$path" --steps >"$out" ;;
  esac || { echo "level $n: $tool failed on $path"; status=1; continue; }
  if diff -u "$want" "$out"; then
    echo "level $n: $want is current"
  else
    echo "level $n: $want is out of date: bash scripts/$fix.sh"
    status=1
  fi
done <<EOT
$levels
EOT
exit $status
