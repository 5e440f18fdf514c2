#!/usr/bin/env bash
# Takes the README's pictures from the game's own window on a virtual X server, with the
# simulated adverts on: the advert after the loader, the title, the instructions, the
# level-select screen with its banner and the unlock dialog.
# Usage: docs/pictures/take-pictures.sh BUILD_DIR   (needs Xvfb, xdotool and ImageMagick)
set -euo pipefail
build=${1:?usage: take-pictures.sh BUILD_DIR}
out=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill $game $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & xvfb=$!
read -r -u "$fd" number
export DISPLAY=":$number"

# The simulated adverts are a setting (there is no advert network); the configuration folders
# are the script's own, so that no settings of this machine's user come in.
printf 'ads = simulated\nad_load_ms = 300\n' > "$work/settings.txt"
XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/xdg" SDL_AUDIODRIVER=dummy "$build/app/lanternhall" --data-dir "$work/data" --settings "$work/settings.txt" \
  --state-file "$work/state.json" & game=$!

at() {  # waits until the game's state holds the text
  for _ in $(seq 200); do grep -q "$1" "$work/state.json" 2>/dev/null && return 0; sleep 0.05; done
  echo "the game did not get to $1" >&2; exit 1
}
shot() { sleep 0.4; import -window "$win" "$out/$1.png"; }

at '"full_screen":"interstitial"'
win=$(xdotool search --onlyvisible --name '^Lanternhall$' | head -1)
shot advert
at '"seconds_left":0'
xdotool mousemove --window "$win" 762 38 click 1   # the advert's close button
at '"full_screen":"none"'
at '"root":"a2"'
shot title
xdotool mousemove --window "$win" 400 360 click 1   # Play
at '"root":"a3"'
shot instructions
xdotool mousemove --window "$win" 400 428 click 1   # Next
at '"banners":1'
shot level_select
xdotool mousemove --window "$win" 400 240 click 1   # the locked room 2
at '"level_ad":true'
shot unlock_dialog
