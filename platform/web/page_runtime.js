// The page's side of the browser backend (joined to the compiled game as its first script):
// the canvas over the whole window, drawing a packed draw list (canvas_painter.cpp), pointer, keys,
// visibility, history and network events, Web Audio, localStorage, links, and the end.
// Everything the game is told goes through the functions web_page.cpp exports.

Module.lhPage = (function () {
  'use strict';
  const STAGE_W = 800, STAGE_H = 480;
  // The font's ascent as a part of its size (DejaVu Sans: 1901 of 2048 units), so that a text's
  // baseline sits where the desktop's font renderer puts it below the top of the text's box.
  const ASCENT = 1901 / 2048;
  const FONT = '"Lanternhall Sans", "DejaVu Sans", sans-serif';
  // Glows are drawn as shadows of copies this far off the stage, so only the shadow shows.
  const OFF = 4000;

  // canvas takes the pointer over the whole page; the picture is drawn on a grid of tiles
  // under it (canvas_painter.h), ctx being the tile drawn on now, its corner at (ox, oy) of
  // the whole picture of W by H pixels.
  let canvas = null, ctx = null;
  let tiles = [], tileSize = 0, W = 1, H = 1, ox = 0, oy = 0;
  // The layer being drawn: canvas pixels per unit of it, and its size in its units.
  let sx = 1, sy = 1, layerW = STAGE_W, layerH = STAGE_H;
  // Where the game last put the stage, in CSS pixels of the page, and the CSS pixels of one
  // overlay unit (none before the first frame).
  let rect = null, unit = null;
  let lastFont = '';
  const listeners = [];
  // paints: frames drawn (whole or in part); partialPaints of them only the rectangles that
  // changed, sinceWhole those since the last whole one; frameMs the time of the last frames
  // drawn (see frameDrawn), and frameShare the share of the canvas each drew again.
  const FRAMES_KEPT = 20000;
  const stats = { firstPaintMs: null, paints: 0, partialPaints: 0, sinceWhole: 0, frameMs: [], frameShare: [], frameAt: [], longestInputMs: 0 };

  function listen(target, type, fn, options) {
    target.addEventListener(type, fn, options);
    listeners.push([target, type, fn, options]);
  }

  // ---- the stage on the page

  // The canvas covers the window at the screen's pixel density; the game lays the stage and
  // the overlay out in it (web_page.cpp) and says where they went (laidOut).
  function layout() {
    const vw = window.innerWidth, vh = window.innerHeight;
    canvas.style.left = '0px';
    canvas.style.top = '0px';
    canvas.style.width = vw + 'px';
    canvas.style.height = vh + 'px';
    canvas.width = 1;
    canvas.height = 1;
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(vw * dpr)), h = Math.max(1, Math.round(vh * dpr)), size = tileSizeFor(dpr);
    if (w !== W || h !== H || size !== tileSize || !tiles.length) makeTiles(w, h, size, dpr);
    lastFont = '';
  }

  // Tiles of about 400 pixels whose edges fall on whole CSS pixels, so that they meet with no
  // seam; where the density allows none, the picture is one tile.
  function tileSizeFor(dpr) {
    // ?tile=N sets the size (0: one canvas), to compare in a benchmark.
    const asked = new URLSearchParams(location.search).get('tile');
    if (asked !== null && /^\d+$/.test(asked)) return Number(asked);
    for (let n = Math.ceil(400 / dpr); n * dpr <= 800; n++)
      if (Math.abs(n * dpr - Math.round(n * dpr)) < 1e-6) return Math.round(n * dpr);
    return 0;
  }

  function makeTiles(w, h, size, dpr) {
    const box = document.getElementById('tiles');
    box.textContent = '';
    W = w; H = h; tileSize = size;
    const step = size || Math.max(w, h);
    tiles = [];
    for (let y = 0; y < h; y += step) {
      for (let x = 0; x < w; x += step) {
        const c = document.createElement('canvas');
        c.width = Math.min(step, w - x);
        c.height = Math.min(step, h - y);
        c.style.left = (x / dpr) + 'px';
        c.style.top = (y / dpr) + 'px';
        c.style.width = (c.width / dpr) + 'px';
        c.style.height = (c.height / dpr) + 'px';
        box.appendChild(c);
        tiles.push({ canvas: c, ctx: c.getContext('2d', { alpha: false }), x, y, w: c.width, h: c.height });
      }
    }
    ctx = tiles[0].ctx;
  }

  // What follows is drawn on tile `index` (the game's grid of tiles of `size` pixels is the page's).
  function useTile(index, size) {
    const t = tiles[index];
    if (!t || size !== (tileSize || Math.max(W, H))) throw new Error('lanternhall: no tile ' + index + ' of ' + size + ' pixels');
    ctx = t.ctx;
    ox = t.x;
    oy = t.y;
    lastFont = '';
  }

  // CSS pixels per canvas pixel, across and down.
  function cssPerPixel() {
    const r = canvas.getBoundingClientRect();
    return [r.width / W, r.height / H];
  }

  function laidOut(x, y, w, h, overlayUnit) {
    const [kx, ky] = cssPerPixel();
    rect = { x: x * kx, y: y * ky, width: w * kx, height: h * ky };
    unit = overlayUnit * kx;
  }

  function relayout() {
    layout();
    _lh_web_resized(W, H, tileSize);
    const upright = window.lanternhallTurn ? window.lanternhallTurn.check() : window.innerHeight > window.innerWidth;
    _lh_web_upright(upright ? 1 : 0);
  }

  // A change of pixel density (a window dragged to another screen, a zoom) is a resize too.
  function watchDensity() {
    const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    const once = () => { query.removeEventListener('change', once); relayout(); watchDensity(); };
    query.addEventListener('change', once);
    listeners.push([query, 'change', once]);
  }

  // ---- drawing the packed list

  function colour(f, i) { return 'rgba(' + f[i] + ',' + f[i + 1] + ',' + f[i + 2] + ',' + f[i + 3] + ')'; }

  // How many numbers the item at i takes.
  function sizeAt(f, i) {
    switch (f[i]) {
      case 0: return 6 + 2 * f[i + 1];
      case 1: return 8 + 2 * f[i + 1];
      case 2: return 14;
      case 3: return 5;
      case 5: return 12;
      default: return 1;
    }
  }

  function path(f, at, n, closed) {
    ctx.beginPath();
    ctx.moveTo(f[at], f[at + 1]);
    for (let k = 1; k < n; k++) ctx.lineTo(f[at + 2 * k], f[at + 2 * k + 1]);
    if (closed) ctx.closePath();
  }

  function text(f, i, texts, style) {
    const s = texts[f[i + 1]];
    const x = f[i + 2], y = f[i + 3], size = f[i + 4], width = f[i + 5], scx = f[i + 6], scy = f[i + 7];
    if (!s || scx <= 0 || scy <= 0 || f[i + 11] <= 0) return;
    const px = size * scy;
    const font = (f[i + 13] ? 'bold ' : '') + px + 'px ' + FONT;
    if (font !== lastFont) { ctx.font = font; lastFont = font; }
    const stretch = scx / scy;
    const w = ctx.measureText(s).width * stretch;
    const box = width * scx;
    let ax = x;
    if (f[i + 12] === 1) ax += (box - w) / 2;
    else if (f[i + 12] === 2) ax += box - w;
    ctx.fillStyle = style || colour(f, i + 8);
    const base = y + ASCENT * px;
    if (Math.abs(stretch - 1) < 1e-3) {
      ctx.fillText(s, ax, base);
    } else {
      ctx.save();
      ctx.translate(ax, base);
      ctx.scale(stretch, 1);
      ctx.fillText(s, 0, 0);
      ctx.restore();
    }
  }

  function glowAt(f, i) {
    return { end: f[i + 1], r: f[i + 2], g: f[i + 3], b: f[i + 4], alpha: f[i + 5], blurX: f[i + 6], blurY: f[i + 7],
             strength: f[i + 8], quality: f[i + 9], inner: f[i + 10] === 1, knockout: f[i + 11] === 1 };
  }

  // The desktop's spread of the glow (a blur of that width repeated `quality` times), as the
  // canvas's shadow blur in screen pixels (twice the spread).
  function shadowFor(g) {
    const sigma = Math.max((g.blurX + g.blurY) / 2, 1) * Math.sqrt(g.quality / 12);
    const passes = g.strength <= 1 ? 1 : Math.min(Math.ceil(g.strength), 5);
    const alpha = Math.min(1, g.alpha * Math.min(g.strength, 1));
    ctx.shadowColor = 'rgba(' + g.r + ',' + g.g + ',' + g.b + ',' + alpha + ')';
    ctx.shadowBlur = 2 * sigma * Math.sqrt(sx * sy);
    ctx.shadowOffsetX = OFF * sx;
    ctx.shadowOffsetY = 0;
    return passes;
  }

  function outerGlow(f, from, to, texts, g) {
    ctx.save();
    const passes = shadowFor(g);
    ctx.translate(-OFF, 0);
    for (let p = 0; p < passes; p++) walk(f, from, to, texts, true);
    ctx.restore();
  }

  function innerGlow(f, from, to, g) {
    for (let i = from; i < to; i += sizeAt(f, i)) {
      if (f[i] !== 0) continue;
      const n = f[i + 1];
      ctx.save();
      path(f, i + 6, n, true);
      ctx.clip();
      const passes = shadowFor(g);
      ctx.translate(-OFF, 0);
      ctx.fillStyle = '#000';
      for (let p = 0; p < passes; p++) {
        path(f, i + 6, n, true);
        ctx.rect(-layerW, -layerH, 3 * layerW, 3 * layerH);
        ctx.fill('evenodd');
      }
      ctx.restore();
    }
  }

  // Draws items from..to. As a glow's shadow, every item is drawn in opaque black (its own
  // alpha kept) and clip rectangles are moved back onto the stage under the shifted drawing.
  function walk(f, i, end, texts, asShadow) {
    let hidden = 0, clips = 0;
    const glows = [];
    const shift = asShadow ? OFF : 0;
    while (i < end) {
      const op = f[i];
      if (op === 0) {
        if (!hidden && f[i + 5] > 0) {
          path(f, i + 6, f[i + 1], true);
          ctx.fillStyle = asShadow ? 'rgba(0,0,0,' + f[i + 5] + ')' : colour(f, i + 2);
          ctx.fill();
        }
      } else if (op === 1) {
        if (!hidden && f[i + 7] > 0) {
          path(f, i + 8, f[i + 1], f[i + 2] === 1);
          ctx.lineWidth = f[i + 3];
          ctx.strokeStyle = asShadow ? 'rgba(0,0,0,' + f[i + 7] + ')' : colour(f, i + 4);
          ctx.stroke();
        }
      } else if (op === 2) {
        if (!hidden) text(f, i, texts, asShadow ? 'rgba(0,0,0,' + f[i + 11] + ')' : null);
      } else if (op === 3) {
        ctx.save();
        ctx.beginPath();
        ctx.rect(f[i + 1] + shift, f[i + 2], f[i + 3], f[i + 4]);
        ctx.clip();
        clips++;
      } else if (op === 4) {
        if (clips > 0) { ctx.restore(); clips--; lastFont = ''; }
      } else if (op === 5) {
        const g = glowAt(f, i);
        if (!asShadow && !hidden && !g.inner) outerGlow(f, i + 12, g.end, texts, g);
        g.start = i + 12;
        glows.push(g);
        if (g.knockout) hidden++;
      } else if (op === 6) {
        const g = glows.pop();
        if (g) {
          if (g.knockout) hidden--;
          if (!asShadow && !hidden && g.inner) innerGlow(f, g.start, i, g);
        }
      }
      i += sizeAt(f, i);
    }
    while (clips-- > 0) ctx.restore();
  }

  // A frame begins, drawn whole or only where it changed.
  let frameStart = 0;
  function frameBegins(whole) {
    frameStart = performance.now();
    stats.paints++;
    if (whole) {
      stats.sinceWhole = 0;
    } else {
      stats.partialPaints++;
      stats.sinceWhole++;
    }
  }

  // The tile black (the bars beside the stage stay so).
  function clear() {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.shadowColor = 'transparent';
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  }

  // A frame that draws only what changed begins: the rectangles (x, y, width, height in
  // whole canvas pixels, from rects in the heap) black, and everything drawn until endRects
  // kept inside them. They lie on whole pixels, so the clip has no soft edge.
  function clearRects(rects, count) {
    const r = HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count);
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, -ox, -oy);
    ctx.shadowColor = 'transparent';
    ctx.beginPath();
    for (let k = 0; k < count; k++) ctx.rect(r[4 * k], r[4 * k + 1], r[4 * k + 2], r[4 * k + 3]);
    ctx.clip();
    ctx.fillStyle = '#000';
    ctx.fill();
  }
  function endRects() { ctx.restore(); lastFont = ''; }

  function frameDrawn(ms, whole, share) {
    stats.frameMs.push(ms);
    stats.frameShare.push(share);
    stats.frameAt.push(performance.now() - ms);
    if (stats.frameMs.length > FRAMES_KEPT) { stats.frameMs.shift(); stats.frameShare.shift(); stats.frameAt.shift(); }
  }

  // The picture's pixels (RGBA, row by row, the tiles put together), for tests.
  function pixels() {
    const all = new Uint8ClampedArray(W * H * 4);
    for (const t of tiles) {
      const d = t.ctx.getImageData(0, 0, t.w, t.h).data;
      for (let row = 0; row < t.h; row++) all.set(d.subarray(row * t.w * 4, (row + 1) * t.w * 4), ((t.y + row) * W + t.x) * 4);
    }
    return all;
  }

  // One layer of the frame (the stage, then the overlay): its units scaled by (scaleX, scaleY)
  // and moved to (x, y) on the canvas, kept inside its width by height when `clip` is set.
  function paint(numbers, count, textPtrs, textCount, x, y, scaleX, scaleY, width, height, clip) {
    const f = HEAPF32.subarray(numbers >> 2, (numbers >> 2) + count);
    const texts = new Array(textCount);
    for (let k = 0; k < textCount; k++) texts[k] = UTF8ToString(HEAPU32[(textPtrs >> 2) + k]);
    sx = scaleX;
    sy = scaleY;
    layerW = width;
    layerH = height;
    ctx.save();
    ctx.setTransform(sx, 0, 0, sy, x - ox, y - oy);
    if (clip) {
      ctx.beginPath();
      ctx.rect(0, 0, width, height);
      ctx.clip();
    }
    ctx.shadowColor = 'transparent';
    ctx.lineJoin = 'miter';
    ctx.lineCap = 'butt';
    lastFont = '';
    walk(f, 0, count, texts, false);
    ctx.restore();
    lastFont = '';
    stats.lastPaintMs = performance.now() - frameStart;
    if (stats.firstPaintMs === null) firstPaint();
  }

  // The first frame is on the canvas: the loading screen goes, and the service worker may
  // now keep a copy of the game (it takes the files the page has just loaded from the
  // browser's cache, and fetches the walkthrough pages after).
  function firstPaint() {
    stats.firstPaintMs = performance.now();
    const loading = document.getElementById('loading');
    if (loading) loading.hidden = true;
    // The worker copies what the page has loaded, so it comes once the sounds are in too.
    fetchSounds().then(offlineCopy);
  }

  function offlineCopy() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    const sw = navigator.serviceWorker;
    sw.addEventListener('message', (e) => { if (e.data && e.data.lanternhall === 'later-done') stats.offline = 'complete'; });
    sw.register('sw.js').then(() => sw.ready).then((reg) => {
      stats.offline = 'game';
      if (reg.active) reg.active.postMessage({ lanternhall: 'later' });
    }).catch((err) => console.warn('lanternhall: no offline copy (' + err + ')'));
  }

  // ---- pointer, keys, lifecycle, network

  // The event's point in the canvas's pixels (the game maps it to the stage or the overlay).
  function toCanvas(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * W / r.width, (e.clientY - r.top) * H / r.height];
  }

  let activePointer = null;
  function pointerEvents() {
    const send = (kind, e) => {
      const p = toCanvas(e), began = performance.now();
      _lh_web_pointer(kind, p[0], p[1], e.pointerType === 'mouse' ? 1 : 0);
      const ms = performance.now() - began;
      if (ms > stats.longestInputMs) stats.longestInputMs = ms;
    };
    listen(canvas, 'pointerdown', (e) => {
      e.preventDefault();
      if (activePointer !== null) return;  // one pointer at a time: a second finger is ignored
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      activePointer = e.pointerId;
      // The drag goes on when it leaves the canvas, and ends where it is let go.
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* the pointer is gone already */ }
      resumeSound();
      send(0, e);
    });
    listen(canvas, 'pointermove', (e) => {
      if (e.pointerId === activePointer) send(1, e);
      else if (activePointer === null && e.pointerType === 'mouse') send(1, e);  // hovering
    });
    const end = (e) => {
      if (e.pointerId !== activePointer) return;
      activePointer = null;
      send(2, e);
    };
    listen(canvas, 'pointerup', end);
    // The system took the touch (a gesture of its own): the press ends where it was.
    listen(canvas, 'pointercancel', end);
    listen(canvas, 'lostpointercapture', end);
    // No scrolling, zooming, selecting or the long-press menu on the game.
    for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick'])
      listen(document, type, (e) => e.preventDefault());
    listen(document, 'touchmove', (e) => e.preventDefault(), { passive: false });
  }

  function keyEvents() {
    listen(window, 'keydown', (e) => {
      const key = e.key === 'Escape' || e.key === 'Backspace' ? 0 : e.key === 'F1' ? 1 : e.key === 'F3' ? 2 : -1;
      if (key < 0 || e.repeat) return;
      e.preventDefault();
      _lh_web_key(key);
    });
    // The phone's back gesture or button walks the history: one entry of the game's own
    // stands on top, and each back that takes it is put back and handed to the game.
    if (!history.state || history.state.lanternhall !== 'game') {
      history.replaceState({ lanternhall: 'base' }, '');
      history.pushState({ lanternhall: 'game' }, '');
    }
    listen(window, 'popstate', () => {
      history.pushState({ lanternhall: 'game' }, '');
      _lh_web_key(0);
    });
  }

  function lifecycleEvents() {
    listen(document, 'visibilitychange', () => _lh_web_visibility(document.visibilityState === 'visible' ? 1 : 0));
    listen(window, 'pagehide', () => _lh_web_visibility(0));
    listen(window, 'pageshow', () => { if (document.visibilityState === 'visible') _lh_web_visibility(1); });
    listen(window, 'online', () => _lh_web_network_changed());
    listen(window, 'offline', () => _lh_web_network_changed());
    listen(window, 'resize', relayout);
    listen(window, 'orientationchange', relayout);
    watchDensity();
  }

  // ---- sound

  let audio = null;
  const sounds = new Map();    // name -> AudioBuffer (or a promise of one)
  const playing = new Set();
  function audioContext() {
    if (!audio && (window.AudioContext || window.webkitAudioContext))
      audio = new (window.AudioContext || window.webkitAudioContext)();
    return audio;
  }
  // Browsers start sound only after the player has touched the page.
  function resumeSound() {
    if (audio && audio.state === 'suspended') audio.resume();
    restSoundSoon();
  }
  // A running context renders silence all the time (a share of a core in the audio thread):
  // two seconds after the last sound has ended it is suspended, and a touch or the next sound
  // resumes it (a sound started meanwhile plays as soon as it runs).
  let soundRest = 0;
  function restSoundSoon() {
    clearTimeout(soundRest);
    soundRest = setTimeout(() => { if (audio && playing.size === 0 && audio.state === 'running') audio.suspend(); }, 2000);
  }

  function addSound(name, bytes) {
    const a = audioContext();
    if (!a) return;
    const decoding = a.decodeAudioData(bytes).then((buffer) => { sounds.set(name, buffer); return buffer; },
      (err) => { console.error('lanternhall: sound "' + name + '" cannot be decoded (' + err + '); it stays silent'); sounds.delete(name); });
    sounds.set(name, decoding);
    restSoundSoon();
  }

  // Sounds come after the first frame (their files are most of the game's bytes and the
  // title needs none of them), one fetch each.
  const soundFiles = [];
  let soundsArrived = null;
  function fetchSound(name, file) { soundFiles.push([name, file]); }
  function fetchSounds() {
    const names = window.LANTERNHALL_SOUNDS || {};
    soundsArrived = Promise.all(soundFiles.map(([name, file]) => fetch(names[file] || 'sounds/' + file)
      .then((r) => { if (!r.ok) throw new Error(r.status + ' ' + r.statusText); return r.arrayBuffer(); })
      .then((bytes) => addSound(name, bytes),
            (err) => console.error('lanternhall: sound "' + name + '" (' + file + ') did not come (' + err + '); it stays silent'))));
    return soundsArrived;
  }

  function playSound(name) {
    const buffer = sounds.get(name);
    if (!audio || !(buffer instanceof AudioBuffer) || audio.state === 'closed') return;
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    playing.add(source);
    source.onended = () => { playing.delete(source); restSoundSoon(); };
    if (audio.state === 'suspended') audio.resume();
    source.start();
  }

  function stopSounds() {
    for (const s of playing) { try { s.stop(); } catch (err) { /* already over */ } }
    playing.clear();
  }

  // ---- storage: {status, text}; status 0 answered, 1 refused, 2 full, 3 an entry that is not
  // text the game can be handed (a NUL, half of a character pair), 4 this tab no longer plays

  let writer = true;  // false once the game is another tab's
  function storageStatus(err) {
    return err && (err.name === 'QuotaExceededError' || err.code === 22) ? 2 : 1;
  }
  function wellFormed(text) {
    if (text.indexOf('\0') >= 0) return false;
    if (typeof text.isWellFormed === 'function') return text.isWellFormed();
    return !/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?:^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/.test(text);
  }
  function storageGet(key) {
    try {
      const text = window.localStorage.getItem(key);
      return text === null || wellFormed(text) ? { status: 0, text } : { status: 3, text: null };
    } catch (err) { return { status: storageStatus(err), text: null }; }
  }
  function storageSet(key, text) {
    if (!writer) return 4;
    try { window.localStorage.setItem(key, text); return 0; } catch (err) { return storageStatus(err); }
  }
  function storageRemove(key) {
    if (!writer) return 4;
    try { window.localStorage.removeItem(key); return 0; } catch (err) { return storageStatus(err); }
  }
  // An entry copied to another key exactly as it is (a damaged one kept aside).
  function storageCopy(from, to) {
    if (!writer) return 4;
    try {
      const text = window.localStorage.getItem(from);
      if (text === null) return 1;
      window.localStorage.setItem(to, text);
      return 0;
    } catch (err) { return storageStatus(err); }
  }

  // ---- one tab plays at a time
  // Every tab of the page shares the saves, so only the tab that holds the lock LOCK (Web
  // Locks) plays. A tab opened beside it says the game is open in another tab and offers to
  // play here instead: asked on the channel, the tab playing saves every level, stops and lets
  // the lock go, and this one starts, reading the saves afresh. A tab that does not answer
  // within 3 s (frozen in the background) has the lock taken from it: it writes nothing more,
  // and stops as soon as it runs again. Each save also checks that nobody wrote the entry
  // since this tab read it (local_storage_store.h), for a browser without locks.
  const LOCK = 'lanternhall-game';
  let releaseLock = null, handedOver = null;  // handedOver: 'saved', or 'taken' from a tab asleep
  function box(title, text, button, action) {
    const b = document.getElementById('elsewhere');
    if (!b) return;
    b.querySelector('h1').textContent = title;
    b.querySelector('p').textContent = text;
    const k = b.querySelector('button');
    k.textContent = button;
    k.disabled = false;
    k.onclick = () => { k.disabled = true; action(); };
    b.hidden = false;
  }
  function holdGame() {
    return new Promise((resolve) => {
      if (!navigator.locks || !window.BroadcastChannel) { resolve(); return; }
      const channel = new BroadcastChannel('lanternhall');
      channel.onmessage = (e) => { if (e.data === 'play-here' && releaseLock) handOver(); };
      const lost = (err) => { if (err && err.name === 'AbortError' && releaseLock) { releaseLock = null; handOver(); } };
      const play = () => new Promise((release) => {
        releaseLock = release;
        document.getElementById('elsewhere').hidden = true;
        resolve();
      });
      navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
        if (lock) return play();
        box('The game is open in another tab', 'Lanternhall plays in one tab at a time, so that no tab saves over another\'s progress.',
            'Play here instead', () => {
              channel.postMessage('play-here');
              const asked = new AbortController();
              const take = setTimeout(() => {
                asked.abort();
                navigator.locks.request(LOCK, { steal: true }, play).catch(lost);
              }, 3000);
              navigator.locks.request(LOCK, { signal: asked.signal }, () => { clearTimeout(take); return play(); }).catch(lost);
            });
        return null;
      }).catch(lost);
    });
  }
  // Another tab plays from now on: every level is saved (unless the lock was taken, when this
  // tab may no longer write), the game stops, and the lock goes.
  function handOver() {
    if (handedOver) return;
    handedOver = releaseLock && (!Module.calledRun || _lh_web_hand_over()) ? 'saved' : 'taken';
    writer = false;
    if (Module.calledRun) _lh_web_end();
    else finish();
    const release = releaseLock;
    releaseLock = null;
    if (release) release();
  }

  // ---- the rest of the device

  let wakeLock = null;
  function keepAwake(on) {
    if (!navigator.wakeLock) return;
    if (on && !wakeLock && document.visibilityState === 'visible') {
      wakeLock = 'pending';
      navigator.wakeLock.request('screen').then((lock) => {
        wakeLock = lock;
        lock.addEventListener('release', () => { if (wakeLock === lock) wakeLock = null; });
      }, () => { wakeLock = null; });
    } else if (!on && wakeLock && wakeLock !== 'pending') {
      wakeLock.release();
      wakeLock = null;
    }
  }

  function openAddress(url, target) {
    if (!/^https?:\/\//i.test(url)) return;
    window.open(url, target || '_blank', 'noopener');
  }

  function fatal(message) {
    const box = document.getElementById('thanks');
    if (canvas) canvas.hidden = true;
    document.getElementById('tiles').hidden = true;
    if (box) { box.querySelector('h1').textContent = 'The game cannot start'; box.querySelector('p').textContent = message; box.hidden = false; }
  }

  function waitForCanvas() { for (const t of tiles) t.ctx.getImageData(0, 0, 1, 1); }

  function setCursor(hand) { canvas.style.cursor = hand ? 'pointer' : 'default'; }

  // ---- start and end

  function start() {
    canvas = document.getElementById('stage');
    relayout();
    pointerEvents();
    keyEvents();
    lifecycleEvents();
  }

  // The game has ended: nothing is left running, and the page says goodbye.
  function finish() {
    const all = listeners.splice(0);
    for (let k = 0; k < all.length; k++) all[k][0].removeEventListener(all[k][1], all[k][2], all[k][3]);
    stopSounds();
    clearTimeout(soundRest);
    if (audio) { audio.close(); audio = null; }
    keepAwake(false);
    if (canvas) canvas.hidden = true;
    document.getElementById('tiles').hidden = true;
    const loading = document.getElementById('loading');
    if (loading) loading.hidden = true;
    if (handedOver) {
      box('Lanternhall is playing in another tab',
          handedOver === 'saved' ? 'Your progress here was saved for it.'
                                 : 'It took the game over while this tab was asleep; what this tab saved before is kept.',
          'Play here instead', () => location.reload());
    } else {
      const thanks = document.getElementById('thanks');
      if (thanks) thanks.hidden = false;
    }
    stats.finished = true;
  }

  // ---- before the game starts: the game's files, the fonts and the settings, which the page
  // asked for before this script arrived (index.html, lanternhallLoad)

  const load = window.lanternhallLoad || null;
  if (load) {
    // The game's code, compiled while it came in.
    Module.instantiateWasm = function (imports, receive) {
      load.wasm.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((err) => { console.error('lanternhall: the game\'s code cannot start (' + err + ')'); fatal('its code did not load: ' + err); });
      return {};
    };
  }

  function loadFonts() {
    if (!window.FontFace || !document.fonts) return Promise.resolve();
    const faces = [['normal', 'fonts/lanternhall-sans.woff2'], ['bold', 'fonts/lanternhall-sans-bold.woff2']];
    return Promise.all(faces.map(([weight, file], k) => {
      const source = load ? load.fonts[k] : fetch(file).then((r) => r.arrayBuffer());
      return source.then((bytes) => new FontFace('Lanternhall Sans', bytes, { weight }).load())
        .then((f) => document.fonts.add(f), (err) => console.error('lanternhall: font ' + file + ' cannot be loaded (' + err + '); texts use the browser\'s own'));
    }));
  }

  function loadSettings() {
    if (load) return load.settings;
    return fetch('settings.conf', { cache: 'no-cache' }).then((r) => (r.ok ? r.text() : null), () => null);
  }

  Module.preRun = [].concat(Module.preRun || [], function () {
    addRunDependency('lanternhall-tab');
    holdGame().then(() => removeRunDependency('lanternhall-tab'));
    addRunDependency('lanternhall-page');
    Promise.all([loadFonts(), loadSettings()]).then((loaded) => {
      if (loaded[1] !== null) FS.writeFile('/settings.conf', loaded[1]);
    }).catch((err) => console.error('lanternhall: ' + err)).finally(() => removeRunDependency('lanternhall-page'));
  });

  return { frameBegins, useTile, clear, clearRects, endRects, frameDrawn, pixels, paint, laidOut, waitForCanvas, start, finish, fatal, setCursor, keepAwake, openAddress, fetchSound, playSound, stopSounds,
           storageGet, storageSet, storageRemove, storageCopy,
           stageRect: () => (rect ? Object.assign({}, rect) : null), overlayUnit: () => unit, stats };
})();
