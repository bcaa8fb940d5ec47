// Keeps every file of the game so it plays with no network. The build writes the version (a
// digest of the files) and the file list in; a new version fills a new cache and deletes the
// old ones once it takes over.
'use strict';
const VERSION = 'velmora-@VELMORA_WEB_VERSION@';
const FILES = [@VELMORA_WEB_FILES@];

// On the first visit the page has just downloaded every file itself (the copy is made once the
// game runs), so they are taken from the browser's HTTP cache, fresh or not, rather than
// downloaded a second time; a host that sends no validators could not even answer "not
// modified". A later version revalidates each file instead, so an older copy from the HTTP cache
// never goes into the new version's offline copy.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.keys().then((names) => {
    const firstVisit = !names.some((n) => n.startsWith('velmora-'));
    const requests = FILES.map((f) => new Request(f, { cache: firstVisit ? 'force-cache' : 'no-cache' }));
    return caches.open(VERSION).then((cache) => cache.addAll(requests));
  }).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('velmora-') && n !== VERSION)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own address may carry test options (?fresh); the cache keeps it without them.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  event.respondWith(caches.open(VERSION).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request).then((response) => {
      // A language's font is fetched only when it is in use; once fetched it is kept offline.
      if (response.ok && new URL(event.request.url).pathname.includes('/fonts/')) cache.put(event.request, response.clone());
      return response;
    }))));
});
