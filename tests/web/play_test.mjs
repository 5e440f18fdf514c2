// The game in a headless browser as on a landscape phone (touch, twice the pixel density):
// level 1 from the title to the complete page through touch alone, the frames drawn from
// only what changed the same as whole ones and none at all while nothing moves, a game left mid-level
// offered to continue after a reload, the offline pop-up, the save when the page goes to
// the background, and the history's back as the back key up to "Thanks for playing".
// Run it with: bash tests/web/run.sh   (builds the page first)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { clip, dump, openGame, overlayToPage, phonePage, root, serveAndLaunch, sleep, tap, toPage, until, untilScreen } from './browser.mjs';
import { play, readScript } from './walkthrough.mjs';

const walkthroughs = path.join(root, 'tests/levels/walkthroughs');
const pictures = path.join(root, 'docs/pictures');
// The browser's own pictures go beside the build; LH_WEB_PICTURES=docs/pictures takes them
// again for the README.
const browserPictures = path.resolve(root, process.env.LH_WEB_PICTURES || 'build-web/test-pictures');
fs.mkdirSync(browserPictures, { recursive: true });
const level = 'StartGameMc/MainGameMc1';
const run = serveAndLaunch();

// A fresh phone with empty storage. The settings file served beside the page turns the
// simulated adverts on where asked for, and off otherwise, so that the walkthrough's taps
// reach the game.
async function freshPhone({ adverts = false } = {}) {
  const context = await run.browser.createBrowserContext();
  const page = await phonePage(context);
  const settings = adverts ? 'ads = simulated\n' : 'ads = off\n';
  await page.setRequestInterception(true);
  page.on('request', (r) => (r.url().endsWith('/settings.conf')
    ? r.respond({ status: 200, contentType: 'text/plain', body: settings }) : r.continue()));
  await openGame(page, run.server.url);
  return { page, context };
}

// Closes a full-screen advert with its close button (44 units square, 16 in from the top right
// corner of the page) once its countdown has run out.
async function closeAdvert(page) {
  await until('the advert to be closable', async () => (await dump(page)).ads.seconds_left === 0, 15000);
  const p = await overlayToPage(page, { x: 38, y: 38 }, { fromRight: true });
  await page.touchscreen.tap(p.x, p.y);
  await until('the advert to go', async () => (await dump(page)).ads.full_screen === 'none');
}

const saved = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('lanternhall/Lanternhall_01')));

// The stage as the phone shows it, brought to the desktop pictures' 800 by 480, and how far
// it is from the desktop's picture of the same screen (ImageMagick's normalised RMSE).
async function picture(page, name, desktopPicture) {
  const r = await page.evaluate(() => window.lanternhall.stageRect());
  const file = path.join(browserPictures, `web-${name}.png`);
  await page.screenshot({ path: file, clip: { x: r.x, y: r.y, width: r.width, height: r.height } });
  const small = file + '.800.png';
  execFileSync('convert', [file, '-resize', '800x480!', small]);
  let out = '';
  try {
    out = execFileSync('compare', ['-metric', 'RMSE', small, path.join(pictures, desktopPicture), 'null:'],
                       { stdio: ['ignore', 'pipe', 'pipe'] }).toString();
  } catch (e) {
    out = e.stderr.toString();  // compare exits 1 when the pictures differ at all
  } finally {
    fs.rmSync(small, { force: true });
  }
  const distance = Number((out.match(/\(([\d.e-]+)\)/) || [])[1]);
  assert.ok(Number.isFinite(distance), `compare gave: ${out}`);
  return distance;
}

// The canvas as the changed rectangles left it against the same frame drawn whole. Drawn
// either way, each pixel is painted by the same items in the same order; the canvas's
// antialiasing and shadow blurs may round a channel by one or two.
async function sameAsWhole(page, where) {
  const c = await page.evaluate(() => window.lanternhall.compareWithWhole(3));
  console.log(`${where}: ${c.framesOfChanges} frames of changes, ${c.differ} of ${c.pixels} pixels off, by at most ${c.most}`);
  assert.ok(c.differ <= c.pixels / 10000, `${where}: ${c.differ} pixels differ from a whole frame (by up to ${c.most})`);
  return c;
}

