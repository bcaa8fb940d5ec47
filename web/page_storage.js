// The copy of the game's data folder into the browser's storage (IndexedDB), in the layout of
// emscripten's IDBFS, which loads it at the next start. IDBFS's own copy never calls back when
// the browser aborts its transaction (a full quota does), so every later copy waited behind it
// and nothing more was kept, silently. This one says how each copy ended, and copies progress
// (everything outside the photos' folder) first and alone, so photos that do not fit never
// cost the child's progress.
'use strict';
(function () {
  const STORE = 'FILE_DATA';  // IDBFS's object store
  const PHOTOS = /^\/data\/sdcard\/DCIM(\/|$)/;
  // SQLite's shared-memory index beside a database in WAL mode holds nothing lasting: the first
  // connection to open it empties it and rebuilds it from the log. Not copied (64 kB each time).
  const NOT_KEPT = /-shm$/;

  // Puts the entries of paths and deletes those of gone in one transaction; done(error) once.
  function write(db, paths, gone, done) {
    if (!paths.length && !gone.length) { done(null); return; }
    let finished = false;
    const finish = (error) => { if (!finished) { finished = true; done(error); } };
    let tx;
    try {
      tx = db.transaction([STORE], 'readwrite');
    } catch (e) {
      finish(e);
      return;
    }
    tx.oncomplete = () => finish(null);
    tx.onabort = () => finish(tx.error || new Error('the browser stopped the copy'));
    const store = tx.objectStore(STORE);
    try {
      // Folders before the files in them, files before the folders they leave.
      for (const path of paths.sort()) {
        IDBFS.loadLocalEntry(path, (error, entry) => {
          if (error) throw error;
          store.put(entry, path);
        });
      }
      for (const path of gone.sort().reverse()) store.delete(path);
    } catch (e) {
      try { tx.abort(); } catch (ignored) { /* already ending */ }
      finish(e);
    }
  }

  // done(null) when all was kept; otherwise done({ part: 'progress' | 'photos', error }).
  function copy(mount, done) {
    IDBFS.getLocalSet(mount, (localError, local) => {
      if (localError) { done({ part: 'progress', error: localError }); return; }
      IDBFS.getRemoteSet(mount, (remoteError, remote) => {
        if (remoteError) { done({ part: 'progress', error: remoteError }); return; }
        const stamp = (set, path) => set.entries[path].timestamp.getTime();
        const changed = Object.keys(local.entries).filter((p) => !NOT_KEPT.test(p))
          .filter((p) => !remote.entries[p] || stamp(remote, p) !== stamp(local, p));
        const gone = Object.keys(remote.entries).filter((p) => !local.entries[p]);
        const photo = (p) => PHOTOS.test(p);
        const progress = (p) => !photo(p);
        write(remote.db, changed.filter(progress), gone.filter(progress), (progressError) => {
          if (progressError) { done({ part: 'progress', error: progressError }); return; }
          write(remote.db, changed.filter(photo), gone.filter(photo), (photoError) => {
            done(photoError ? { part: 'photos', error: photoError } : null);
          });
        });
      });
    });
  }

  window.velmoraStorageCopy = copy;
})();
