// Keeps a copy of this build of the game, so the page opens and plays offline once it has been played.
// The build script fills in the build's name (a hash of its files) and the list of its files; a new
// build gets a new cache and the old one is removed when the new worker takes over.
const BUILD = 'blockhat-@BUILD@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(BUILD).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== BUILD).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The build's own files come from the copy; anything else (the remote configuration) from the network
// first, so a fresh one is used when online.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(BUILD).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((copy) => copy || fetch(request))));
});
