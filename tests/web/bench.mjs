// How fast the page is at a landscape phone's size (800 by 400 CSS pixels, twice the density):
// the first frame after the page starts loading, and the cost of drawing a frame of the
// title, a room view and a close-up (the game's draw list built, packed and drawn on the
// canvas, and the canvas read back so the browser's own drawing is counted too).
// Run it by hand after bash scripts/web.sh --build-only:  node tests/web/bench.mjs
import path from 'node:path';
import { launch, openGame, phonePage, root, serve, sleep } from './browser.mjs';
import { play, readScript } from './walkthrough.mjs';

const server = await serve();
const browser = await launch();
try {
  const page = await phonePage(browser);
  await page.setRequestInterception(true);
  page.on('request', (r) => (r.url().endsWith('/settings.conf')
    ? r.respond({ status: 200, contentType: 'text/plain', body: 'ads = off\n' }) : r.continue()));
  const firsts = [];
  for (let i = 0; i < 5; i++) {
    await openGame(page, server.url);
    firsts.push(await page.evaluate(() => window.lanternhall.stats().firstPaintMs));
  }
  firsts.sort((a, b) => a - b);
  console.log(`first frame: median ${firsts[2].toFixed(0)} ms after navigation (of ${firsts.map((f) => f.toFixed(0)).join(', ')})`);
  const cost = async (name) => {
    const ms = await page.evaluate(() => window.lanternhall.drawRepeatedly(200));
    console.log(`frame cost, ${name}: ${ms.toFixed(2)} ms (200 frames)`);
  };
  const commands = readScript(path.join(root, 'tests/levels/walkthroughs/level1.txt'));
  const stopAt = (text) => commands.findIndex((c) => c.text === text) + 1;
  await play(page, commands.slice(0, 1));
  await cost('title');
  await play(page, commands.slice(1, stopAt('expect-clip StartGameMc/MainGameMc1/LeftBtn visible false')));
  await cost('room view');
  await play(page, commands.slice(stopAt('expect-clip StartGameMc/MainGameMc1/LeftBtn visible false'),
                                  stopAt('tap-clip StartGameMc/MainGameMc1/Clip1/m3')));
  await sleep(600);
  await cost('close-up');
} finally {
  await browser.close();
  server.stop();
}
