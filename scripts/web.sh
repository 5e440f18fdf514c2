#!/usr/bin/env bash
# Builds the game for web browsers into build-web/ (a folder of static files any web server
# can host) and serves it on http://127.0.0.1:8080.
#   bash scripts/web.sh               build, then serve until Ctrl-C
#   bash scripts/web.sh --build-only  build only (the browser test does this)
# LH_WEB_HOST=0.0.0.0 serves it to a phone on the same network; LH_WEB_PORT changes the port.
# The compiler's own files go to build-web-obj/.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  ''|--build-only) ;;
  *) echo "usage: bash scripts/web.sh [--build-only]" >&2; exit 2 ;;
esac

bash scripts/deps.sh web
# Emscripten finds its JavaScript helpers here; its own ready-made cache is used as it is.
export NODE_PATH=/usr/share/nodejs
unset EM_CACHE

site=build-web obj=build-web-obj
emcmake cmake -S . -B "$obj" -DCMAKE_BUILD_TYPE=Release -DLH_ASSET_DIR=/assets >/dev/null
cmake --build "$obj" -j"${LH_JOBS:-$(nproc)}" --target lanternhall_web

mkdir -p "$site/fonts"
cp "$obj"/app/game.js "$obj"/app/game.wasm "$obj"/app/game.data "$site/"
cp platform/web/page/index.html platform/web/page/manifest.webmanifest "$site/"
# The settings are the host's to change: a file already there is kept.
[ -f "$site/settings.conf" ] || cp platform/web/page/settings.conf "$site/"
# The levels' walkthrough pages, which the hint button opens (offline too, with the rest).
rm -rf "$site/walkthroughs"
cp -r docs/walkthroughs "$site/walkthroughs"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$site/fonts/"
# The fonts' own licence goes with them.
cp LICENSES/DejaVu-fonts.txt "$site/fonts/LICENSE.txt"
# The icon: the title screen's lantern hall, cut square.
for size in 192 512; do
  convert docs/pictures/title.png -gravity center -crop 480x480+0+0 +repage -resize "${size}x${size}" \
    "$site/icon-$size.png"
done
# The offline copy: every file of the page, under a version that changes with any of them.
python3 - "$site" <<'PY'
import hashlib, json, pathlib, sys
site = pathlib.Path(sys.argv[1])
files = sorted(str(p.relative_to(site)) for p in site.rglob('*') if p.is_file() and p.name != 'sw.js')
digest = hashlib.sha256()
for f in files:
    digest.update(f.encode() + b'\0' + (site / f).read_bytes())
sw = pathlib.Path('platform/web/page/sw.js').read_text()
sw = sw.replace('@VERSION@', digest.hexdigest()[:16]).replace('@FILES@', json.dumps(['./'] + files))
(site / 'sw.js').write_text(sw)
PY
echo "web: the game is in $site/ ($(du -sh "$site" | cut -f1))"

[ "${1:-}" = --build-only ] && exit 0
host=${LH_WEB_HOST:-127.0.0.1} port=${LH_WEB_PORT:-8080}
echo "web: serving on http://$host:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind "$host" --directory "$site"
