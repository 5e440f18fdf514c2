// The clue journal in a headless browser as on a landscape phone: level 1's journal, played
// by touch to its sixth entry, is the same after the level is left, the page reloaded and the
// game continued; a new game empties it, and a saved game from before the journal continues
// with an empty one. Then each level's journal at its end on an 844 by 390 phone, from a saved
// game its walkthrough leaves at the exit door (played by the headless runner).
// Run it with: bash tests/web/run.sh   (builds the page first)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { clip, dump, openGame, phonePage, root, serveAndLaunch, sleep, tap, until, untilScreen } from './browser.mjs';
import { play, readScript } from './walkthrough.mjs';

const walkthroughs = path.join(root, 'tests/levels/walkthroughs');
const browserPictures = path.resolve(root, process.env.LH_WEB_PICTURES || 'build-web/test-pictures');
fs.mkdirSync(browserPictures, { recursive: true });
const run = serveAndLaunch();

// A phone with adverts off and, where given, saved games put in its storage before the page loads.
async function phone({ stores = {}, viewport } = {}) {
  const context = await run.browser.createBrowserContext();
  const page = await phonePage(context);
  if (viewport) await page.setViewport(viewport);
  await page.evaluateOnNewDocument((s) => {
    for (const [name, value] of Object.entries(s))
      if (localStorage.getItem(name) === null) localStorage.setItem(name, value);
  }, stores);
  await page.setRequestInterception(true);
  page.on('request', (r) => (r.url().endsWith('/settings.conf')
    ? r.respond({ status: 200, contentType: 'text/plain', body: 'ads = off\n' }) : r.continue()));
  await openGame(page, run.server.url);
  return { page, context };
}

const stored = (page, n) => page.evaluate((k) => JSON.parse(localStorage.getItem(k)), `lanternhall/Lanternhall_0${n}`);
const journal = async (page) => (await dump(page)).level.journal;

// From the title to level n's intro page (levels 2 and 3 unlocked on the way), its curtain gone.
async function toIntroPage(page, n) {
  await untilScreen(page, 'a2');
  await sleep(1000);
  await tap(page, 'play_btn');
  await untilScreen(page, 'a3');
  await tap(page, 'next_btns');
  await untilScreen(page, 'a4');
  if (n > 1) {
    // Locked on a new start of the game until its short video has been watched.
    await tap(page, `L${n}`);
    await sleep(500);
    await tap(page, 'level_ad/levelYes');
    await until(`room ${n} open`, async () => (await clip(page, `L${n}`)).frame === 1, 8000);
  }
  await tap(page, `L${n}`);
  await until('the intro page', async () => (await clip(page, `StartGameMc/MainGameMc${n}`)).label === 'PLAYPAGE');
  await sleep(3000);
}

async function leaveByHome(page, n) {
  await tap(page, `StartGameMc/MainGameMc${n}/HOME_BTN`);
  await sleep(300);
  await tap(page, `StartGameMc/MainGameMc${n}/HomeMc/hmeYesBtn`);
  await untilScreen(page, 'a4');
}

async function continueLevel(page, n) {
  const level = `StartGameMc/MainGameMc${n}`;
  assert.equal((await clip(page, `${level}/LOADBTN`)).frame, 2, 'continue is offered');
  await tap(page, `${level}/LOADBTN`);
  await until('a room view', async () => /^a[123]$/.test((await clip(page, level)).label));
  await sleep(1000);
}