test('level 1 plays from the title to the complete page through touch alone', async () => {
  const { page, context } = await freshPhone();
  const distances = {};
  const kept = [];
  const shots = {
    'wait 4000': ['title', 'title.png'],
    [`expect-clip ${level}/LeftBtn visible false`]: ['room', 'level1-room1.png'],
    [`expect-clip ${level}/Clip2/m10/m10_1 label "a4"`]: ['close-up', 'level1-tray.png'],
  };
  const commands = readScript(path.join(walkthroughs, 'level1.txt'));
  await play(page, commands, {
    file: 'level1.txt',
    after: async (c) => {
      const shot = shots[c.text];
      if (shot && !(shot[0] in distances)) {
        distances[shot[0]] = await picture(page, shot[0], shot[1]);
        kept.push((await sameAsWhole(page, shot[0])).framesOfChanges);
      }
    },
  });
  // The screens compared were made of frames of changes, not whole frames only.
  assert.ok(kept.some((n) => n > 0), `frames of changes before the pictures: ${kept}`);
  const state = await dump(page);
  assert.equal(state.ads.banners, 0, 'ads = off in the settings file shows no advert');
  assert.equal(state.storage, true);
  assert.ok(!page.log.some((l) => l.startsWith('pageerror')), page.log.join('\n'));
  // Same art, same layout: close to the desktop's pictures (the counters and the title's
  // flickering lanterns differ a little, and the desktop's tray shows its block moved on and
  // glowing; the title 16 pixels to the side is 0.13 away, at nine tenths its size 0.17).
  console.log('distance from the desktop pictures:', JSON.stringify(distances));
  const limits = { title: 0.06, room: 0.06, 'close-up': 0.11 };
  for (const [name, d] of Object.entries(distances)) assert.ok(d < limits[name], `${name} differs from the desktop's picture: ${d}`);
  await context.close();
});

// The level select, where nothing moves, runs no animation frame at all until a touch wakes
// it, and the game's clock has kept real time over the rest; the room view, where the flames
// play, draws only small parts of the canvas, and after a while of them (and an item taken
// and flown to the inventory) the canvas is the picture a whole frame makes.
test('a page at rest runs no frame until touched, and a moving one draws only the rectangles that change', async () => {
  const { page, context } = await freshPhone();
  const commands = readScript(path.join(walkthroughs, 'level1.txt'));
  const at = (text) => commands.findIndex((c) => c.text === text);
  await play(page, commands.slice(0, at('tap-clip L1')), { file: 'level1.txt' });
  // A touch on the level select's sky, where nothing answers; after it, how far the game's
  // clock stands from the page's (the touch brings the clock up to the page's time).
  const corner = await toPage(page, { x: 6, y: 6 });
  const touchAndRead = async () => {
    await page.touchscreen.tap(corner.x, corner.y);
    return page.evaluate(() => ({ clock: window.lanternhall.dump().time - performance.now(), frames: window.animationFramesRun,
                                  paints: window.lanternhall.stats().paints }));
  };
  await sleep(2000);
  const first = await touchAndRead();
  await sleep(1000);
  const resting = await page.evaluate(() => ({ frames: window.animationFramesRun, paints: window.lanternhall.stats().paints }));
  await sleep(4000);
  const rested = await page.evaluate(() => ({ frames: window.animationFramesRun, paints: window.lanternhall.stats().paints }));
  assert.equal(rested.frames - resting.frames, 0, 'animation frames run in 4 s on the level select at rest');
  assert.equal(rested.paints, resting.paints, 'frames drawn on the level select at rest');
  const woken = await touchAndRead();
  await until('an animation frame after the touch', async () => (await page.evaluate(() => window.animationFramesRun)) > rested.frames, 2000);
  assert.ok(Math.abs(woken.clock - first.clock) < 50,
            `the game's clock against the page's moved by ${(woken.clock - first.clock).toFixed(1)} ms over 5 s, most of them at rest`);
  assert.equal((await dump(page)).root, 'a4', 'still on the level select');

  await play(page, commands.slice(at('tap-clip L1'), at('tap-clip StartGameMc/MainGameMc1/Clip1/m3')), { file: 'level1.txt' });
  await sleep(1500);
  const before = await page.evaluate(() => window.lanternhall.stats());
  await sleep(3000);
  const after = await page.evaluate(() => window.lanternhall.stats());
  const drawn = after.paints - before.paints;
  assert.ok(drawn > 0, 'the room view\'s flames are drawn');
  assert.equal(after.partialPaints - before.partialPaints, drawn, 'every frame of the flames draws only its changes');
  const shares = after.frameShare.slice(-drawn);
  assert.ok(Math.max(...shares) < 0.2, `share of the canvas drawn again per frame: ${shares.map((s) => s.toFixed(3))}`);
  await sameAsWhole(page, 'room view');

  await play(page, commands.slice(at('tap-clip StartGameMc/MainGameMc1/Clip1/m3'), at('expect level.OBJECTTAKE_ARR.1.1 1')),
             { file: 'level1.txt' });
  await sameAsWhole(page, 'the matches in the inventory, the tin\'s close-up open');
  assert.ok(!page.log.some((l) => l.startsWith('pageerror')), page.log.join('\n'));
  await context.close();
});

