// A phone's first visit: the page held upright asks to be turned and the game waits behind
// it, then plays once turned; every file goes over the link at most once (the game first,
// compressed, then the walkthroughs for offline use); and the fonts the page serves, cut to
// the game's characters, hold every character of the art.
// Run it with: bash tests/web/run.sh   (builds the page first)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { dump, phone, phonePage, root, serveAndLaunch, site, sleep, tap, until, untilScreen } from './browser.mjs';

const run = serveAndLaunch();

const upright = { ...phone.viewport, width: 390, height: 844, deviceScaleFactor: 3, isLandscape: false };
const landscape = { ...phone.viewport, width: 844, height: 390, deviceScaleFactor: 3, isLandscape: true };

const state = (page) => page.evaluate(() => {
  const turn = document.getElementById('turn');
  const s = window.lanternhall.stats();
  return { turnShown: !turn.hidden && getComputedStyle(turn).display !== 'none', clockMs: s.clockMs, loopFrames: s.loopFrames, paints: s.paints };
});

test('held upright the page asks to be turned and the game waits; turned, it plays', async () => {
  const context = await run.browser.createBrowserContext();
  try {
    const page = await phonePage(context);
    await page.emulate({ viewport: upright, userAgent: phone.userAgent });
    await page.setRequestInterception(true);
    page.on('request', (r) => (r.url().endsWith('/settings.conf')
      ? r.respond({ status: 200, contentType: 'text/plain', body: 'ads = off\n' }) : r.continue()));
    await page.goto(run.server.url + '?test', { waitUntil: 'load', timeout: 120000 });
    await page.waitForFunction(() => window.Module && Module.calledRun && window.lanternhall, { timeout: 120000 });
    await sleep(300);
    const before = await state(page);
    assert.equal(before.turnShown, true, 'upright, the page says to turn the phone');
    await sleep(1500);
    const later = await state(page);
    assert.equal(later.clockMs, before.clockMs, 'the game\'s clock stands while upright');
    assert.equal(later.paints, 0, 'nothing is drawn behind the word');
    assert.equal(later.loopFrames, before.loopFrames, 'no frame runs behind the word');
    // A tap asks for the full screen and the landscape lock; a browser that refuses them
    // leaves the page as it was.
    await page.touchscreen.tap(195, 422);
    await sleep(300);
    assert.equal((await state(page)).turnShown, true);

    await page.setViewport(landscape);
    await until('the first frame once turned', async () => (await state(page)).paints > 0, 15000);
    const turned = await state(page);
    assert.equal(turned.turnShown, false, 'turned, the word goes');
    assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true, 'and so does the loading screen');
    await untilScreen(page, 'a2');
    await tap(page, 'play_btn');
    await untilScreen(page, 'a3');

    // Upright again in the middle of play: the game waits where it was, and goes on once turned.
    await page.setViewport(upright);
    await until('the word to turn the phone', async () => (await state(page)).turnShown);
    const waiting = await state(page);
    const since = Date.now();
    await sleep(1200);
    assert.equal((await state(page)).clockMs, waiting.clockMs, 'the clock stands again');
    await page.setViewport(landscape);
    await until('the word to go', async () => !(await state(page)).turnShown);
    assert.equal((await dump(page)).root, 'a3', 'the game is where it was');
    await tap(page, 'next_btns');
    await untilScreen(page, 'a4');
    // The time upright is not played through: the clock went on by less than the time since.
    const went = (await state(page)).clockMs - waiting.clockMs, passed = Date.now() - since;
    assert.ok(went <= passed - 1000, `the clock went on ${went} ms in ${passed} ms, 1200 of them upright`);
    assert.deepEqual(page.log.filter((l) => l.startsWith('pageerror')), []);
  } finally {
    await context.close();
  }
});

