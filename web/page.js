// The page around the game: checks what the browser can do, shows the loading bar, mounts the
// browser's storage at /data, starts the game and keeps the browser's own gestures and back
// button away from it. See docs/web.md.
'use strict';
(function () {
  const messageBox = document.getElementById('message');
  const loading = document.getElementById('loading');
  const params = new URLSearchParams(location.search);

  // Every message the page itself shows, in one place (the game's own words are its content's).
  const MESSAGES = {
    fromFile: 'Velmora cannot start from a file opened on this device. ' +
      'It has to come from a web server: see docs/web.md ("./play --web" serves it).',
    noWebAssembly: 'This browser is too old to play Velmora (it has no WebAssembly). ' +
      'Please update it, or try another browser.',
    downloadFailed: 'Velmora could not be downloaded. Please check the connection and reload.',
    drawingPartFailed: 'Velmora could not load its drawing part: ',
    fault: 'Velmora stopped because of a fault: ',
    storageRefused: 'This browser does not let Velmora keep anything: progress will not be kept.',
    storageFullPhotos: 'Storage is full: new photos will not be kept.',
    storageFullProgress: 'Storage is full: progress will not be kept after the page closes.',
    soundsFailed: 'The sounds could not be downloaded: Velmora plays without them for now.',
    slowDrawing: 'This browser draws Velmora without the graphics chip, and it runs slowly. ' +
      'Turning on hardware acceleration in the browser\'s settings helps.',
    memoryDropped: 'The browser closed Velmora while it was away, to save memory. ' +
      'Everything that was kept is here.',
    seeYouSoon: 'See you soon!',
    playAgain: 'Play again',
  };

  function showMessage(text) {
    document.getElementById('message-text').textContent = text;
    messageBox.hidden = false;
    loading.style.display = 'none';
    window.velmoraState = 'stopped';
  }

  // A note said once per page, however often its cause comes back.
  const notesShown = new Set();
  function showNote(text) {
    if (notesShown.has(text)) return;
    notesShown.add(text);
    window.velmoraNotes = [...notesShown];
    const note = document.getElementById('note');
    note.textContent = text;
    note.hidden = false;
    setTimeout(() => { note.hidden = true; }, 8000);
  }

  function setProgress(fraction) {
    const percent = Math.max(0, Math.min(100, Math.floor(fraction * 100)));
    document.getElementById('loading-fill').style.width = percent + '%';
    document.getElementById('loading-text').textContent = 'Loading… ' + percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
  }

  // What the browser lacks, as the grown-up holding the device should read it; null if nothing.
  function missingFeature() {
    if (location.protocol === 'file:') {
      return MESSAGES.fromFile;
    }
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return MESSAGES.noWebAssembly;
    }
    // No WebGL is no reason to stop: the game then draws in software (velmoraDrawing).
    return null;
  }

  // The browser's storage at /data: IndexedDB through emscripten's IDBFS. Where it is refused
  // (private mode, a full disk, a test's ?storage=refused), the game plays on in memory.
  function mountStorage() {
    FS.mkdir('/data');
    const refused = () => {
      FS.unmount('/data');
      FS.mount(MEMFS, {}, '/data');
      window.velmoraStorage = 'memory';
      showNote(MESSAGES.storageRefused);
    };
    let idbWorks = false;
    try { idbWorks = !!window.indexedDB && params.get('storage') !== 'refused'; } catch (e) { idbWorks = false; }
    FS.mount(idbWorks ? IDBFS : MEMFS, {}, '/data');
    if (!idbWorks) { refused(); return; }
    Module.addRunDependency('velmora-storage');
    FS.syncfs(true, (error) => {
      if (error) refused(); else window.velmoraStorage = 'browser';
      Module.removeRunDependency('velmora-storage');
    });
  }

  // Copies the data folder into IndexedDB (page_storage.js): at once after a write, never two
  // copies at a time; a copy that fails is said once, and the next write is copied all the same.
  // A page going away closes its connection once its last copy is done: WebKit keeps a page it
  // may bring back, connection and all, and the same game loaded again then waited for ever on
  // opening its storage. The next copy opens it again (IDBFS keeps it in IDBFS.dbs). Nothing
  // written since the last copy, a page going away copies nothing (a transaction it started
  // would be frozen with it) and closes at once.
  let flushing = false, flushAgain = false, leaving = false, written = false;
  function storageWritten() {
    written = true;
    flushStorage();
  }
  function closeStorage() {
    const db = IDBFS.dbs['/data'];
    delete IDBFS.dbs['/data'];
    if (db) db.close();
  }
  function flushStorage() {
    if (window.velmoraStorage !== 'browser') return;
    if (flushing) { flushAgain = true; return; }
    if (!written) { if (leaving) closeStorage(); return; }
    written = false;
    flushing = true;
    velmoraStorageCopy(FS.lookupPath('/data').node.mount, (failed) => {
      flushing = false;
      if (failed) {
        written = true;  // tried again with the next copy
        console.warn(`velmora: the browser did not keep the ${failed.part}: ${failed.error}`);
        showNote(failed.part === 'photos' ? MESSAGES.storageFullPhotos : MESSAGES.storageFullProgress);
        window.velmoraStorageFull = failed.part;
      }
      else if (progressExists()) askToKeepStorage();
      window.velmoraFlushes = (window.velmoraFlushes || 0) + 1;
      if (flushAgain) { flushAgain = false; flushStorage(); } else if (leaving) closeStorage();
    });
  }

  // Whether the child has got past the first level: the game's own condition, as its scripts say it.
  function progressExists() {
    try {
      const answer = Module.ccall('velmora_probe', 'string', ['string'], ['{"until":"pref LevelUnloced >= 2"}']);
      return JSON.parse(answer).holds === true;
    } catch (e) {
      return false;
    }
  }

  // Once there is progress worth keeping, the browser is asked not to evict it under storage
  // pressure (Safari otherwise drops a site's storage after weeks without a visit); asked once.
  function askToKeepStorage() {
    if (window.velmoraPersistAsked || !navigator.storage || !navigator.storage.persist) return;
    window.velmoraPersistAsked = true;
    navigator.storage.persist().then((granted) => { window.velmoraPersisted = granted; }, () => {});
  }

  // A photo the child shares, offered to the device: the system share sheet where the browser
  // can share files (a phone), a PNG download otherwise. A share refused for want of a recent
  // tap falls back to the download; one the child cancels is left at that.
  function downloadPhoto(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
  window.velmoraOfferPhoto = (bytes, name) => {
    const blob = new Blob([bytes], { type: 'image/png' });
    const files = [new File([blob], name, { type: 'image/png' })];
    if (navigator.canShare && navigator.canShare({ files })) {
      navigator.share({ files }).catch((error) => {
        if (error.name !== 'AbortError') downloadPhoto(blob, name);
      });
    } else {
      downloadPhoto(blob, name);
    }
  };

  // The browser's back button is the game's back key: one history entry stays ahead of it. The
  // entry is made on a gesture (a touch's end, a click, a key): Safari and Chromium skip, on
  // the back button, an entry a page made by itself, so one made at load (or right after a
  // back) would let the back button leave the game.
  function holdBackButton() {
    let held = false;
    const hold = () => {
      if (held) return;
      held = true;
      history.pushState({ velmora: true }, '');
    };
    for (const name of ['touchend', 'pointerup', 'click', 'keydown']) document.addEventListener(name, hold, true);
    addEventListener('popstate', () => {
      held = false;
      if (Module._velmora_back_key) Module._velmora_back_key();
    });
  }

  // The game has one pointer: the first finger down (or the mouse's main button) until it lifts.
  // Pointer events carry touch, pen and mouse alike, so a tap arrives once.
  function forwardPointer(canvas) {
    let active = null;
    const send = (kind, e) => {
      const r = canvas.getBoundingClientRect();
      Module._velmora_pointer(kind, (e.clientX - r.left) * canvas.width / r.width,
        (e.clientY - r.top) * canvas.height / r.height);
    };
    canvas.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      if (active !== null || (e.pointerType === 'mouse' && e.button !== 0) || !Module._velmora_pointer) return;
      active = e.pointerId;
      if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
      send(0, e);
    });
    canvas.addEventListener('pointermove', (e) => { if (e.pointerId === active) send(1, e); });
    const lift = (e) => {
      if (e.pointerId !== active) return;
      active = null;
      send(2, e);
    };
    canvas.addEventListener('pointerup', lift);
    canvas.addEventListener('pointercancel', lift);
  }

  function keepGesturesAway() {
    const stop = (e) => { if (e.cancelable) e.preventDefault(); };
    document.addEventListener('touchmove', stop, { passive: false });
    document.addEventListener('gesturestart', stop);
    document.addEventListener('contextmenu', stop);
    document.addEventListener('selectstart', stop);
    document.addEventListener('dblclick', stop);
    // On a touch screen the first tap asks for full screen in landscape, where allowed.
    document.addEventListener('touchend', function first() {
      document.removeEventListener('touchend', first);
      const root = document.documentElement;
      if (!root.requestFullscreen || document.fullscreenElement) return;
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    });
  }

  // The sounds come in a download of their own once the game runs, so the splash plays without
  // waiting for the music; the game starts a track when its file is there. A download that fails
  // is tried again when the browser is back online.
  function fetchSounds() {
    const retry = (error) => {
      console.warn('velmora: the sounds are not here yet (' + error + '); the game plays on without them');
      showNote(MESSAGES.soundsFailed);
      window.velmoraSounds = 'failed';
      addEventListener('online', fetchSounds, { once: true });
    };
    window.velmoraSounds = 'coming';
    fetch('velmora-sounds.data').then((response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then((sounds) => {
      // The package's loader takes the bytes from here instead of downloading them itself.
      Module.getPreloadedPackage = (name) => (name.endsWith('velmora-sounds.data') ? sounds : null);
      const loader = document.createElement('script');
      loader.src = 'velmora-sounds.js';
      loader.onload = () => {
        delete Module.getPreloadedPackage;
        window.velmoraSounds = 'arrived';
      };
      loader.onerror = () => { loader.remove(); retry('its loader did not come'); };
      document.body.appendChild(loader);
    }).catch(retry);
  }

  // The offline copy is made once the game runs: filling it downloads every file, which would
  // otherwise compete with the first download for the line.
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator) || params.get('offline') === 'no') return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('velmora: no offline copy: ' + e));
  }

  // Sound may start only from a gesture the browser counts as one: Safari counts a touch's end,
  // not its start, and a drag's first touch may end long after. Every such gesture tries again
  // while the sound does not run (Safari also stops it after a call or another app's sound).
  function unlockSound() {
    const events = ['touchend', 'pointerup', 'click', 'keydown'];
    const resume = () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (!context) return;
      if (context.state !== 'running') context.resume().catch(() => {});
    };
    events.forEach((name) => document.addEventListener(name, resume, true));
  }

  // Drawn in software (no WebGL), the game says nothing unless its frames cannot keep up: over
  // four seconds of play, fewer than 24 frames a second on average.
  function watchSoftwareDrawing() {
    let frames = 0, since = 0;
    const count = (time) => {
      if (window.velmoraState !== 'running') return;
      if (document.hidden || !since) { since = time; frames = 0; }
      frames++;
      if (time - since >= 4000) {
        if (frames * 1000 / (time - since) < 24) { showNote(MESSAGES.slowDrawing); return; }
        since = time;
        frames = 0;
      }
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  }

  // Yes to "Leaving already?": a page cannot close itself, so it goes back to the page the child
  // came from when there is one, and otherwise shows a calm screen with a way to play again.
  function leaveGame() {
    window.velmoraState = 'left';
    if (Module._velmora_finish_jobs) Module._velmora_finish_jobs();
    flushStorage();
    const screen = document.getElementById('left');
    document.getElementById('left-text').textContent = MESSAGES.seeYouSoon;
    const again = document.getElementById('left-again');
    again.textContent = MESSAGES.playAgain;
    again.onclick = () => location.reload();
    screen.hidden = false;
    if (document.referrer && history.length > 2) history.go(-2);  // past the entry the back key keeps
  }

  function startGame() {
    const args = ['--data', '/data'];
    if (params.has('fresh')) args.push('--fresh');
    window.Module = {
      canvas: document.getElementById('canvas'),
      arguments: args,
      preRun: [mountStorage],
      // The content package reports "Downloading data... (done/total)".
      setStatus: (text) => {
        const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
        if (m && Number(m[2]) > 0) setProgress(0.1 + 0.9 * Number(m[1]) / Number(m[2]));
      },
      velmoraStorageWritten: storageWritten,
      velmoraLeave: leaveGame,
      velmoraDrawingChosen: () => { if (Module.velmoraDrawing === 'software') watchSoftwareDrawing(); },
      velmoraCannotStart: showMessage,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onRuntimeInitialized: () => {
        setProgress(1);
        loading.style.display = 'none';
        window.velmoraState = 'running';
        Module.callMain(args);
        if (document.wasDiscarded) showNote(MESSAGES.memoryDropped);
        unlockSound();
        fetchSounds();
        keepOfflineCopy();
      },
      onAbort: (what) => showMessage(MESSAGES.fault + what),
    };
    const keepAll = () => {
      if (Module._velmora_finish_jobs) Module._velmora_finish_jobs();
      flushStorage();
    };
    addEventListener('pagehide', () => {
      leaving = true;
      keepAll();
    });
    addEventListener('pageshow', () => { leaving = false; });
    // Hidden, the game gets no frames: its time and its sound hold at once, and come back together.
    document.addEventListener('visibilitychange', () => {
      if (Module._velmora_page_hidden) Module._velmora_page_hidden(document.hidden ? 1 : 0);
      if (document.hidden) keepAll();
    });
    // resvg is compiled once; the game's SVG workers (svg_worker.js) are handed the same module.
    fetch('resvg.wasm').then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)).then((compiled) => {
      Module.resvgModule = compiled;
      return resvg.initWasm(compiled);
    }).then(() => {
      Module.resvg = resvg;
      setProgress(0.1);
      const game = document.createElement('script');
      game.src = 'velmora.js';
      game.onerror = () => showMessage(MESSAGES.downloadFailed);
      document.body.appendChild(game);
    }, (error) => showMessage(MESSAGES.drawingPartFailed + error));
  }

  const missing = missingFeature();
  if (missing) { showMessage(missing); return; }
  keepGesturesAway();
  forwardPointer(document.getElementById('canvas'));
  holdBackButton();
  const lib = document.createElement('script');
  lib.src = 'resvg.js';
  lib.onload = startGame;
  lib.onerror = () => showMessage(MESSAGES.downloadFailed);
  document.body.appendChild(lib);
})();
