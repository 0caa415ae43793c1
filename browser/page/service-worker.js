// The hosted page's service worker: every file of the page is kept in a
// cache as it is fetched, and taken from there when the network fails, so
// the page plays offline after its first visit. The network comes first,
// so a new build reaches a visitor who is online.
'use strict';

const kCache = 'kvizomat-page';
const kFiles = ['./', 'index.html', 'index.js', 'index.wasm', 'manifest.webmanifest', 'manifest.en.webmanifest',
  'kvizomat-256.png', 'kvizomat.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(fetch(event.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(kCache).then((cache) => cache.put(event.request, copy));
    }
    return response;
  }).catch(() => caches.match(event.request, { ignoreSearch: true })
    .then((cached) => cached || Promise.reject(new Error('offline')))));
});
