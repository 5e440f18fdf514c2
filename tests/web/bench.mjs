// How fast the page is at a landscape phone's size (800 by 400 CSS pixels, twice the density,
// so a canvas of 1600 by 800), all from one run:
//  * a first visit over a slow mobile link (tests/web/slow_link.mjs: 1.6 Mbit/s shared by every
//    connection, 150 ms round trip) with the page's processor slowed 4 times: the first
//    frame, the title playable, and the bytes over the link before the title and in all;
//  * the first frame after the page starts loading, served on this machine; the cost of a
//    whole frame of the title, a room view and a close-up; the frames of play as the page
//    draws them; and the processor time of the page's processes at rest, over 10 s of each
//    screen, beside the same browser showing a still canvas and one with a 64 by 64 square
//    drawn 15 times a second (the moving floor): the flames' screens as times the floor;
//  * with the processor slowed 6 times, the longest task of the page while screens come in,
//    a close-up opens, an item flies to the inventory and one is dragged.
// Run it with: bash scripts/web_bench.sh   (builds the page first; about five minutes)
// LH_BENCH_VISITS, LH_BENCH_FIRST_VISIT_ONLY, LH_BENCH_SLOW_PHONE_ONLY and LH_BENCH_FLAMES_ONLY
// run a part of it (see below).
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { clip, launch, openGame, phonePage, root, serve, site, sleep, tap, toPage, until } from './browser.mjs';
import { slowLink } from './slow_link.mjs';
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

// The site as a host with the adverts off serves it (the walkthroughs' taps reach the game).
const benchSite = fs.mkdtempSync(path.join(os.tmpdir(), 'lanternhall-bench-'));
fs.chmodSync(benchSite, 0o755);  // the server reads it as nobody
fs.cpSync(site, benchSite, { recursive: true });
fs.writeFileSync(path.join(benchSite, 'settings.conf'), 'ads = off\n');
const server = await serve(benchSite);
// Whatever ends the run, the server goes and the copy with it.
process.on('exit', () => { server.stop(); fs.rmSync(benchSite, { recursive: true, force: true }); });

// The page's long tasks (over 50 ms), kept from its start.
const watchLongTasks = () => {
  window.longTasks = [];
  try {
    new PerformanceObserver((list) => { for (const e of list.getEntries()) window.longTasks.push({ at: e.startTime, ms: e.duration }); })
      .observe({ type: 'longtask', buffered: true });
  } catch { /* no long task timing */ }
};

// A first visit, in a browser of its own with nothing kept, over the slow link at 4x.
async function firstVisit() {
  const link = await slowLink({ port: Number(new URL(server.url).port) });
  const fresh = await launch();
  try {
    const page = await phonePage(fresh);
    await page.evaluateOnNewDocument(watchLongTasks);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.goto(link.url + '?test', { waitUntil: 'domcontentloaded', timeout: 120000 });
    let seen = null;
    for (const end = Date.now() + 120000; !seen && Date.now() < end; await sleep(50)) {
      seen = await page.evaluate(() => {
        const l = window.lanternhall;
        if (!l || !window.Module || !Module.calledRun || !l.stats().paints) return null;
        return l.dump().root === 'a2' ? { title: performance.now(), first: l.stats().firstPaintMs } : null;
      });
      if (seen) seen.bytes = link.counts().down;
    }
    if (!seen) {
      const state = await page.evaluate(() => ({ stats: window.lanternhall && window.lanternhall.stats(), calledRun: window.Module && Module.calledRun,
                                                 loading: document.getElementById('loading-bytes').textContent }));
      throw new Error(`the title did not come in two minutes: ${JSON.stringify(state).slice(0, 400)}, ${link.counts().down} bytes down\n${page.log.join('\n')}`);
    }
    await tap(page, 'play_btn');
    await until('the instructions after a tap on Play', async () => (await page.evaluate(() => window.lanternhall.dump().root)) === 'a3', 20000);
    for (const end = Date.now() + 150000; ; await sleep(500)) {
      if ((await page.evaluate(() => window.lanternhall.stats().offline)) === 'complete') break;
      if (Date.now() > end) throw new Error(`the offline copy was not complete in 150 s: ${link.counts().down} bytes down\n${page.log.join('\n')}`);
    }
    const all = link.counts();
    const longest = Math.max(0, ...(await page.evaluate(() => window.longTasks.map((t) => t.ms))));
    console.log(`first visit (1.6 Mbit/s shared, 150 ms round trip, processor 4x slower): first frame ${seen.first.toFixed(0)} ms, ` +
                `title playable ${seen.title.toFixed(0)} ms after navigation; ${(seen.bytes / 1000).toFixed(0)} kB over the link before the title, ` +
                `${(all.down / 1000).toFixed(0)} kB in all with the offline copy (${all.connections} connections); longest task while loading ${longest.toFixed(0)} ms`);
    return seen;
  } finally {
    await fresh.close();
    link.close();
  }
}

