#!/usr/bin/env bash
# Takes the README's pictures of the installed game: the Debian package unpacked (dpkg -x),
# the game started on a virtual X server as a normal user (nobody) with no settings at all,
# then a second copy on the same save folder, then again with a settings file in the user's
# ~/.config/lanternhall/ that turns the simulated adverts on.
# Usage: docs/pictures/take-installed-pictures.sh PACKAGE.deb   (as root; needs Xvfb, xdotool,
# ImageMagick; scripts/package_test.sh builds the package into build-package/)
set -euo pipefail
deb=$(realpath "${1:?usage: take-installed-pictures.sh PACKAGE.deb}")
out=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
chmod 755 "$work"
game='' second='' xvfb=''
trap 'kill $game $second $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

dpkg -x "$deb" "$work/root"
home="$work/home"
mkdir -p "$home"
chown nobody:nogroup "$home"

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & xvfb=$!
read -r -u "$fd" number
export DISPLAY=":$number"

# The game as the player nobody starts it: their own home, the environment of a session.
# It takes the place of the (sub)shell it runs in, so that $! is the game itself.
as_player() {
  exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$home" USER=nobody DISPLAY="$DISPLAY" PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy "$@"
}
at() {  # waits until the game's state holds the text
  for _ in $(seq 300); do grep -q "$1" "$home/state.json" 2>/dev/null && return 0; sleep 0.05; done
  echo "the game did not get to $1; it said: $(cat "$work"/*.log)" >&2; exit 1
}
shot() { sleep 0.5; import -window "$1" "$out/$2.png"; }
game_window() { xdotool search --sync --onlyvisible --name '^Lanternhall$' | head -1; }

as_player "$work/root/usr/games/lanternhall" --state-file "$home/state.json" > "$work/first.log" 2>&1 & game=$!
at '"root":"a2"'
win=$(game_window)
sleep 4   # the loader's advert step (none here) is over
xdotool mousemove --window "$win" 400 360 click 1   # Play
at '"root":"a3"'
shot "$win" installed-instructions
xdotool mousemove --window "$win" 400 428 click 1   # Next
at '"root":"a4"'
sleep 1.5
grep -q '"banners":0' "$home/state.json" || { echo "a banner is up with no settings" >&2; exit 1; }
xdotool mousemove --window "$win" 400 240 click 1   # the locked room 2
at '"level_ad":true'
shot "$win" installed-unlock-dialog

# A second copy on the same save folder says why it stops, in a message box.
as_player "$work/root/usr/games/lanternhall" > "$work/second.log" 2>&1 & second=$!
box=''
for _ in $(seq 100); do
  box=$(xwininfo -root -tree | awk '/"Lanternhall cannot start"/ {print $1; exit}')
  [[ -n $box ]] && break
  sleep 0.1
done
[[ -n $box ]] || { echo "no message box: $(cat "$work/second.log")" >&2; exit 1; }
shot "$box" second-copy-message
xdotool windowfocus --sync "$box" key --window "$box" Return   # the box's OK ends that copy
wait "$second" || true
kill "$game"
wait "$game" || true
game='' second=''

# The user's settings file turns the simulated adverts on.
(as_player mkdir -p "$home/.config/lanternhall")
printf 'ads = simulated\nad_load_ms = 300\n' | (as_player tee "$home/.config/lanternhall/settings.conf") >/dev/null
rm -f "$home/state.json"
as_player "$work/root/usr/games/lanternhall" --state-file "$home/state.json" > "$work/third.log" 2>&1 & game=$!
at '"full_screen":"interstitial"'
shot "$(game_window)" installed-simulated-advert
echo "pictures taken of $deb"
