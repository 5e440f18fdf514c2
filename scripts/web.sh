#!/usr/bin/env bash
# Builds the game for web browsers into build-web/ (a folder of static files any web server
# can host, each with brotli and gzip copies beside it) and serves it with nginx on
# http://127.0.0.1:8080, compressed and with caching headers (platform/web/nginx.conf.in).
#   bash scripts/web.sh               build, then serve until Ctrl-C
#   bash scripts/web.sh --build-only  build only (the browser test does this)
#   bash scripts/web.sh --serve-only  serve what is built (the browser test does this)
# LH_WEB_HOST=0.0.0.0 serves it to a phone on the same network; LH_WEB_PORT changes the port;
# LH_WEB_SITE serves another built folder; LH_WEB_ACCESS_LOG names a file for the requests.
# The compiler's own files go to build-web-obj/.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  ''|--build-only|--serve-only) ;;
  *) echo "usage: bash scripts/web.sh [--build-only|--serve-only]" >&2; exit 2 ;;
esac

serve() {
  local site host=${LH_WEB_HOST:-127.0.0.1} port=${LH_WEB_PORT:-8080}
  site=$(realpath "${LH_WEB_SITE:-build-web}")
  [ -s "$site/index.html" ] || { echo "web: nothing built in $site (bash scripts/web.sh --build-only)" >&2; exit 1; }
  command -v nginx >/dev/null || { echo "web: nginx is missing (bash scripts/deps.sh web)" >&2; exit 1; }
  run=$(mktemp -d /tmp/lanternhall-web.XXXXXX)
  chmod 755 "$run"
  local log=${LH_WEB_ACCESS_LOG:+$(realpath -m "$LH_WEB_ACCESS_LOG") lanternhall}
  local user=''
  [ "$(id -u)" -ne 0 ] || user="user $(stat -c '%U %G' "$site");"
  sed -e "s|@RUN@|$run|g" -e "s|@SITE@|$site|g" -e "s|@HOST@|$host|g" -e "s|@PORT@|$port|g" -e "s|@USER@|$user|g" \
      -e "s|@ACCESS_LOG@|${log:-off}|g" platform/web/nginx.conf.in >"$run/nginx.conf"
  echo "web: serving $site on http://$host:$port/ (Ctrl-C stops)"
  nginx -p "$run" -c "$run/nginx.conf" -e stderr &
  server=$!
  trap 'kill -TERM $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -rf "$run"' EXIT
  trap 'exit 0' TERM INT
  wait $server
}

if [ "${1:-}" = --serve-only ]; then serve; exit; fi

bash scripts/deps.sh web
# Emscripten finds its JavaScript helpers here; its own ready-made cache is used as it is.
export NODE_PATH=/usr/share/nodejs
unset EM_CACHE

site=build-web obj=build-web-obj
emcmake cmake -S . -B "$obj" -DCMAKE_BUILD_TYPE=Release -DLH_ASSET_DIR=/assets >/dev/null
cmake --build "$obj" -j"${LH_JOBS:-$(nproc)}" --target lanternhall_web

rm -rf "$site/fonts"
mkdir -p "$site/fonts"
cp "$obj"/app/game.js "$obj"/app/game.wasm "$obj"/app/game.data "$site/"
cp platform/web/page/manifest.webmanifest "$site/"
rm -rf "$site/sounds"
mkdir -p "$site/sounds"
cp assets/sounds/*.wav "$site/sounds/"
# The settings are the host's to change: a file already there is kept.
[ -f "$site/settings.conf" ] || cp platform/web/page/settings.conf "$site/"
# The levels' walkthrough pages, which the hint button opens (offline too, once seen or once
# the service worker has fetched them after the title).
rm -rf "$site/walkthroughs"
cp -r docs/walkthroughs "$site/walkthroughs"
# The game's own privacy page, which the privacy button opens.
rm -rf "$site/privacy"
cp -r docs/privacy "$site/privacy"
# The fonts, cut to the characters the game can draw: every character of the art's texts and
# the printable ASCII that the game's own texts (counters, messages, the adverts) are made of.
python3 - "$site/fonts/characters.txt" assets/art/*.art <<'PY'
import re, sys
chars = {chr(c) for c in range(0x20, 0x7f)}
quoted = re.compile(r'"((?:[^"\\]|\\.)*)"')
for name in sys.argv[2:]:
    for line in open(name, encoding='utf-8'):
        if line.lstrip().startswith('#'): continue
        for text in quoted.findall(line):
            chars.update(re.sub(r'\\(.)', r'\1', text))
open(sys.argv[1], 'w', encoding='utf-8').write(''.join(sorted(chars)))
PY
# (fontTools and brotli are Debian's, for Debian's own python3.)
for face in DejaVuSans:lanternhall-sans DejaVuSans-Bold:lanternhall-sans-bold; do
  /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/dejavu/${face%%:*}.ttf" --text-file="$site/fonts/characters.txt" \
    --drop-tables+=FFTM --flavor=woff2 --output-file="$site/fonts/${face##*:}.woff2"
done
rm "$site/fonts/characters.txt"
# The fonts' own licence goes with them.
cp LICENSES/DejaVu-fonts.txt "$site/fonts/LICENSE.txt"
# The icon: the title screen's lantern hall, cut square.
for size in 192 512; do
  convert docs/pictures/title.png -gravity center -crop 480x480+0+0 +repage -resize "${size}x${size}" \
    "$site/icon-$size.png"
done
# The page and its service worker, the game's own files named with a hash of their bytes
# (platform/web/stamp_site.py).
find "$site" \( -name '*.br' -o -name '*.gz' \) -type f -delete
python3 platform/web/stamp_site.py "$site"
# Brotli and gzip copies beside every file, for a server that sends them as they are (the
# settings file excepted: it is the host's to change). A copy that saves under a tenth is
# left out (the pictures are compressed already).
find "$site" -type f ! -name settings.conf ! -path "$site/test-pictures/*" -print0 |
  xargs -0 -P "${LH_JOBS:-4}" -I{} sh -c 'brotli -f -k -q 11 "$1" && gzip -f -k -9 -n "$1"' _ {}
find "$site" \( -name '*.br' -o -name '*.gz' \) -type f -print0 | while IFS= read -r -d '' copy; do
  [ "$(stat -c %s "$copy")" -lt "$(( $(stat -c %s "${copy%.*}") * 9 / 10 ))" ] || rm "$copy"
done
echo "web: the game is in $site/ ($(du -sh "$site" | cut -f1))"

[ "${1:-}" = --build-only ] && exit 0
serve
