// After its first visit the page plays with no network at all: the web server is stopped
// and the page is opened again from the service worker's copy, the game drawn, a level
// entered, and the level's walkthrough page (what the hint button opens) read.
// Run it with: bash tests/web/run.sh   (builds the page first)
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openOffline, serveAndLaunch, toLevel } from './browser.mjs';

const run = serveAndLaunch();

test('with the server gone, the page opens from its offline copy and the game plays', async () => {
  const { page, url } = await openOffline(run);
  assert.equal(await page.evaluate(() => window.lanternhall.dump().ended), false);
  await toLevel(page, 'L1');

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
