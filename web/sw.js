// The page's service worker: keeps the whole build in a cache named after its version, so a
// second visit plays with no network, and a new build (a new version, so a new sw.js) fills
// a cache of its own, takes over at once and drops the old one.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;  // every file of the build, relative to this script
const CACHE = 'stagebreak-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // Past the browser's HTTP cache: a file from the build before must not be kept here.
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((n) => n.startsWith('stagebreak-') && n !== CACHE)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The build's files come from the cache (the address's query is the game's arguments, not
// another file); anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
