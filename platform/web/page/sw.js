// Keeps a copy of every file of the game, so that it plays offline after its first visit.
// scripts/web.sh writes the list of files and a version that changes with any of them.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'lanternhall-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('lanternhall-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The settings file is the host's to change: asked for afresh when online, the copy otherwise.
// Everything else comes from the copy, and from the network only when it is not there.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (url.pathname.endsWith('/settings.conf')) {
    event.respondWith(fetch(event.request).then((response) => {
      if (response.ok) caches.open(CACHE).then((cache) => cache.put('settings.conf', response.clone()));
      return response;
    }).catch(() => caches.match('settings.conf')));
    return;
  }
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request)));
});