const visits = [];
for (let i = 0; i < Number(process.env.LH_BENCH_VISITS || 1); i++) visits.push(await firstVisit());

// LH_BENCH_VISITS=N makes N first visits; LH_BENCH_FIRST_VISIT_ONLY=1 stops after them;
// LH_BENCH_SLOW_PHONE_ONLY=1 measures only the 6x part.
if (process.env.LH_BENCH_FIRST_VISIT_ONLY) { server.stop(); process.exit(0); }
if (process.env.LH_BENCH_SLOW_PHONE_ONLY) {
  const only = await launch();
  try { await slowPhone(only, readScript(path.join(root, 'tests/levels/walkthroughs/level1.txt'))); } finally { await only.close(); server.stop(); }
  process.exit(0);
}
const browser = await launch();
const profile = (browser.process()?.spawnargs || []).find((a) => a.startsWith('--user-data-dir=')) || '';
try { measuring: {
  const page = await phonePage(browser);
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
    return { renderer: r / wall, gpu: g / wall, tasks: t / wall };
  };
  const flames = {};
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
  // LH_BENCH_FLAMES_ONLY=N: N rounds of the moving floor beside the title, nothing else.
  for (let round = 0; round < Number(process.env.LH_BENCH_FLAMES_ONLY || 0); round++) {
    await page.goto(floor(true));
    const f = await idle('floor: a square of the canvas drawn 15 times a second');
    await openGame(page, server.url);
    await sleep(1000);
    const t = await idle('title');
    console.log(`flames, title: ${(t.renderer / f.renderer).toFixed(2)} times the moving floor`);
  }
  if (process.env.LH_BENCH_FLAMES_ONLY) break measuring;
  await page.goto(floor(false));
  await idle('floor: a still canvas');
  await page.goto(floor(true));
  const movingFloor = await idle('floor: a square of the canvas drawn 15 times a second');
  await openGame(page, server.url);

  const commands = readScript(path.join(root, 'tests/levels/walkthroughs/level1.txt'));
  const at = (text) => commands.findIndex((c) => c.text === text);
  const level = 'StartGameMc/MainGameMc1';
  await frames('title (its flames)', () => play(page, commands.slice(0, 1)));
  await cost('title');
  flames['title'] = await idle('title');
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
  flames['room view'] = await idle('room view');
  await frames('close-up opening', async () => { await play(page, commands.slice(at(`tap-clip ${level}/Clip1/m3`), at(`tap-clip ${level}/Clip1/m3`) + 1)); await sleep(1000); });
  await cost('close-up');
  flames['close-up'] = await idle('close-up');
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
  for (const [name, f] of Object.entries(flames)) {
    console.log(`flames, ${name}: ${(f.renderer / movingFloor.renderer).toFixed(2)} times the moving floor's renderer process ` +
                `(${(100 * f.renderer).toFixed(1)} % against ${(100 * movingFloor.renderer).toFixed(1)} %), ` +
                `${((f.renderer + f.gpu) / (movingFloor.renderer + movingFloor.gpu)).toFixed(2)} times with the GPU process`);
  }
  await slowPhone(browser, commands);
} } finally {
  await browser.close();
  server.stop();
}

