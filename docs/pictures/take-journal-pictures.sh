#!/usr/bin/env bash
# The clue journal of each level at its end, in the game's own window on a virtual X server:
# each level's walkthrough is played headless up to its exit door and left by the home dialog,
# then the window continues it and the book beside home and hint is clicked; a second
# picture shows the newest entry clicked, at the size of its close-up. Writes
# docs/pictures/levelN-journal.png and levelN-journal-entry.png.
# Usage: docs/pictures/take-journal-pictures.sh BUILD_DIR   (needs Xvfb, xdotool and ImageMagick)
set -euo pipefail
build=${1:?usage: take-journal-pictures.sh BUILD_DIR}
out=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$out/../.." && pwd)
work=$(mktemp -d)
game=
xvfb=
trap 'kill $game $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & xvfb=$!
read -r -u "$fd" number
export DISPLAY=":$number"
printf 'ads = off\n' > "$work/settings.txt"

at() {  # waits until the game's state holds the text
  for _ in $(seq 300); do grep -q "$1" "$work/state.json" 2>/dev/null && return 0; sleep 0.05; done
  echo "the game did not get to $1" >&2; exit 1
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }

# level, the walkthrough's last line before its exit door, the level button, the continue button
for row in "1 393 200 240 400 320" "2 521 400 240 400 398" "3 389 600 240 160 370"; do
  set -- $row
  n=$1
  rm -rf "$work/data" "$work/state.json"
  { head -n "$2" "$source/tests/levels/walkthroughs/level$n.txt"
    printf 'tap-clip StartGameMc/MainGameMc%s/HOME_BTN\nwait 500\ntap-clip StartGameMc/MainGameMc%s/HomeMc/hmeYesBtn\nwait 3000\n' "$n" "$n"
  } > "$work/save.txt"
  "$build/app/lanternhall" --headless --data-dir "$work/data" --script "$work/save.txt" >/dev/null
  XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/xdg" SDL_AUDIODRIVER=dummy "$build/app/lanternhall" \
    --data-dir "$work/data" --settings "$work/settings.txt" --state-file "$work/state.json" & game=$!
  at '"root":"a2"'
  win=$(xdotool search --sync --onlyvisible --name '^Lanternhall$' | head -1)
  click 400 360; at '"root":"a3"'          # Play
  click 400 428; at '"root":"a4"'          # Next
  if [ "$n" != 1 ]; then                   # locked in a new run of the game: watch its video
    click "$3" "$4"; at '"level_ad":true'
    click 240 270; sleep 2.5
  fi
  click "$3" "$4"; at '"label":"PLAYPAGE"' # the level's intro page
  sleep 3.5                                # the curtain rises
  click "$5" "$6"                          # Continue
  at '"label":"a[123]"'
  sleep 1.5
  click 158 30                             # the journal
  at '"journal_up":true'
  sleep 0.6
  import -window "$win" "$out/level$n-journal.png"
  click 115 150                            # its newest entry
  sleep 0.6
  import -window "$win" "$out/level$n-journal-entry.png"
  kill $game; wait $game 2>/dev/null || true
  game=
done
echo "pictures: $out/level{1,2,3}-journal.png, $out/level{1,2,3}-journal-entry.png"
