// The phone browser's hint with no network at all: once the page's offline copy is in place
// the server is stopped, a level is played one step in and the hint tapped; the walkthrough
// page opens from the copy at the player's next step (step 2), the step before it folded and
// marked done, the next one open with only its first part (where to look) to open.
// Run it with: bash tests/web/run.sh   (builds the page first)
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { dump, openOffline, root, serveAndLaunch, sleep, tap, toLevel, until } from './browser.mjs';

const run = serveAndLaunch();
const level = 'StartGameMc/MainGameMc1';

test('offline, the hint opens the walkthrough page at the next step', async () => {
  const { page, url } = await openOffline(run);
  await toLevel(page, 'L1');
  await until('the level intro page', async () => (await dump(page)).level?.label === 'PLAYPAGE', 20000);
  await sleep(3500);  // the curtain rises
  await tap(page, `${level}/Play_level`);
  await sleep(1200);
  // Step 1 of the page: the matches from the tin on the shelf.
  await tap(page, `${level}/Clip1/m3`);
  await sleep(1200);
  await tap(page, `${level}/Clip1/m3/m3_1/obj1_0`);
  await sleep(1800);

  const opening = run.browser.waitForTarget((t) => t.url().includes('walkthroughs/level1/index.html'), { timeout: 20000 });
  await tap(page, `${level}/HINT_BTN`);
  const target = await opening;
  const expected = new URL('walkthroughs/level1/index.html#step-2', url).href;
  assert.equal(target.url(), expected);
  assert.equal((await dump(page)).opened.at(-1), expected);

  const walkthrough = await target.page();
  await walkthrough.waitForFunction(() => document.readyState === 'complete' && !!document.getElementById('step-2'),
    { timeout: 20000 });
  const shown = await walkthrough.evaluate(() => {
    const step = (k) => document.getElementById(`step-${k}`);
    const parts = [...step(2).querySelectorAll('details.reveal')];
    return {
      firstDone: step(1).classList.contains('done'), firstOpen: step(1).open,
      nextOpen: step(2).open, nextMarked: step(2).classList.contains('next'),
      laterOpen: step(3).open, laterDone: step(3).classList.contains('done'),
      parts: parts.map((p) => ({ hidden: p.hidden, open: p.open })),
      scripts: [...document.scripts].map((s) => s.src),
    };
  });
  if (process.env.LH_WEB_PICTURE) {
    await walkthrough.evaluate(() => window.scrollTo(0, 0));
    await walkthrough.screenshot({ path: path.join(root, 'docs/pictures/hint-web-page.png') });
  }
  assert.deepEqual(shown.scripts, [''], 'one script, the page\'s own');
  assert.equal(shown.firstDone, true);
  assert.equal(shown.firstOpen, false);
  assert.equal(shown.nextOpen, true);
  assert.equal(shown.nextMarked, true);
  assert.equal(shown.laterOpen, false);
  assert.equal(shown.laterDone, false);
  assert.deepEqual(shown.parts, [{ hidden: false, open: false }, { hidden: true, open: false }, { hidden: true, open: false }],
    'only where to look, folded, until it is opened');
  // Opening the parts one by one shows the next each time (a toggle is told a moment later).
  for (const k of [1, 2]) {
    await walkthrough.click(`#step-2 details.reveal:nth-of-type(${k}) > summary`);
    await walkthrough.waitForFunction((i) => !document.querySelectorAll('#step-2 details.reveal')[i].hidden,
      { timeout: 5000 }, k);
  }
  await walkthrough.click('#step-2 details.reveal:nth-of-type(3) > summary');
  assert.ok(await walkthrough.evaluate(() => new Promise((r) => {
    const img = document.querySelector('#step-2 img');
    if (img.complete) r(img.naturalWidth > 0);
    else { img.onload = () => r(true); img.onerror = () => r(false); }
  })), 'the step\'s picture loads offline');
  assert.deepEqual(page.log.filter((l) => l.startsWith('pageerror')), []);
});
