// The service worker: it keeps every file of the game in a cache named after the build, so the
// game starts without a network after its first load. A new build changes this file (its
// version), the browser installs it beside the old one, and the old cache goes when it takes over.
"use strict";

const VERSION = "@TB_WEB_VERSION@";
const CACHE = "tindlebox-" + VERSION;
const FILES = [
  "./",
  "index.html",
  "tindlebox-page.js",
  "tindlebox.js",
  "tindlebox.wasm",
  "tindlebox.data",
  "manifest.webmanifest",
  "icons/64.png",
  "icons/128.png",
  "icons/256.png",
  "icons/512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("tindlebox-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The game's own files come from the cache; anything else goes to the network as usual.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
