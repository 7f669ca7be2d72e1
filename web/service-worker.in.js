'use strict';
// The page's service worker (service-worker.js, written from this file by write_service_worker.js
// at build time): it keeps the program's page and its files in a cache named for the build, so
// that the page starts again with the network gone, and a new build, whose worker differs in its
// cache name, replaces them all at once (the old caches are deleted once it has taken over).
//
// Only the page's own files are answered from the cache, and only for the program's page: the
// meter (bench.html) and the fill page (fill.html) load everything, the program's files included,
// from the network as they would without a worker, so that what they measure stays the same.
const Cache = '@CORVELLE_CACHE@';
const Files = '@CORVELLE_FILES@'.split(' '); // names in the worker's folder
const OtherPages = /(^|\/)(bench|fill)\.html$/;

// Each file is asked of the server again rather than taken from the browser's HTTP cache as it is,
// which may hold an older build's: a file the page has just loaded comes back as "not modified",
// so the first load does not fetch the page twice.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Cache)
    .then((cache) => cache.addAll(Files.map((name) => new Request(name, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('corvelle-') && name !== Cache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The file of the page a request asks for ('' for the folder itself: index.html), or null.
function fileOf(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = decodeURIComponent(url.pathname.slice(scope.pathname.length)) || 'index.html';
  return Files.includes(name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const name = fileOf(new URL(request.url));
  if (!name) return;
  if (request.mode !== 'navigate' && request.referrer && OtherPages.test(new URL(request.referrer).pathname)) return;
  event.respondWith(caches.open(Cache)
    .then((cache) => cache.match(name))
    .then((kept) => kept || fetch(request)));
});
