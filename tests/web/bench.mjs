// How fast the page is at a landscape phone's size (800 by 400 CSS pixels, twice the density,
// so a canvas of 1600 by 800): the first frame after the page starts loading; the cost of a
// whole frame of the title, a room view and a close-up (the draw list built, packed and drawn
// on the canvas, read back so the browser's own drawing is counted); the frames of play as
// the page draws them (the scheduler's step, the lists compared and only what changed drawn:
// performance.now() around each); and the processor time of the page's processes at rest,
// over 10 s of each screen, under the exit dialog and after 30 s without input, beside the
// same browser showing a page with nothing on it but a canvas (the floor).
// Run it with: bash scripts/web_bench.sh   (builds the page first; about four minutes)
import fs from 'node:fs';
import path from 'node:path';
import { clip, launch, openGame, phonePage, root, serve, sleep, tap, toPage, until } from './browser.mjs';
import { play, readScript } from './walkthrough.mjs';

// Processor seconds so far of the browser's processes of a type (renderer, gpu-process), found
// by their profile folder in /proc.
function processorSeconds(profile, type) {
  const tick = 100;  // USER_HZ on Linux
  let sum = 0;
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    let cmd;
    try { cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'); } catch { continue; }
    if (!cmd.includes(`--type=${type}`) || (profile && !cmd.includes(profile))) continue;
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      sum += (Number(f[11]) + Number(f[12])) / tick;
    } catch { /* gone */ }
  }
  return sum;
}

const quantile = (xs, q) => xs[Math.min(xs.length - 1, Math.floor(q * xs.length))];
function frameFigures(ms) {
  const s = [...ms].sort((a, b) => a - b);
  if (!s.length) return 'no frame drawn';
  return `${s.length} frames, p50 ${quantile(s, 0.5).toFixed(2)} / p99 ${quantile(s, 0.99).toFixed(2)} / max ${s[s.length - 1].toFixed(2)} ms`;
}

const server = await serve();
const browser = await launch();
const profile = (browser.process()?.spawnargs || []).find((a) => a.startsWith('--user-data-dir=')) || '';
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

  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  // The page's counts: frames drawn, and animation frames the browser ran for it.
  const counts = () => page.evaluate(() => ({ paints: window.lanternhall ? window.lanternhall.stats().paints : 0,
                                              animationFrames: window.animationFramesRun }));
  const idle = async (name) => {
    const r0 = processorSeconds(profile, 'renderer'), g0 = processorSeconds(profile, 'gpu-process');
    const t0 = await taskSeconds(), c0 = await counts();
    const start = Date.now();
    await sleep(10000);
    const wall = (Date.now() - start) / 1000;
    const r = processorSeconds(profile, 'renderer') - r0, g = processorSeconds(profile, 'gpu-process') - g0;
    const t = (await taskSeconds()) - t0, c = await counts();
    console.log(`idle, ${name}: renderer process ${(100 * r / wall).toFixed(1)} % of a core, GPU process ${(100 * g / wall).toFixed(1)} %, ` +
                `page tasks ${(100 * t / wall).toFixed(1)} %, ${c.paints - c0.paints} frames drawn and ` +
                `${c.animationFrames - c0.animationFrames} animation frames run in ${wall.toFixed(1)} s`);
  };
  const frames = async (name, during) => {
    const n0 = await page.evaluate(() => window.lanternhall.stats().frameMs.length);
    await during();
    const s = await page.evaluate(() => window.lanternhall.stats());
    const shares = s.frameShare.slice(n0);
    const share = shares.length ? shares.reduce((a, b) => a + b, 0) / shares.length : 0;
    console.log(`frames, ${name}: ${frameFigures(s.frameMs.slice(n0))}, ${(100 * share).toFixed(1)} % of the canvas drawn again on average`);
  };
  const cost = async (name) => {
    const ms = await page.evaluate(() => window.lanternhall.drawRepeatedly(200));
    console.log(`whole frame, ${name}: ${ms.toFixed(2)} ms (200 frames, read back)`);
  };

  // The floors: the same browser and phone showing a black canvas of the same size, still, and
  // with one square of it (64 by 64 pixels, about a flame's) drawn again 15 times a second, as
  // the paced flames are (a timeout, then an animation frame).
  const floor = (moving) => 'data:text/html,' + encodeURIComponent(
    '<body style="margin:0;background:#000"><canvas id="c" width="1600" height="800" style="width:800px;height:400px"></canvas>' +
    (moving ? '<script>const g = document.getElementById("c").getContext("2d", { alpha: false }); let n = 0;' +
              'const tick = () => requestAnimationFrame(() => { g.fillStyle = n++ % 2 ? "#c84" : "#a62"; g.fillRect(400, 300, 64, 64);' +
              ' setTimeout(tick, 66); }); tick();</script>' : '') + '</body>');
  await page.goto(floor(false));
  await idle('floor: a still canvas');
  await page.goto(floor(true));
  await idle('floor: a square of the canvas drawn 15 times a second');
  await openGame(page, server.url);

  const commands = readScript(path.join(root, 'tests/levels/walkthroughs/level1.txt'));
  const at = (text) => commands.findIndex((c) => c.text === text);
  const level = 'StartGameMc/MainGameMc1';
  await frames('title (its flames)', () => play(page, commands.slice(0, 1)));
  await cost('title');
  await idle('title');
  // The back key on the title brings up the exit dialog; the flames stand still under it.
  const dialogUp = async () => { const d = await clip(page, 'ext_level'); return d.visible && d.y === 0; };
  await page.keyboard.press('Escape');
  await until('the exit dialog', dialogUp);
  await sleep(1500);
  await idle('exit dialog over the title');
  await tap(page, 'ext_level/exNo');
  await until('the exit dialog to go', async () => !(await dialogUp()));
  await play(page, commands.slice(1, at('tap-clip L1')));
  await sleep(1500);
  await idle('level select');
  await play(page, commands.slice(at('tap-clip L1'), at(`tap-clip ${level}/Clip1/m3`)));
  await sleep(1500);
  await frames('room view at rest (its flames)', () => sleep(3000));
  await cost('room view');
  await idle('room view');
  await frames('close-up opening', async () => { await play(page, commands.slice(at(`tap-clip ${level}/Clip1/m3`), at(`tap-clip ${level}/Clip1/m3`) + 1)); await sleep(1000); });
  await cost('close-up');
  await idle('close-up');
  await frames('item flying to the inventory', async () => { await play(page, commands.slice(at(`tap-clip ${level}/Clip1/m3`) + 1, at('expect level.OBJECTTAKE_ARR.1.1 1'))); await sleep(300); });
  await play(page, commands.slice(at(`tap-clip ${level}/DownBtn`), at(`tap-clip ${level}/DownBtn`) + 1));
  await sleep(1500);
  await frames('an item dragged across the room', async () => {
    const c = await page.evaluate((p) => window.lanternhall.clip(p), `${level}/PAN_MC/CONT_MC/md1`);
    const from = await toPage(page, c.centre);
    await page.touchscreen.touchStart(from.x, from.y);
    for (let k = 1; k <= 60; k++) { await page.touchscreen.touchMove(from.x - 4 * k, from.y - k + 20 * Math.sin(k / 6)); await sleep(16); }
    await page.touchscreen.touchEnd();
    await sleep(1000);
  });
  await sleep(30000);
  await idle('room view after 30 s without input (the time counter ticks)');
} finally {
  await browser.close();
  server.stop();
}