test('a first visit sends every file at most once: the game first, compressed, then the walkthroughs', async () => {
  const context = await run.browser.createBrowserContext();
  try {
    const page = await phonePage(context);
    const since = Date.now() / 1000;
    await page.goto(run.server.url, { waitUntil: 'load', timeout: 120000 });
    await page.waitForFunction(() => Module.lhPage && Module.lhPage.stats.offline === 'complete', { timeout: 120000 });
    // The browser asks for the tab's icon itself (and again, to see whether it changed),
    // outside the page and its worker.
    const asked = run.server.requests().filter((r) => r.at >= since && r.path !== '/server-up' && !/^\/icon-\d+\.png$/.test(r.path));
    const times = new Map();
    for (const r of asked) times.set(r.path, (times.get(r.path) || 0) + 1);
    assert.deepEqual([...times].filter(([, n]) => n > 1), [], 'no file goes over the link twice');

    const game = ['/', '/game.js', '/game.wasm', '/game.data', '/fonts/lanternhall-sans.woff2', '/fonts/lanternhall-sans-bold.woff2'];
    for (const p of game) assert.equal(times.get(p), 1, `${p} is sent once`);
    for (const p of ['/', '/game.js', '/game.wasm', '/game.data'])
      assert.equal(asked.find((r) => r.path === p).encoding, 'br', `${p} goes as its brotli copy`);
    const walkthroughs = asked.filter((r) => r.path.startsWith('/walkthroughs/'));
    const onDisk = fs.readdirSync(path.join(site, 'walkthroughs'), { recursive: true })
      .filter((f) => fs.statSync(path.join(site, 'walkthroughs', f)).isFile() && !/\.(br|gz)$/.test(f));
    assert.equal(walkthroughs.length, onDisk.length, 'every walkthrough file is fetched for offline use');
    const lastOfGame = Math.max(...asked.filter((r) => game.includes(r.path)).map((r) => r.at));
    assert.ok(walkthroughs.every((r) => r.at >= lastOfGame), 'the walkthroughs come after the game');
    // All of it is in the offline copy.
    const kept = await page.evaluate(async () => {
      const names = (await caches.keys()).filter((n) => n.startsWith('lanternhall-'));
      return names.length === 1 ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : names;
    });
    for (const p of [...game, ...walkthroughs.map((r) => r.path)]) assert.ok(kept.includes(p), `${p} is in the offline copy`);
  } finally {
    await context.close();
  }
});

// The characters of the art's texts, as the art's reader takes them (a string is in double
// quotes, \" and \\ inside it; a line whose first word starts with # is a comment).
function artCharacters() {
  const chars = new Set();
  const art = path.join(root, 'assets/art');
  for (const file of fs.readdirSync(art).filter((f) => f.endsWith('.art'))) {
    for (const line of fs.readFileSync(path.join(art, file), 'utf8').split('\n')) {
      if (line.trimStart().startsWith('#')) continue;
      for (const m of line.matchAll(/"((?:[^"\\]|\\.)*)"/g)) for (const c of m[1].replace(/\\(.)/g, '$1')) chars.add(c);
    }
  }
  return chars;
}

test('the fonts served hold every character of the art', () => {
  const chars = artCharacters();
  assert.ok(chars.size > 40, `the art's texts were read (${chars.size} characters)`);
  for (const font of ['lanternhall-sans.woff2', 'lanternhall-sans-bold.woff2']) {
    const file = path.join(site, 'fonts', font);
    // Debian's fontTools reads the font's character map (woff2 through its brotli).
    const mapped = new Set(JSON.parse(execFileSync('/usr/bin/python3', ['-c',
      'import json, sys; from fontTools.ttLib import TTFont; print(json.dumps(sorted(TTFont(sys.argv[1]).getBestCmap())))', file]).toString()));
    const missing = [...chars].filter((c) => !mapped.has(c.codePointAt(0)));
    assert.deepEqual(missing, [], `${font} lacks characters the art draws`);
    assert.ok(fs.statSync(file).size < 40000, `${font} is cut down (${fs.statSync(file).size} bytes)`);
  }
});
