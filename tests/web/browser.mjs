// Shared by the browser tests and the benchmark: serves the built page, starts headless
// Chromium with a landscape phone's screen, maps stage coordinates to the page, and reads and
// touches the game through its test hooks (window.lanternhall).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
// LH_WEB_SITE serves another built copy (a benchmark's before and after side by side).
export const site = process.env.LH_WEB_SITE ? path.resolve(process.env.LH_WEB_SITE) : path.join(root, 'build-web');

// A landscape phone: 800 by 400 CSS pixels at twice the density, touch first.
export const phone = {
  viewport: { width: 800, height: 400, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36',
};

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
    s.on('error', reject);
  });
}

// Serves build-web/ (or another built folder) on a free port of 127.0.0.1 with the page's own server (nginx, through
// scripts/web.sh --serve-only), its requests logged; requests() reads them ({path, query,
// status, bytes, encoding}), stop() ends the server and removes its log.
export async function serve(folder = site) {
  const port = await freePort();
  const logDir = fs.mkdtempSync(path.join(os.tmpdir(), 'lanternhall-web-test-'));
  const log = path.join(logDir, 'access.log');
  const server = spawn('bash', [path.join(root, 'scripts/web.sh'), '--serve-only'], {
    stdio: ['ignore', 'ignore', 'pipe'],
    env: { ...process.env, LH_WEB_PORT: String(port), LH_WEB_HOST: '127.0.0.1', LH_WEB_SITE: folder, LH_WEB_ACCESS_LOG: log },
  });
  let errors = '';
  server.stderr.on('data', (d) => { errors += d; });
  const url = `http://127.0.0.1:${port}/`;
  const stop = () => { server.kill(); fs.rmSync(logDir, { recursive: true, force: true }); };
  const requests = () => {
    let text = '';
    try { text = fs.readFileSync(log, 'utf8'); } catch { /* nothing asked for yet */ }
    return text.split('\n').filter(Boolean).map((line) => {
      const m = line.match(/^(\S+) (\d+) (\d+) "([^"]*)" "([^"]*)"/);
      const [p, q] = m[4].split('?');
      return { at: Number(m[1]), status: Number(m[2]), bytes: Number(m[3]), path: p, query: q || '', encoding: m[5] };
    });
  };
  for (let i = 0; i < 100; i++) {
    // Any answer will do (a file of no name, so that the page's own requests stay apart).
    try { await fetch(url + 'server-up'); return { url, stop, requests }; } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  stop();
  throw new Error('the web server did not start on ' + url + ': ' + errors);
}

export async function launch() {
  return puppeteer.launch({
    executablePath: process.env.LH_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--autoplay-policy=no-user-gesture-required', '--use-gl=swiftshader'],
  });
}

// The web server and the browser of a test file: started before its tests, gone after them.
export function serveAndLaunch() {
  const run = { server: null, browser: null };
  before(async () => {
    run.server = await serve();
    run.browser = await launch();
  });
  after(async () => {
    await run.browser?.close();
    run.server?.stop();
  });
  return run;
}

// A new page as the phone, its console kept (and errors of the page counted). The page's
// animation frames are counted as the browser runs them (window.animationFramesRun), apart
// from what the game says of itself.
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate(phone);
  await page.evaluateOnNewDocument(() => {
    const ask = window.requestAnimationFrame.bind(window);
    window.animationFramesRun = 0;
    window.requestAnimationFrame = (fn) => ask((t) => { window.animationFramesRun++; fn(t); });
  });
  page.log = [];
  page.on('console', (m) => page.log.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => page.log.push(`pageerror: ${e.message}`));
  return page;
}