// Up to the matches in the inventory: the start of the desktop walkthrough.
async function toMidLevel(page) {
  const commands = readScript(path.join(walkthroughs, 'level1.txt'));
  const upTo = commands.findIndex((c) => c.text === 'expect level.OBJECTTAKE_ARR.1.1 1');
  await play(page, commands.slice(0, upTo + 1), { file: 'level1.txt' });
}

async function backToRoom1(page) {
  const at = (root) => untilScreen(page, root, 8000);
  await at('a2');
  await sleep(1000);
  await tap(page, 'play_btn');
  await at('a3');
  await tap(page, 'next_btns');
  await at('a4');
  await tap(page, 'L1');
  await until('the intro page of room 1', async () => (await clip(page, level)).label === 'PLAYPAGE');
  await sleep(3000);  // the intro page takes input once its curtain has gone, as in the walkthroughs
}

test('a game left mid-level is offered to continue after a reload, and goes on where it was', async () => {
  const { page, context } = await freshPhone();
  await toMidLevel(page);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.lanternhall && window.lanternhall.stats().paints > 0);
  await backToRoom1(page);
  assert.equal((await clip(page, `${level}/LOADBTN`)).frame, 2, 'continue is offered');
  await tap(page, `${level}/LOADBTN`);
  await until('room 1 again', async () => (await clip(page, level)).label === 'a1');
  const state = await dump(page);
  assert.equal(state.level.OBJECTTAKE_ARR[1][1], 1, 'the matches are still taken');
  await sleep(1000);
  const matches = await clip(page, `${level}/PAN_MC/CONT_MC/md1`);
  assert.deepEqual([matches.visible, matches.y], [true, 96], `the matches in the inventory: ${JSON.stringify(matches)}`);
  await context.close();
});

test('offline mid-level brings up the pop-up; online again takes it away', async () => {
  const { page, context } = await freshPhone();
  await toMidLevel(page);
  assert.equal((await clip(page, `${level}/popUp`)).visible, false);
  await page.setOfflineMode(true);
  await until('the offline pop-up', async () => (await clip(page, `${level}/popUp`)).visible === true);
  assert.equal(await page.evaluate(() => navigator.onLine), false);
  await page.setOfflineMode(false);
  await until('the pop-up to go', async () => (await clip(page, `${level}/popUp`)).visible === false);
  await context.close();
});

test('the page sent to the background saves the level and stops it; back in front it goes on', async () => {
  const { page, context } = await freshPhone();
  await toMidLevel(page);
  assert.equal(await saved(page), null, 'nothing saved yet');
  const other = await context.newPage();
  await other.bringToFront();
  await until('the page to be hidden', () => page.evaluate(() => document.visibilityState === 'hidden'));
  const store = await saved(page);
  assert.ok(store, 'the level saved when the page was hidden');
  assert.equal(store.OBJECTTAKE_ARR[1][1], 1, 'with the matches taken');
  assert.equal((await dump(page)).shell.GAME_DEACTIVE, true);
  await page.bringToFront();
  await until('the game to come back', async () => (await dump(page)).shell.GAME_DEACTIVE === false);
  await context.close();
});

