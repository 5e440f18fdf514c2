// The browser's saves: two tabs never lose each other's progress, a damaged entry is kept
// aside exactly as it was, a store nested deeper than the desktop reads is set aside and said
// in the game, and a notice of a save that failed takes no tap. Pictures of the notices on a
// phone of 844 by 390 go to build-web/test-pictures (LH_WEB_PICTURES=docs/pictures for the README's).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { clip, dump, phonePage, root, serveAndLaunch, sleep, tap, toIntroPage, toPage, until, untilScreen } from './browser.mjs';
import { play, readScript } from './walkthrough.mjs';

const run = serveAndLaunch();
const level = 'StartGameMc/MainGameMc1';
const entry = 'lanternhall/Lanternhall_01';
const pictures = path.resolve(root, process.env.LH_WEB_PICTURES || 'build-web/test-pictures');
fs.mkdirSync(pictures, { recursive: true });
const commands = readScript(path.join(root, 'tests/levels/walkthroughs/level1.txt'));
const upTo = (text) => commands.slice(0, commands.findIndex((c) => c.text === text) + 1);
const small = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

async function tab(context, { viewport } = {}) {
  const page = await phonePage(context);
  if (viewport) await page.setViewport(viewport);
  await page.setRequestInterception(true);
  page.on('request', (r) => (r.url().endsWith('/settings.conf')
    ? r.respond({ status: 200, contentType: 'text/plain', body: 'ads = off\n' }) : r.continue()));
  return page;
}

const drawn = (page) => page.evaluate(() => !!window.lanternhall && window.lanternhall.stats().paints > 0);
const elsewhere = (page) => page.evaluate(() => { const e = document.getElementById('elsewhere'); return !!e && !e.hidden; });
const saved = (page) => page.evaluate((e) => localStorage.getItem(e), entry);

// Opens the page: the game, or the word that it is open in another tab.
async function open(page) {
  await page.goto(run.server.url + '?test', { waitUntil: 'load', timeout: 120000 });
  await until('the game or the word that it plays elsewhere', async () => (await drawn(page)) || (await elsewhere(page)), 120000);
}

// What notice is up and where, in CSS pixels: the page's own (an element over the stage) or the game's.
async function noticeUp(page) {
  const html = await page.evaluate(() => {
    const n = document.getElementById('notice');
    if (!n || n.hidden) return null;
    const r = n.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, text: n.textContent };
  });
  if (html) return html;
  const c = await clip(page, 'saveNotice');
  if (!c.visible) return null;
  const [a, b] = [await toPage(page, { x: 16, y: 8 }), await toPage(page, { x: 784, y: 78 })];
  const [what, where] = [await clip(page, 'saveNotice/what'), await clip(page, 'saveNotice/where')];
  return { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y, text: `${what.text} / ${where.text}` };
}

async function shot(page, name) {
  await sleep(300);
  await page.screenshot({ path: path.join(pictures, name) });
}

test('two tabs: the second takes the game over cleanly, and the first never saves over its progress', async () => {
  const context = await run.browser.createBrowserContext();
  const a = await tab(context);
  await open(a);
  await play(a, upTo('expect level.OBJECTTAKE_ARR.1.1 1'), { file: 'level1.txt' });
  const b = await tab(context, { viewport: small });
  await b.bringToFront();
  await until('tab A hidden and saved', async () => (await saved(a)) !== null);
  await open(b);
  if (await elsewhere(b)) {
    await shot(b, 'web-open-in-another-tab.png');
    await b.click('#elsewhere button');
    await until('tab B playing', () => drawn(b), 30000);
    await until('tab A to have stopped', () => elsewhere(a));
  }
  // B continues A's save and lights the study's lantern with the matches.
  await untilScreen(b, 'a2');
  await sleep(1000);
  await toIntroPage(b);
  await sleep(3000);
  assert.equal((await clip(b, `${level}/LOADBTN`)).frame, 2, 'B is offered A\'s game to continue');
  await tap(b, `${level}/LOADBTN`);
  await until('room 1', async () => (await clip(b, level)).label === 'a1');
  await sleep(1000);
  const from = commands.findIndex((c) => c.text === 'expect level.OBJECTTAKE_ARR.1.1 1') + 1;
  await play(b, commands.slice(from, commands.findIndex((c) => c.text === 'expect level.HIT_ID_ARR.1 1') + 1), { file: 'level1.txt' });
  await b.close({ runBeforeUnload: false });
  await until('B\'s save', async () => JSON.parse(await saved(a)).HIT_ID_ARR[1] === 1);
  const bSave = await saved(a);
  // A comes back to the front, then goes to the background and is closed, untouched.
  await a.bringToFront();
  await sleep(1500);
  const other = await context.newPage();
  await other.bringToFront();
  await sleep(1500);
  await a.close({ runBeforeUnload: false });
  await other.goto(run.server.url + 'server-up');
  assert.equal(await saved(other), bSave, 'the store still holds B\'s progress');
  await context.close();
});

