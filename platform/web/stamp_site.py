#!/usr/bin/env python3
"""Names the built page's files for what they hold: writes index.html and sw.js into a built
site from the page's templates (platform/web/page), the game's own files named with a hash
of their bytes (game.wasm?v=...) so that a browser may keep them for good, and the service
worker's copy with a version that changes with any file, which the page names too
(lanternhall-build), so that the worker can tell its own version's page from another's.

    python3 platform/web/stamp_site.py SITE [PAGE_TEMPLATES]
"""
import hashlib
import json
import pathlib
import sys

site = pathlib.Path(sys.argv[1])
page = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else pathlib.Path(__file__).resolve().parent / 'page'


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


game = {}
for name in ['game.js', 'game.wasm', 'game.data', 'fonts/lanternhall-sans.woff2', 'fonts/lanternhall-sans-bold.woff2']:
    data = (site / name).read_bytes()
    game[name] = {'url': name + '?v=' + digest(data), 'size': len(data)}
sounds = {p.name: 'sounds/' + p.name + '?v=' + digest(p.read_bytes()) for p in sorted((site / 'sounds').glob('*.wav'))}
html = (page / 'index.html').read_text().replace('@GAME_FILES@', json.dumps(game)).replace('@SOUND_FILES@', json.dumps(sounds))
(site / 'index.html').write_text(html)
# The version covers every file, the page as it is before it is told the version.
files = sorted(str(p.relative_to(site)) for p in site.rglob('*')
               if p.is_file() and p.name != 'sw.js' and not str(p.relative_to(site)).startswith('test-pictures/')
               and not p.name.endswith(('.br', '.gz')))
version = hashlib.sha256()
for f in files:
    version.update(f.encode() + b'\0' + (site / f).read_bytes())
(site / 'index.html').write_text(html.replace('@BUILD@', version.hexdigest()[:16]))
first = ['./'] + [g['url'] for g in game.values()] + list(sounds.values()) + ['settings.conf', 'manifest.webmanifest']
later = [f for f in files if f.startswith(('walkthroughs/', 'privacy/'))]
sw = (page / 'sw.js').read_text()
sw = sw.replace('@VERSION@', version.hexdigest()[:16]).replace('@FIRST@', json.dumps(first)).replace('@LATER@', json.dumps(later))
(site / 'sw.js').write_text(sw)