// The processor slowed 6 times, as on a low-end phone: the longest task of the page in each
// part of level 1's start, and how closely a drag follows the finger.
async function slowPhone(browser, commands) {
  const context = await browser.createBrowserContext();
  try {
    const page = await phonePage(context);
    await page.evaluateOnNewDocument(watchLongTasks);
    await openGame(page, server.url);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
    const at = (text) => commands.findIndex((c) => c.text === text);
    const level = 'StartGameMc/MainGameMc1';
    // The long tasks (the browser's own measure, over 50 ms) and the page's own time in its
    // longest frame (the scheduler's step, the lists built and compared, the canvas drawn).
    const part = async (name, during) => {
      const from = await page.evaluate(() => performance.now());
      const n0 = await page.evaluate(() => { Module.lhPage.stats.longestInputMs = 0; return window.lanternhall.stats().frameMs.length; });
      const extra = (await during()) || '';
      const to = await page.evaluate(() => performance.now());
      const long = await page.evaluate((a, b) => window.longTasks.filter((t) => t.at >= a && t.at <= b), from, to);
      const tasks = long.map((t) => t.ms);
      const after = await page.evaluate(() => window.lanternhall.stats());
      const frameMs = after.frameMs.slice(n0);
      // What each long task held: the page's frame that began in it, if one did.
      const held = long.map((t) => {
        const k = after.frameAt.findIndex((at) => at >= t.at && at <= t.at + t.ms);
        return k < 0 ? `${t.ms.toFixed(0)} ms with no frame` : `${t.ms.toFixed(0)} ms with a frame of ${after.frameMs[k].toFixed(1)} ms (${(100 * after.frameShare[k]).toFixed(0)} % drawn)`;
      });
      console.log(`6x slower, ${name}: longest task ${tasks.length ? Math.max(...tasks).toFixed(0) + ' ms' : 'under 50 ms'}, ` +
                  `${tasks.length} over 50 ms; the page's longest frame ${Math.max(0, ...frameMs).toFixed(1)} ms (of ${frameMs.length}), ` +
                  `longest touch handled ${after.longestInputMs.toFixed(1)} ms${extra}${held.length ? ' [' + held.join('; ') + ']' : ''}`);
    };
    await play(page, commands.slice(0, 1));
    await part('screens coming in (title, instructions, level select, the game, the first room)', async () => {
      await play(page, commands.slice(1, at(`tap-clip ${level}/Clip1/m3`)));
      await sleep(1500);
    });
    await part('a close-up opening', async () => {
      await play(page, commands.slice(at(`tap-clip ${level}/Clip1/m3`), at(`tap-clip ${level}/Clip1/m3`) + 1));
      await sleep(1500);
    });
    await part('an item flying to the inventory', async () => {
      await play(page, commands.slice(at(`tap-clip ${level}/Clip1/m3`) + 1, at('expect level.OBJECTTAKE_ARR.1.1 1')));
      await sleep(800);
    });
    await part('the close-up closing', async () => {
      await play(page, commands.slice(at(`tap-clip ${level}/DownBtn`), at(`tap-clip ${level}/DownBtn`) + 1));
      await sleep(1500);
    });
    await part('an item dragged across the room', async () => {
      const c = await page.evaluate((p) => window.lanternhall.clip(p), `${level}/PAN_MC/CONT_MC/md1`);
      const from = await toPage(page, c.centre);
      const p0 = await page.evaluate(() => window.lanternhall.stats().paints);
      await page.touchscreen.touchStart(from.x, from.y);
      const start = Date.now();
      for (let k = 1; k <= 60; k++) { await page.touchscreen.touchMove(from.x - 4 * k, from.y - k + 20 * Math.sin(k / 6)); await sleep(16); }
      const seconds = (Date.now() - start) / 1000;
      const drawn = (await page.evaluate(() => window.lanternhall.stats().paints)) - p0;
      await page.touchscreen.touchEnd();
      await sleep(1000);
      return `; 60 moves in ${seconds.toFixed(1)} s, ${drawn} frames drawn while dragging (${(drawn / seconds).toFixed(0)} a second)`;
    });
  } finally {
    await context.close();
  }
}