// Entries that no save makes: kept aside exactly as they were, and the game starts anew.
test('a damaged entry is kept aside exactly as it was, NULs and half characters included', async () => {
  const context = await run.browser.createBrowserContext();
  const page = await tab(context);
  const damaged = { 'lanternhall/Lanternhall_01': 'x\u0000{"GME_FRAME": 2}', 'lanternhall/Lanternhall_02': 'oops \uD800x {',
                    'lanternhall/Lanternhall_03': '{"GME_FRAME": "\uDC00"}' };
  await page.evaluateOnNewDocument((d) => {
    if (sessionStorage.getItem('planted')) return;
    sessionStorage.setItem('planted', '1');
    for (const [k, v] of Object.entries(d)) localStorage.setItem(k, v);
  }, damaged);
  await open(page);
  await dump(page);  // opens every level's store
  const kept = await page.evaluate((keys) => keys.map((k) => [localStorage.getItem(k), localStorage.getItem(k + '.damaged-1')]),
                                   Object.keys(damaged));
  Object.values(damaged).forEach((text, i) => {
    assert.equal(kept[i][1], text, `${Object.keys(damaged)[i]} kept aside as it was`);
    assert.equal(kept[i][0], null, 'and taken away');
  });
  await context.close();
});

// A store nested 10,000 levels deep under a key the game does not know: set aside as the
// desktop sets its file aside, said in the game, and saving works again.
test('a store nested deeper than the desktop reads is set aside and said in the game', async () => {
  const context = await run.browser.createBrowserContext();
  const page = await tab(context, { viewport: small });
  await open(page);
  await play(page, upTo('expect level.OBJECTTAKE_ARR.1.1 1'), { file: 'level1.txt' });
  const other = await context.newPage();
  await other.bringToFront();
  await until('saved', async () => (await saved(page)) !== null);
  const deep = await page.evaluate((e) => {
    const text = localStorage.getItem(e).replace(/}$/, ', "deep": ' + '['.repeat(10000) + ']'.repeat(10000) + '}');
    localStorage.setItem(e, text);
    return text;
  }, entry);
  await other.close();
  await page.reload({ waitUntil: 'load' });
  await until('the game', () => drawn(page), 60000);
  await until('the title', async () => (await dump(page)).root === 'a2', 20000);
  await toIntroPage(page);
  await until('the notice', async () => (await noticeUp(page)) !== null, 10000);
  const notice = await noticeUp(page);
  assert.match(notice.text, /save could not be used: it is kept aside/);
  assert.match(notice.text, /lanternhall\/Lanternhall_01\.damaged-1/);
  await shot(page, 'web-save-kept-aside.png');
  assert.equal(await page.evaluate((e) => localStorage.getItem(e + '.damaged-1'), entry), deep);
  // A new game saves again.
  await sleep(3000);
  await tap(page, `${level}/Play_level`);
  await until('room 1', async () => (await clip(page, level)).label === 'a1');
  const hidden = await context.newPage();
  await hidden.bringToFront();
  await until('saved again', async () => (await saved(page)) !== null);
  assert.equal((await dump(page)).stores_on_disk.Lanternhall_01, true);
  assert.ok(!page.log.some((l) => /Maximum call stack|pageerror/.test(l)), page.log.join('\n'));
  await context.close();
});

// Storage that is full: the notice says so, and a tap where it lies reaches the game.
test('the notice of a save that failed takes no tap', async () => {
  const context = await run.browser.createBrowserContext();
  const page = await tab(context, { viewport: small });
  await page.evaluateOnNewDocument(() => {
    Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await open(page);
  await play(page, upTo('expect-clip StartGameMc/MainGameMc1/LeftBtn visible false'), { file: 'level1.txt' });
  const other = await context.newPage();
  await other.bringToFront();
  await sleep(500);
  await page.bringToFront();
  await until('the notice', async () => (await noticeUp(page)) !== null, 10000);
  const notice = await noticeUp(page);
  await shot(page, 'web-save-not-written.png');
  const centre = { x: notice.x + notice.width / 2, y: notice.y + notice.height / 2 };
  await page.evaluate(() => {
    window.pressesOnGame = 0;
    document.getElementById('stage').addEventListener('pointerdown', () => window.pressesOnGame++);
  });
  await page.touchscreen.tap(centre.x, centre.y);
  await sleep(300);
  assert.equal(await page.evaluate(() => window.pressesOnGame), 1, `a tap on the notice (${notice.text}) reaches the game`);
  await context.close();
});
