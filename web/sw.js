// sw.js: keeps the page and its files in the browser, so that a visit
// without network starts the editor (its pictures are in the browser
// already). Every request goes to the network first, so that a visit online
// gets the page as it is now; the copy kept answers when the network fails.
"use strict";

const CacheName = "aniedit";
const PageFiles = ["./", "index.html", "page.js", "page.css", "aniedit.js", "aniedit.wasm",
                   "manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png",
                   "icon-maskable-512.png", "apple-touch-icon.png"];

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(PageFiles))
                  .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => e.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (e) => {
  const request = e.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  e.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      e.waitUntil(caches.open(CacheName).then((cache) => cache.put(request, copy)));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true})
                     .then((kept) => kept || Response.error())));
});
