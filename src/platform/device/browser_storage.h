#pragma once
// The browser build keeps the data folder in memory and copies it into the browser's own
// storage (IndexedDB) on request; the page coalesces requests and copies again when it is
// hidden. Only the browser build has this (browser_storage_web.cpp).
namespace velmora {

// Something in the data folder changed: copy it into the browser's storage soon (never waits).
void NoteBrowserStorageWrite();

}  // namespace velmora