// Opens the page with ?test and waits until the game has drawn its first frame.
export async function openGame(page, url) {
  // Generous limits: a machine busy with other builds can take its time over the first load.
  await page.goto(url + '?test', { waitUntil: 'load', timeout: 120000 });
  try {
    await page.waitForFunction(() => window.lanternhall && window.lanternhall.stats().paints > 0, { timeout: 120000 });
  } catch (e) {
    // What the page was doing, to tell a load that never ended from a game that never drew.
    const state = await page.evaluate(() => ({
      visibility: document.visibilityState, loading: !document.getElementById('loading').hidden,
      animationFramesRun: window.animationFramesRun, stats: window.lanternhall ? window.lanternhall.stats() : null,
    })).catch((err) => String(err));
    throw new Error(`the game drew no frame: ${JSON.stringify(state)}\n${page.log.join('\n')}`, { cause: e });
  }
}

// The first visit of a new phone page, until the page's offline copy is whole (the service
// worker active and in control, the walkthroughs fetched once the title is up); then the
// server is stopped, made sure gone, the browser's own cache left out, and the game opened
// again with no network at all, so that only the offline copy may answer. Gives the page and
// the address it was served on.
export async function openOffline(run) {
  const page = await phonePage(run.browser);
  await openGame(page, run.server.url);
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    return !!reg.active && reg.active.state === 'activated';
  }, { timeout: 60000 });
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 30000 });
  await page.waitForFunction(() => window.lanternhall.stats().offline === 'complete', { timeout: 60000 });

  const url = run.server.url;
  run.server.stop();
  run.server = null;
  await sleep(300);
  await assert.rejects(fetch(url), 'the server is really gone');
  await page.setCacheEnabled(false);
  await openGame(page, url);
  return { page, url };
}

// From the title, past its advert step (as in the walkthroughs) and the instructions, to the
// level select, and into the level by its button ('L1'), up to its intro page's screen.
export async function toLevel(page, button) {
  await untilScreen(page, 'a2');
  await sleep(4500);
  await tap(page, 'play_btn');
  await untilScreen(page, 'a3');
  await tap(page, 'next_btns');
  await untilScreen(page, 'a4');
  await tap(page, button);
  await untilScreen(page, 'a5');
}

// Stage coordinates to the page's CSS pixels, through the stage's place on the page.
export async function toPage(page, p) {
  const r = await page.evaluate(() => window.lanternhall.stageRect());
  return { x: r.x + (p.x * r.width) / 800, y: r.y + (p.y * r.height) / 480 };
}

// A point of the overlay (the adverts' units, laid over the whole page) to CSS pixels, counted
// from the page's left or, with fromRight, its right edge.
export async function overlayToPage(page, p, { fromRight = false } = {}) {
  const { unit, width } = await page.evaluate(() => ({ unit: window.lanternhall.overlayUnit(), width: window.innerWidth }));
  return { x: fromRight ? width - p.x * unit : p.x * unit, y: p.y * unit };
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The runner's dump of the game, and a clip by its path (where it is and what it shows).
export const dump = (page) => page.evaluate(() => window.lanternhall.dump());
export const clip = (page, p) => page.evaluate((q) => window.lanternhall.clip(q), p);

// Asks fn every tenth of a second until it says yes; fails after ms.
export async function until(what, fn, ms = 8000) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) if (await fn()) return;
  assert.fail(`timed out waiting for ${what}`);
}

export const untilScreen = (page, root, ms = 20000) =>
  until(`the screen ${root}`, async () => (await dump(page)).root === root, ms);

// A touch at the centre of the clip on the page.
export async function tap(page, clipPath) {
  const c = await clip(page, clipPath);
  assert.ok(c.centre, `${clipPath}: ${c.error || 'nothing to tap'}`);
  const p = await toPage(page, c.centre);
  await page.touchscreen.tap(p.x, p.y);
}

// From the title, through the instructions and the level select, to level n's intro page.
export async function toIntroPage(page, n = 1) {
  await tap(page, 'play_btn');
  await untilScreen(page, 'a3');
  await tap(page, 'next_btns');
  await untilScreen(page, 'a4');
  await tap(page, `L${n}`);
  await until('the intro page', async () => (await clip(page, `StartGameMc/MainGameMc${n}`)).label === 'PLAYPAGE');
}
