// The page's service worker: every file of the page kept in a cache named after the build, so that after one visit
// the game starts and plays with no network. The build writes the name and the list in (web/worker.cmake).
// A new build waits beside the running one until the page hands over (offline.js): at the page's next start, or
// when the player takes the new version it offers, never in the middle of a game.
'use strict';
const CACHE = 'nibbex-@BUILD@';
const FILES = ['@FILES@'];

self.addEventListener('install', (event) => {
  // Straight from the server, past the browser's own HTTP cache: the files of this build and no older.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((name) => new Request(name, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  // Older builds' caches go once this one runs; the pages of this folder are its own from now on.
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('nibbex-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's word to take over now (offline.js sends it).
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// The page's files from the cache, whatever their query; anything else from the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
