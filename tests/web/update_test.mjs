// A new build reaches a returning player. Two builds of the page, A and B (the built page
// twice, each game.js marked with its letter and the page stamped again, so that each names
// its own files), are served from one address by a plain static server: each file's time as
// its Last-Modified, no Cache-Control, 304 to an If-Modified-Since that is not older. A's
// files are a week old, B's new. The player visits A, which is kept offline. B is then
// deployed behind a cache at the edge that still serves A's page (and its other files that keep
// their name) for a while: B's worker and B's hashed files are there, A's page is not yet.
// A visit then runs A and must not keep A's page as B's; once the edge serves B, the first
// visit after it may still run A but brings B's worker, and the reload after it runs B, with
// the saved game kept.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { launch, openGame, phonePage, root, site, sleep, toIntroPage, until } from './browser.mjs';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.woff2': 'font/woff2', '.wav': 'audio/wav', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.conf': 'text/plain; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
};

// Serves on 127.0.0.1, the query ignored: the worker and the files named with a hash of their
// bytes from `serving.folder`, every other file from `serving.pages` (the edge's copy).
function staticServer(serving) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    const fresh = url.pathname.endsWith('/sw.js') || url.searchParams.has('v');
    const folder = fresh ? serving.folder : serving.pages;
    let file = path.join(folder, decodeURIComponent(url.pathname));
    if (!file.startsWith(folder)) { res.writeHead(403).end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!fs.existsSync(file)) { res.writeHead(404).end(); return; }
    const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
    const since = req.headers['if-modified-since'];
    if (since && new Date(since) >= modified) { res.writeHead(304, { 'Last-Modified': modified.toUTCString() }).end(); return; }
    const body = fs.readFileSync(file);
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Content-Length': body.length, 'Last-Modified': modified.toUTCString() });
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The built page copied and marked as build `letter`, then stamped again, its files `age` ms old;
// its game.js address and its worker's version.
function buildCopy(dir, letter, age) {
  const to = path.join(dir, letter);
  fs.cpSync(site, to, { recursive: true, filter: (p) => !/\.(br|gz)$/.test(p) && !p.includes('test-pictures') });
  fs.appendFileSync(path.join(to, 'game.js'), `\n;window.LANTERNHALL_TEST_BUILD = '${letter}';\n`);
  fs.writeFileSync(path.join(to, 'settings.conf'), 'ads = off\n');
  execFileSync('python3', [path.join(root, 'platform/web/stamp_site.py'), to]);
  if (age > 0) {
    const then = new Date(Date.now() - age);
    for (const f of fs.readdirSync(to, { recursive: true })) fs.utimesSync(path.join(to, f), then, then);
  }
  const html = fs.readFileSync(path.join(to, 'index.html'), 'utf8');
  const sw = fs.readFileSync(path.join(to, 'sw.js'), 'utf8');
  return { folder: to, gameJs: html.match(/"game\.js": \{"url": "([^"]+)"/)[1], version: sw.match(/const VERSION = '([^']+)'/)[1] };
}

const build = (page) => page.evaluate(() => ({ marked: window.LANTERNHALL_TEST_BUILD, gameJs: window.LANTERNHALL_FILES['game.js'].url }));
const copies = (page) => page.evaluate(() => caches.keys());
const saved = (page) => page.evaluate(() => localStorage.getItem('lanternhall/Lanternhall_01'));

test('a returning player runs the new build at the latest at the reload after the first visit that saw it, the save kept', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lanternhall-update-'));
  const serving = {};
  let server = null, browser = null;
  try {
    const a = buildCopy(dir, 'A', 7 * 24 * 3600 * 1000), b = buildCopy(dir, 'B', 0);
    assert.notEqual(a.gameJs, b.gameJs);
    serving.folder = serving.pages = a.folder;
    server = await staticServer(serving);
    const url = `http://127.0.0.1:${server.address().port}/`;
    browser = await launch();

    // The first visit: build A, kept offline, and a saved game (the level's intro page left
    // for the background).
    let page = await phonePage(browser);
    await openGame(page, url);
    assert.deepEqual(await build(page), { marked: 'A', gameJs: a.gameJs });
    await until('the offline copy of A', async () => (await page.evaluate(() => window.lanternhall.stats().offline)) === 'complete', 60000);
    await sleep(4000);
    await toIntroPage(page);
    const other = await browser.newPage();
    await other.bringToFront();
    await until('the page hidden, saving', async () => (await saved(page)) !== null);
    const save = await saved(page);
    await other.close();
    await page.close();

    // B deployed, the edge still serving A's page: a visit runs A, and whatever worker it
    // brings does not keep A's page as B's.
    serving.folder = b.folder;
    page = await phonePage(browser);
    await openGame(page, url);
    assert.equal((await build(page)).gameJs, a.gameJs);
    await sleep(8000);
    console.log('the offline copies while the edge serves A\'s page:', JSON.stringify(await copies(page)));
    await page.close();

    // The edge serves B: the first visit after it brings B's worker (it may run A itself).
    serving.pages = b.folder;
    page = await phonePage(browser);
    await openGame(page, url);
    console.log('the first visit after the edge has B runs', JSON.stringify(await build(page)));
    await until('B\'s offline copy to replace A\'s', async () => JSON.stringify(await copies(page)) === JSON.stringify([`lanternhall-${b.version}`]), 60000);

    // The reload after it runs B.
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.lanternhall && window.lanternhall.stats().paints > 0, { timeout: 120000 });
    assert.deepEqual(await build(page), { marked: 'B', gameJs: b.gameJs }, 'the reload runs the new build');
    assert.equal(await saved(page), save, 'the saved game is kept');
    assert.ok(!page.log.some((l) => l.startsWith('pageerror')), page.log.join('\n'));
  } finally {
    await browser?.close();
    server?.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