test('the journal is kept over a reload and a continue, a new game empties it, an old save has none', async () => {
  const { page, context } = await phone();
  const level = 'StartGameMc/MainGameMc1';
  const commands = readScript(path.join(walkthroughs, 'level1.txt'));
  for (const c of commands) {
    await play(page, [c], { file: 'level1.txt' });
    if (c.words[0] === 'wait' && (await dump(page)).level?.journal?.length >= 6 && (await dump(page)).input) break;
  }
  const before = await journal(page);
  assert.ok(before.length >= 6, `the journal holds ${JSON.stringify(before)}`);
  await leaveByHome(page, 1);
  const saved = await stored(page, 1);
  assert.equal(saved.version, 2);
  assert.deepEqual(saved.journal.map((e) => `${e.view}:${e.state}`), before);

  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.lanternhall && window.lanternhall.stats().paints > 0);
  await toIntroPage(page, 1);
  await continueLevel(page, 1);
  assert.deepEqual(await journal(page), before, 'continued, the journal is the one saved');
  // Its book opens it over the room, and its close button shuts it.
  await tap(page, `${level}/JOURNAL_BTN`);
  await until('the journal up', async () => (await dump(page)).level.journal_up === true);
  await tap(page, `${level}/JOURNAL_MC/jeClose`);
  await until('the journal closed', async () => (await dump(page)).level.journal_up === false);
  await leaveByHome(page, 1);
  assert.deepEqual((await stored(page, 1)).journal, saved.journal, 'saved again, the same entries and pictures');

  // A saved game from before the journal: no key, version 1.
  await page.evaluate(() => {
    const s = JSON.parse(localStorage.getItem('lanternhall/Lanternhall_01'));
    delete s.journal;
    s.version = 1;
    localStorage.setItem('lanternhall/Lanternhall_01', JSON.stringify(s));
  });
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.lanternhall && window.lanternhall.stats().paints > 0);
  await toIntroPage(page, 1);
  await continueLevel(page, 1);
  // Continued with the close-up it was left in open, it writes that close-up as it rests, and nothing else.
  const top = (await dump(page)).level.GME_TOPCOUNT;
  const fresh = await journal(page);
  assert.ok(fresh.length <= 1 && fresh.every((k) => k.startsWith(`m${top}:`)),
            `a game saved before the journal continues with none of its own: ${JSON.stringify(fresh)}`);
  assert.equal((await dump(page)).level.HIT_ID_ARR[2], 1, 'and the rest of it as it was');

  // A new game over a saved one empties the journal.
  await leaveByHome(page, 1);
  await tap(page, 'L1');
  await until('the intro page', async () => (await clip(page, level)).label === 'PLAYPAGE');
  await sleep(3000);
  await tap(page, `${level}/Play_level`);
  await until('room 1', async () => (await clip(page, level)).label === 'a1');
  assert.deepEqual(await journal(page), []);
  assert.ok(!page.log.some((l) => l.startsWith('pageerror')), page.log.join('\n'));
  await context.close();
});

// The saved game a level's walkthrough leaves just before its exit door, left by the home dialog.
function savedAtTheDoor(n, lastLine) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'lanternhall-journal-'));
  try {
    const lines = fs.readFileSync(path.join(walkthroughs, `level${n}.txt`), 'utf8').split('\n').slice(0, lastLine);
    const level = `StartGameMc/MainGameMc${n}`;
    lines.push(`tap-clip ${level}/HOME_BTN`, 'wait 500', `tap-clip ${level}/HomeMc/hmeYesBtn`, 'wait 3000');
    fs.writeFileSync(path.join(work, 'save.txt'), lines.join('\n') + '\n');
    execFileSync(path.join(root, 'build/app/lanternhall-headless'),
                 ['--headless', '--data-dir', path.join(work, 'data'), '--script', path.join(work, 'save.txt')], { stdio: 'ignore' });
    return fs.readFileSync(path.join(work, 'data', `Lanternhall_0${n}.json`), 'utf8');
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

for (const [n, lastLine] of [[1, 393], [2, 521], [3, 389]]) {
  test(`level ${n}'s journal at its end on an 844 by 390 phone`, async () => {
    const store = savedAtTheDoor(n, lastLine);
    const { page, context } = await phone({
      stores: { [`lanternhall/Lanternhall_0${n}`]: store },
      viewport: { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
    });
    await toIntroPage(page, n);
    await continueLevel(page, n);
    const level = `StartGameMc/MainGameMc${n}`;
    assert.deepEqual(await journal(page), JSON.parse(store).journal.map((e) => `${e.view}:${e.state}`));
    await tap(page, `${level}/JOURNAL_BTN`);
    await until('the journal up', async () => (await dump(page)).level.journal_up === true);
    await sleep(500);
    await page.screenshot({ path: path.join(browserPictures, `web-level${n}-journal.png`) });
    await tap(page, `${level}/JOURNAL_MC/je1`);
    await until('the newest entry shown', async () => (await clip(page, `${level}/JOURNAL_MC/jeBig`)).visible === true);
    await sleep(500);
    await page.screenshot({ path: path.join(browserPictures, `web-level${n}-journal-entry.png`) });
    // The back key (the history's back) closes the entry, then the journal.
    await page.goBack();
    await until('the entry closed', async () => (await clip(page, `${level}/JOURNAL_MC/jeBig`)).visible === false);
    assert.equal((await dump(page)).level.journal_up, true);
    await page.goBack();
    await until('the journal closed', async () => (await dump(page)).level.journal_up === false);
    assert.ok(!page.log.some((l) => l.startsWith('pageerror')), page.log.join('\n'));
    await context.close();
  });
}
