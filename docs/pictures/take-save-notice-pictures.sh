#!/usr/bin/env bash
# Takes the pictures of the notices of saves that fail from the game's own window on a
# virtual X server: a save folder that is a file (said as the game starts), a saved game
# kept aside as damaged (said on the level's intro page), and a save folder on a full disk
# and on a read-only disk (said when the new game's first save fails). The disks are small
# tmpfs folders in a mount namespace of the script's own, so it runs as root.
# Usage: docs/pictures/take-save-notice-pictures.sh BUILD_DIR   (needs Xvfb, xdotool, ImageMagick)
set -euo pipefail
[ -n "${LH_OWN_MOUNTS:-}" ] || exec unshare -m env LH_OWN_MOUNTS=1 bash "$0" "$@"
mount --make-rprivate /
build=$(realpath "${1:?usage: take-save-notice-pictures.sh BUILD_DIR}")
out=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; umount "$work"/* 2>/dev/null || true; rm -rf "$work"' EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & xvfb=$!
read -r -u "$fd" number
export DISPLAY=":$number" SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/xdg"

# One case: PICTURE DATA-DIR STEPS..., a step a click "X Y" or "screen LABEL" (waits for it).
play() {
  local picture=$1 data=$2; shift 2
  rm -f "$work/state.json"
  "$build/app/lanternhall" --data-dir "$data" --window-size 800x480 --state-file "$work/state.json" & local game=$!
  at() { for _ in $(seq 300); do grep -q "$1" "$work/state.json" 2>/dev/null && return 0; sleep 0.05; done; echo "no $1" >&2; kill $game; exit 1; }
  at '"root":"a2"'
  local win; win=$(xdotool search --onlyvisible --name '^Lanternhall$' | head -1)
  while [ $# -gt 0 ]; do
    [ "$1" = screen ] && { at "\"root\":\"$2\""; shift 2; continue; }
    xdotool mousemove --window "$win" $1 $2 click 1; sleep 0.6; shift 2
  done
  sleep 1.5
  import -window "$win" "$out/$picture.png"
  kill $game; wait $game 2>/dev/null || true
}
# Play, Next, then level 1.
to_level='400 360 screen a3 400 428 screen a4 200 240 screen a5'

echo 'not a folder' > "$work/a-file"
play save-folder-is-a-file "$work/a-file"
mkdir -p "$work/damaged" && echo '{"GME_FRAME": 3' > "$work/damaged/Lanternhall_01.json"
# shellcheck disable=SC2086
play save-kept-aside "$work/damaged" $to_level
for how in full read-only; do
  mkdir -p "$work/$how"
  mount -t tmpfs -o size=64k "lanternhall-$how" "$work/$how"
  [ $how = full ] && { head -c 200000 /dev/zero > "$work/$how/filler" 2>/dev/null || true; }
  [ $how = read-only ] && mount -o remount,ro "$work/$how"
  # shellcheck disable=SC2086
  play "save-not-written-$how" "$work/$how" $to_level 400 262
  umount "$work/$how"
done
