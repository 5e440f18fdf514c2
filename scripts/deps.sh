#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only when missing.
# Usage: scripts/deps.sh build|play|test|web
set -euo pipefail

build_pkgs=(cmake g++ make pkg-config libgtest-dev libgmock-dev nlohmann-json3-dev
            libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core)
play_pkgs=()
# graphviz draws the levels' dependency charts (scripts/charts.sh); openbox is the window
# manager of the real-window tests; lintian checks the Debian package and dpkg-dev gives its
# build flags and dependencies (dpkg-buildflags, dpkg-shlibdeps); libgl1-mesa-dri is Mesa's
# llvmpipe, the GL the GPU presenter's test draws with under Xvfb.
test_pkgs=(xvfb libgl1-mesa-dri xdotool openbox imagemagick graphviz libbenchmark-dev clang-14 libclang-rt-14-dev desktop-file-utils appstream
           lintian dpkg-dev)
# The phone browser build (Emscripten) and its browser test (headless Chromium, driven from Node);
# fonttools with brotli cut the fonts to woff2, brotli and gzip make the compressed copies,
# and nginx with its brotli module serves them.
web_pkgs=(cmake make nlohmann-json3-dev emscripten nodejs chromium python3 fonts-dejavu-core imagemagick
          python3-fonttools python3-brotli brotli gzip nginx-light libnginx-mod-http-brotli-static)
# npm comes with some builds of Node.js; Debian's own Node.js needs the npm package beside it.
if ! command -v npm >/dev/null 2>&1; then web_pkgs+=(npm); fi

want=("${build_pkgs[@]}")
case "${1:-build}" in
  play) want+=("${play_pkgs[@]}") ;;
  test) want+=("${test_pkgs[@]}") ;;
  web) want=("${web_pkgs[@]}") ;;
esac

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
