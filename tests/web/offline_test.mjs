// After its first visit the page plays with no network at all: the web server is stopped
// and the page is opened again from the service worker's copy, the game drawn, a level
// entered, and the level's walkthrough page (what the hint button opens) read.
// Run it with: bash tests/web/run.sh   (builds the page first)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, openGame, phonePage, serve, sleep, toPage } from './browser.mjs';

let server, browser;

before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

async function tapClip(page, path) {
  const centre = await page.evaluate((p) => window.lanternhall.clipCenter(p), path);
  assert.ok(centre, `${path} is on the stage`);
  const at = await toPage(page, centre);
  await page.touchscreen.tap(at.x, at.y);
}

async function waitForRoot(page, label, timeout = 20000) {
  await page.waitForFunction((l) => window.lanternhall.dump().root === l, { timeout }, label);
}

test('with the server gone, the page opens from its offline copy and the game plays', async () => {
  const page = await phonePage(browser);
  await openGame(page, server.url);
  // The first visit installs the copy; the page is taken over once it is complete.
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    return !!reg.active && reg.active.state === 'activated';
  }, { timeout: 60000 });
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 30000 });

  // No network at all: nothing answers on the server's address any more.
  const url = server.url;
  server.stop();
  server = null;
  await sleep(300);
  await assert.rejects(fetch(url), 'the server is really gone');

  // The browser's own cache is left out: only the offline copy may answer.
  await page.setCacheEnabled(false);
  await openGame(page, url);
  assert.equal(await page.evaluate(() => window.lanternhall.dump().ended), false);
  await waitForRoot(page, 'a2');  // the title, after the loader
  await sleep(4500);              // the title's advert step is over, as in the walkthroughs
  await tapClip(page, 'play_btn');
  await waitForRoot(page, 'a3');
  await tapClip(page, 'next_btns');
  await waitForRoot(page, 'a4');
  await tapClip(page, 'L1');
  await waitForRoot(page, 'a5');

  // The walkthrough page and its pictures come from the copy too.
  const walkthrough = await browser.newPage();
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
