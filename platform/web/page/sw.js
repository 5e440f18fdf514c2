// Keeps a copy of the game, so that it plays offline after its first visit.
// scripts/web.sh writes the lists of files and a version that changes with any of them.
//  * FIRST is the game itself, copied when the worker installs. The page registers the
//    worker only once its first frame is up, so on a first visit every one of these files
//    has just been loaded by the page and comes from the browser's cache, not the network.
//    Later versions copy the game's own files (named with a hash of their bytes) from the
//    copy they replace when the name is the same, and ask the server for the rest past the
//    browser's cache (cache: 'reload').
//    Every file kept is checked to be this version's: a file named with a hash must have
//    those bytes, and the page must name this version (its lanternhall-build). A copy that
//    is not (the browser's own copy of an older page, a cache on the way that has not caught
//    up yet) is fetched again past the browser's cache; one still wrong fails the install, so
//    the worker before goes on and the browser tries again at a later visit, rather than
//    keeping an old page under the new version for good.
//  * LATER is the walkthrough pages and their pictures, fetched one at a time once the page
//    says the title is up, or when first asked for, whichever comes first.
// No file is fetched twice: a fetch under way is shared by everyone who asks for it.
const VERSION = '@VERSION@';
const FIRST = @FIRST@;
const LATER = @LATER@;
const CACHE = 'lanternhall-' + VERSION;
const OURS = (name) => name.startsWith('lanternhall-');
const VERSIONED = (url) => /[?&]v=/.test(url);

const underWay = new Map();  // address -> the fetch of it, until it is in the copy

function absolute(url) { return new URL(url, self.registration.scope).href; }

function isPage(key) {
  const scope = new URL(self.registration.scope).pathname, at = new URL(key).pathname;
  return at === scope || at === scope + 'index.html';
}

// Whether the response is this version's file (see the top).
async function ofThisVersion(key, response) {
  const named = new URL(key).searchParams.get('v');
  if (named) {
    const hash = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
    return [...new Uint8Array(hash)].map((b) => b.toString(16).padStart(2, '0')).join('').slice(0, named.length) === named;
  }
  if (isPage(key)) return (await response.clone().text()).includes('<meta name="lanternhall-build" content="' + VERSION + '">');
  return true;
}

// Fetches the address once and keeps it; answers with a response the caller may use. With
// `checked`, a response that is not this version's is not kept, and the fetch fails.
function fetchAndKeep(url, mode, checked) {
  const key = absolute(url);
  if (!underWay.has(key)) {
    const job = fetch(new Request(key, { cache: mode || 'default' })).then(async (response) => {
      if (!response.ok) throw new Error(key + ': ' + response.status);
      if (checked && !(await ofThisVersion(key, response))) throw new Error(key + ' as fetched (' + mode + ') is not version ' + VERSION);
      const cache = await caches.open(CACHE);
      await cache.put(key, response.clone());
      return response;
    }).finally(() => underWay.delete(key));
    underWay.set(key, job);
    return job;
  }
  return underWay.get(key).then((r) => r.clone());
}

// The page as the browser has it from opening it (at the scope's address, perhaps with a
// query), kept as the scope's page.
async function keepOpenedPage(cache, key) {
  const scope = new URL(self.registration.scope).pathname;
  const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  for (const w of windows) {
    const at = new URL(w.url);
    if (at.pathname !== scope && at.pathname !== scope + 'index.html') continue;
    at.hash = '';
    const response = await fetch(new Request(at.href, { cache: 'force-cache' })).catch(() => null);
    if (response && response.ok && (await ofThisVersion(key, response))) { await cache.put(key, response); return; }
  }
  await fetchAndKeep('./', 'reload', true);
}

// A file of this version: on a first visit the browser's own copy when it is this version's,
// else (and on an update) fetched past the browser's cache.
async function keepFile(url, firstVisit) {
  if (firstVisit) {
    try { await fetchAndKeep(url, 'force-cache', true); return; } catch (err) { /* fetched again below */ }
  }
  await fetchAndKeep(url, 'reload', true);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const older = (await caches.keys()).filter((n) => OURS(n) && n !== CACHE);
    try {
      for (const url of FIRST) {
        const key = absolute(url);
        if (await cache.match(key)) continue;
        if (VERSIONED(url)) {
          let kept = null;
          for (const name of older) if (!kept) kept = await (await caches.open(name)).match(key);
          if (kept) { await cache.put(key, kept); continue; }
        }
        // A first visit: what the page has just loaded is the current version, from the
        // browser's cache (the page itself under the address it was opened with), once checked.
        if (!older.length && url === './') await keepOpenedPage(cache, key);
        else await keepFile(url, !older.length);
      }
    } catch (err) {
      // Not this version's files: nothing half made is left, and the worker before stays.
      await caches.delete(CACHE);
      throw err;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => OURS(n) && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's title is up: the walkthroughs are fetched one after another, each at most once.
let laterRun = null;
function fetchLater() {
  if (!laterRun) {
    laterRun = (async () => {
      const cache = await caches.open(CACHE);
      for (const url of LATER) {
        if (await cache.match(absolute(url))) continue;
        try { await fetchAndKeep(url); } catch (err) { console.warn('lanternhall: ' + err); }
      }
    })().finally(() => { laterRun = null; });
  }
  return laterRun;
}

self.addEventListener('message', (event) => {
  if (!event.data || event.data.lanternhall !== 'later') return;
  event.waitUntil(fetchLater().then(() => {
    if (event.source) event.source.postMessage({ lanternhall: 'later-done' });
  }));
});

// The settings file is the host's to change: asked for afresh when online, the copy otherwise.
// A page of the game opened from its address (with or without index.html or a query) is the
// copy's page; everything else comes from the copy, or is fetched once and kept.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (url.pathname.endsWith('/settings.conf')) {
    event.respondWith(fetch(request).then((response) => {
      if (response.ok) caches.open(CACHE).then((cache) => cache.put(absolute('settings.conf'), response.clone()));
      return response;
    }).catch(() => caches.match(absolute('settings.conf'))));
    return;
  }
  const scope = new URL(self.registration.scope);
  const page = url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html';
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = page ? await cache.match(absolute('./')) : await cache.match(url.href, { ignoreSearch: !VERSIONED(url.href) });
    if (hit) return hit;
    const known = LATER.includes(url.pathname.slice(scope.pathname.length));
    return known ? fetchAndKeep(url.href) : fetch(request);
  })());
});
