#!/usr/bin/env bash
# A packager's build from a clean tree: Release, the program alone, its Debian package made
# with CPack. The package is unpacked into a scratch root (dpkg -x) and the installed game
# plays a script from another working folder, its screenshot checked against the title
# screen's reference picture; `cmake --install` to a second prefix is played the same way.
# The build leaves LH_ASSET_DIR empty, so the game can only have found its installed data.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
src=$(pwd)
build=${LH_PACKAGE_BUILD:-build-package}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

rm -rf "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLH_TESTS=OFF -DLH_ASSET_DIR= \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" -j"$lh_jobs" --target lanternhall
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/lanternhall_*.deb)
echo "package: $deb"

fail() { echo "package test: $*" >&2; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 fonts-dejavu-core; do
  [[ $depends == *"$lib"* ]] || fail "the package does not depend on $lib (Depends: $depends)"
done

# Plays the title script with the program at $1 from a folder of its own; $2 names the run.
play() {
  local program=$1 name=$2 work="$scratch/work-$2"
  mkdir -p "$work/saves"
  cp tests/render/screens/title.txt "$work/title.txt"
  local out
  out=$(cd "$work" && "$program" --headless --script title.txt --data-dir saves --screenshot title.png) ||
    fail "$name: the installed game failed: $out"
  [[ -f "$work/title.png" ]] || fail "$name: no screenshot was written"
  local off
  off=$(compare -metric AE -fuzz 1% "$work/title.png" "$src/tests/render/reference/screen_title.png" null: 2>&1) ||
    fail "$name: the title screen differs from its reference in $off pixels"
  echo "$name: the installed game played from $work; its title screen matches the reference"
}

dpkg -x "$deb" "$scratch/root"
for f in usr/bin/lanternhall usr/share/lanternhall/art/shell.art usr/share/lanternhall/sounds/button.wav \
         usr/share/applications/lanternhall.desktop usr/share/metainfo/org.lanternhall.Lanternhall.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/lanternhall.png usr/share/icons/hicolor/256x256/apps/lanternhall.png; do
  [[ -e "$scratch/root/$f" ]] || fail "the package has no $f"
done
desktop-file-validate "$scratch/root/usr/share/applications/lanternhall.desktop" ||
  fail "the desktop entry is not valid"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/org.lanternhall.Lanternhall.metainfo.xml" >/dev/null ||
  fail "the AppStream metainfo is not valid"
play "$scratch/root/usr/bin/lanternhall" deb

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
play "$scratch/prefix/bin/lanternhall" install

# Without its data beside it, it says where it looked; --assets points it at the data.
mv "$scratch/prefix/share/lanternhall" "$scratch/moved"
if msg=$("$scratch/prefix/bin/lanternhall" --headless --script "$scratch/work-install/title.txt" 2>&1); then
  fail "the game ran without its data"
fi
[[ $msg == *"$scratch/prefix/share/lanternhall/art"* ]] || fail "the message does not say where it looked: $msg"
"$scratch/prefix/bin/lanternhall" --assets "$scratch/moved" --headless --script "$scratch/work-install/title.txt" >/dev/null ||
  fail "--assets did not find the moved data"
echo "moved data: found with --assets, and missed with a message naming where it looked"
