#!/usr/bin/env bash
# The hint button in the installed game's own window on a virtual X server: a level 1 saved
# after step 5 of its walkthrough page is continued and the hint pressed. With a browser (a
# stand-in xdg-open on PATH that writes down the address it is given) the installed page opens
# at step 6, through the small page the game writes in its data folder that leads on to it,
# and the privacy button on the way opens the installed privacy page; with none at all (no
# xdg-open on PATH) the game says so. Writes
# docs/pictures/hint-opened.png and hint-no-browser.png and prints the address opened; fails
# when either is not what it should be.
# Usage: docs/pictures/take-hint-pictures.sh BUILD_DIR   (needs Xvfb, xdotool and ImageMagick)
set -euo pipefail
build=${1:?usage: take-hint-pictures.sh BUILD_DIR}
out=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$out/../.." && pwd)
work=$(mktemp -d)
game=
trap 'kill $game $xvfb 2>/dev/null || true; [ -n "${LH_KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/installed" >/dev/null
installed="$work/installed/bin/lanternhall"

# The saved game: level 1 played through step 5 of its page, left by the home dialog.
"$build/tools/walkthroughs/level_walkthrough" "$source/docs/walkthroughs/level1/shortest.txt" --cuts "$work/cuts" >/dev/null
{ cat "$work/cuts/step5.txt"
  printf 'tap-clip StartGameMc/MainGameMc1/HOME_BTN\nwait 500\ntap-clip StartGameMc/MainGameMc1/HomeMc/hmeYesBtn\nwait 3000\n'
} > "$work/save.txt"
"$installed" --headless --data-dir "$work/data" --script "$work/save.txt" >/dev/null

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & xvfb=$!
read -r -u "$fd" number
export DISPLAY=":$number"

mkdir -p "$work/browser" "$work/no-browser"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s/opened.txt"\n' "$work" > "$work/browser/xdg-open"
chmod +x "$work/browser/xdg-open"
printf 'ads = off\n' > "$work/settings.txt"

at() {  # waits until the game's state holds the text
  for _ in $(seq 300); do grep -q "$1" "$work/state.json" 2>/dev/null && return 0; sleep 0.05; done
  echo "the game did not get to $1" >&2; exit 1
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }

# Starts the installed game with PATH=$1 and presses the hint in the continued level (and on
# the way, with a browser, the privacy button).
hint() {
  rm -f "$work/state.json"
  PATH="$1" SDL_AUDIODRIVER=dummy "$installed" --data-dir "$work/data" --settings "$work/settings.txt" \
    --state-file "$work/state.json" & game=$!
  at '"root":"a2"'
  win=$(xdotool search --sync --onlyvisible --name '^Lanternhall$' | head -1)
  click 400 360; at '"root":"a3"'   # Play
  if [ "$1" = "$work/browser" ]; then click 125 442; sleep 1; fi  # Privacy policy
  click 400 428; at '"root":"a4"'   # Next
  click 200 240; at '"label":"PLAYPAGE"'  # room 1, its intro page
  sleep 3.5                         # the curtain rises
  [ -z "${LH_KEEP_WORK:-}" ] || import -window "$win" "$work/intro.png"
  click 400 320                     # Continue
  at '"label":"a2"'                 # room view 2, where step 5 left the player
  sleep 1.5
  click 80 30                       # the hint
  sleep 1.2
}

hint "$work/browser"
import -window "$win" "$out/hint-opened.png"
kill $game; wait $game 2>/dev/null || true
pages="file://$work/installed/share/lanternhall"
# The step goes through a page in the data folder that leads on to it (an opener may drop "#step-6").
expected=$(printf '%s\n' "$pages/privacy/index.html" "file://$work/data/open-page.html")
echo "opened: $(cat "$work/opened.txt")"
[ "$(cat "$work/opened.txt")" = "$expected" ] || { echo "expected $expected" >&2; exit 1; }
grep -qF "url=$pages/walkthroughs/level1/index.html#step-6\"" "$work/data/open-page.html" ||
  { echo "the page in the data folder does not lead to step 6" >&2; exit 1; }
echo "which leads on to: $pages/walkthroughs/level1/index.html#step-6"

hint "$work/no-browser"
import -window "$win" "$out/hint-no-browser.png"
kill $game; wait $game 2>/dev/null || true
echo "pictures: $out/hint-opened.png, $out/hint-no-browser.png"
