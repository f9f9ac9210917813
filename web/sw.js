// The page's files kept for use without a network: each is fetched from the
// site while it answers (and its copy kept), else taken from the copies.
// The version names the copies; a site of another version brings a worker
// of its own, which drops the copies of the old one.
'use strict';

const version = '@ORBITS_SITE_VERSION@';
const copies = 'orbits-' + version;
// Both programs: the page starts the one this browser can run.
const files = ['./', 'index.html', 'page.js', 'orbits-simd128.js', 'orbits-simd128.wasm',
  'orbits-scalar.js', 'orbits-scalar.wasm', 'orbits.png', 'orbits-192.png', 'orbits-512.png', 'favicon.ico',
  'manifest.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(copies).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('orbits-') && n !== copies).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(copies).then((cache) => cache.put(request, copy));
    }
    return response;
  }, () => caches.match(request, {ignoreSearch: true}).then((kept) => kept || Response.error())));
});