// The banner keeps its strip at the bottom of the page free of the stage: the stage, its
// shape kept, sits centred above it, and the close-up's back button at the bottom of the
// stage, which the banner would cover on a stage filling the page, answers a tap at its centre.
test('with the banner up the stage sits above it and the close-up\'s back button answers', async () => {
  const { page, context } = await freshPhone({ adverts: true });
  await until('the advert after the loader', async () => (await dump(page)).ads.full_screen !== 'none', 15000);
  await closeAdvert(page);
  await toMidLevel(page);  // ends in the tin's close-up
  await until('the banner up', async () => (await dump(page)).ads.banners === 1);
  assert.equal((await dump(page)).level.GME_TOPCOUNT, 3, 'the tin\'s close-up is open');
  const { r, unit, w, h, px } = await page.evaluate(() => ({
    r: window.lanternhall.stageRect(), unit: window.lanternhall.overlayUnit(),
    w: window.innerWidth, h: window.innerHeight, px: 1 / window.devicePixelRatio,
  }));
  const bannerTop = h - 50 * unit;
  const msg = JSON.stringify({ r, unit, w, h });
  assert.ok(Math.abs(r.width / r.height - 800 / 480) < 0.01, `the stage's shape: ${msg}`);
  assert.ok(r.y >= 0 && r.y + r.height <= bannerTop + px, `the stage above the banner: ${msg}`);
  assert.ok(Math.abs(r.y + r.height - bannerTop) <= px || Math.abs(r.width - w) <= px, `as large as fits: ${msg}`);
  assert.ok(Math.abs(r.x - (w - r.x - r.width)) <= px, `centred across: ${msg}`);
  await tap(page, `${level}/DownBtn`);
  await until('the close-up closed by its back button', async () => (await dump(page)).level.GME_TOPCOUNT === 0);
  assert.equal((await dump(page)).ads.banners, 1, 'the banner stays up');
  await context.close();
});

// With the adverts on, as a player has them: back during play shows an advert first, then
// the exit dialog (without adverts the game shows none, and no dialog either).
test('history back is the back key: the exit dialog, "no" plays on, "yes" ends with thanks', async () => {
  const { page, context } = await freshPhone({ adverts: true });
  await until('the advert after the loader', async () => (await dump(page)).ads.full_screen !== 'none', 15000);
  await closeAdvert(page);
  await toMidLevel(page);
  const dialogUp = async () => { const d = await clip(page, 'ext_level'); return d.visible && d.y === 0; };
  const back = async () => {
    await page.goBack();
    await until('the exit dialog', async () => {
      if ((await dump(page)).ads.full_screen !== 'none') await closeAdvert(page);
      return dialogUp();
    }, 20000);
  };
  await back();
  assert.equal(await page.evaluate(() => history.state && history.state.lanternhall), 'game', 'back is caught again');
  await tap(page, 'ext_level/exNo');
  await until('the exit dialog to go', async () => !(await dialogUp()));
  assert.equal((await dump(page)).ended, false);
  await back();
  await tap(page, 'ext_level/exYes');
  await until('the thanks screen', () => page.evaluate(() => !document.getElementById('thanks').hidden));
  const state = await dump(page);
  assert.equal(state.ended, true);
  assert.equal((await saved(page)).OBJECTTAKE_ARR[1][1], 1, 'the level was saved on the way out');
  // Nothing is left running: no frame is drawn and a touch reaches nothing.
  const paints = (await page.evaluate(() => window.lanternhall.stats())).paints;
  await page.touchscreen.tap(400, 200);
  await sleep(500);
  const stats = await page.evaluate(() => window.lanternhall.stats());
  assert.equal(stats.paints, paints);
  assert.equal(stats.finished, true);
  assert.equal(await page.evaluate(() => document.getElementById('stage').hidden), true);
  assert.equal((await dump(page)).time, state.time, 'the game clock stands still');
  await context.close();
});
