#!/usr/bin/env bash
# Remakes packaging/icons/SIZE/lanternhall.png from the title's lantern: the game draws it
# large (make_icon), ImageMagick rounds it into a disc and scales it to each size.
# Usage: packaging/make_icons.sh [BUILD]   (BUILD defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target make_icon >/dev/null
big=$(mktemp --suffix=.png)
disc=$(mktemp --suffix=.png)
trap 'rm -f "$big" "$disc"' EXIT
"$build/packaging/make_icon" "$big" 960
# A disc of night around the lantern, edges smoothed, so it sits on light and dark panels.
convert "$big" \( -size 960x960 xc:none -fill white -draw "circle 480,480 480,6" \) \
  -compose DstIn -composite "$disc"
for size in 16 24 32 48 64 128 256; do
  mkdir -p "packaging/icons/$size"
  convert "$disc" -filter Lanczos -resize "${size}x${size}" -strip "PNG32:packaging/icons/$size/lanternhall.png"
done
echo "icons written to packaging/icons"
