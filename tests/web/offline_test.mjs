// After its first visit the page plays with no network at all: the web server is stopped
// and the page is opened again from the service worker's copy, the game drawn, a level
// entered, and the level's walkthrough page (what the hint button opens) read.
// Run it with: bash tests/web/run.sh   (builds the page first)
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openGame, phonePage, serveAndLaunch, sleep, tap, untilScreen } from './browser.mjs';

const run = serveAndLaunch();

test('with the server gone, the page opens from its offline copy and the game plays', async () => {
  const page = await phonePage(run.browser);
  await openGame(page, run.server.url);
  // The first visit installs the copy of the game; the page is taken over once it is complete.
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    return !!reg.active && reg.active.state === 'activated';
  }, { timeout: 60000 });
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 30000 });
  // The walkthroughs are fetched once the title is up; the copy is whole when the worker says so.
  await page.waitForFunction(() => window.lanternhall.stats().offline === 'complete', { timeout: 60000 });

  // No network at all: nothing answers on the server's address any more.
  const url = run.server.url;
  run.server.stop();
  run.server = null;
  await sleep(300);
  await assert.rejects(fetch(url), 'the server is really gone');

  // The browser's own cache is left out: only the offline copy may answer.
  await page.setCacheEnabled(false);
  await openGame(page, url);
  assert.equal(await page.evaluate(() => window.lanternhall.dump().ended), false);
  await untilScreen(page, 'a2');  // the title, after the loader
  await sleep(4500);              // the title's advert step is over, as in the walkthroughs
  await tap(page, 'play_btn');
  await untilScreen(page, 'a3');
  await tap(page, 'next_btns');
  await untilScreen(page, 'a4');
  await tap(page, 'L1');
  await untilScreen(page, 'a5');

  // The walkthrough page and its pictures come from the copy too.
  const walkthrough = await run.browser.newPage();
  await walkthrough.setCacheEnabled(false);
  const response = await walkthrough.goto(new URL('walkthroughs/level1/index.html', url).href, { waitUntil: 'load' });
  assert.ok(response && response.ok(), 'the walkthrough page is served offline');
  // The pictures sit in closed sections and load lazily: each is asked for as the page would.
  const pictures = await walkthrough.evaluate(() => Promise.all([...document.images].map(async (img) => {
    try {
      const r = await fetch(img.src);
      return { src: img.src, ok: r.ok && (await r.blob()).size > 0 };
    } catch {
      return { src: img.src, ok: false };
    }
  })));
  assert.ok(pictures.length > 0, 'the walkthrough page shows its steps');
  assert.deepEqual(pictures.filter((p) => !p.ok), [], 'every step picture loads offline');
  assert.deepEqual(page.log.filter((l) => l.startsWith('pageerror')), []);
});
