// Plays a walkthrough script of the headless runner (tests/levels/walkthroughs) in the page,
// through touch only: every tap, press, drag and release is a touch at the clip's centre on
// the page, found with clipCenter() and placed through stageRect(); waits are real time;
// checks read the page's dump() and clip(), as the runner reads its own.
import fs from 'node:fs';
import { sleep, toPage } from './browser.mjs';

export function readScript(file) {
  return fs.readFileSync(file, 'utf8').split('\n').map((text, i) => ({ line: i + 1, text: text.trim() }))
    .filter((c) => c.text && !c.text.startsWith('#'))
    .map((c) => ({ ...c, words: c.text.match(/"[^"]*"|\[[^\]]*\]|\S+/g) }));
}

// The value at a dotted key of the dump ("level.HIT_ID_ARR.37"), or undefined.
export function lookup(doc, key) {
  let cur = doc;
  for (const part of key.split('.')) {
    if (cur === null || typeof cur !== 'object' || !(part in cur)) return undefined;
    cur = cur[part];
  }
  return cur;
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

async function centre(page, path, where) {
  const c = await page.evaluate((p) => window.lanternhall.clip(p), path);
  if (c.error || !c.centre) throw new Error(`${where}: ${c.error || `clip '${path}' shows nothing to point at`}`);
  return toPage(page, c.centre);
}

// Runs the commands; `after(command)` is called after each one (for pictures along the way).
export async function play(page, commands, { file = 'script', after = async () => {} } = {}) {
  const touch = page.touchscreen;
  for (const c of commands) {
    const where = `${file}:${c.line} (${c.text})`;
    const [op, a, b] = c.words;
    switch (op) {
      case 'wait': await sleep(Number(a)); break;
      case 'tap-clip': { const p = await centre(page, a, where); await touch.tap(p.x, p.y); break; }
      case 'press-clip': { const p = await centre(page, a, where); await touch.touchStart(p.x, p.y); break; }
      case 'release-clip': await touch.touchEnd(); break;
      case 'release': {
        const p = await toPage(page, { x: Number(a), y: Number(b) });
        await touch.touchMove(p.x, p.y);
        await touch.touchEnd();
        break;
      }
      case 'drag-clip': {
        const from = await centre(page, a, where), to = await centre(page, b, where);
        await touch.touchStart(from.x, from.y);
        for (let i = 1; i <= 10; i++) {
          await sleep(34);
          await touch.touchMove(from.x + ((to.x - from.x) * i) / 10, from.y + ((to.y - from.y) * i) / 10);
        }
        await sleep(34);
        await touch.touchEnd();
        break;
      }
      case 'ads':
        // Adverts are off in this run (the settings file says so): there is none to dismiss.
        if (a !== 'dismiss') throw new Error(`${where}: not a condition the page can set`);
        break;
      case 'expect': {
        const want = JSON.parse(c.words.slice(2).join(' '));
        const got = lookup(await page.evaluate(() => window.lanternhall.dump()), a);
        if (!same(got, want)) throw new Error(`${where}: found ${JSON.stringify(got)}`);
        break;
      }
      case 'expect-clip': {
        const want = JSON.parse(c.words.slice(3).join(' '));
        const clip = await page.evaluate((p) => window.lanternhall.clip(p), a);
        const got = b === 'exists' ? !clip.error : clip.error ? undefined : clip[b];
        if (!same(got, want)) throw new Error(`${where}: found ${JSON.stringify(got)}${clip.error ? ' (' + clip.error + ')' : ''}`);
        break;
      }
      default: throw new Error(`${where}: the browser test does not play '${op}'`);
    }
    await after(c);
  }
}
