// What the page itself must get right on a phone or a tablet, in headless Chromium by touch: the
// sound and the game hold together while the page is hidden; yes to "Leaving already?" leaves
// as a page can; the first visit downloads each file once; full storage keeps progress and says
// what it could not keep; Safari's rules that Chromium shares or lets us show (sound unlocked by
// a touch's end, no Fullscreen API, storage asked to persist once there is progress); and the
// sounds' download failing is said, with the game playing on.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const http = require('http');
const b = require('./browser');

const noteText = (page) => page.$eval('#note', (e) => (e.hidden ? '' : e.textContent));
const visibility = (page) => page.evaluate(() => document.visibilityState);

async function startMenu(page) {
  await b.waitForGame(page);
  await b.passSplash(page);
}

test('the page on a phone', async (t) => {
  const { browser, site, close } = await b.openBrowser();
  t.after(close);

  await t.test('hidden, the page holds the sound and the game; shown, both come back', async () => {
    const page = await b.openPage(browser, site.url + '?fresh&offline=no');
    await startMenu(page);
    await page.waitForFunction(() => window.velmoraSounds === 'arrived', { timeout: 30000 });
    assert.strictEqual((await b.probe(page, { voices: true })).held, false);
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden, { timeout: 5000 });
    assert.strictEqual((await b.probe(page, { voices: true })).held, true, 'the music holds while hidden');
    await page.bringToFront();
    await page.waitForFunction(() => !document.hidden, { timeout: 5000 });
    assert.strictEqual((await b.probe(page, { voices: true })).held, false, 'the music comes back');
    await b.until(page, 'scene == StartScene');
    await other.close();
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  });

  await t.test('yes to "Leaving already?" leaves the game, and play again starts it anew', async () => {
    const page = await b.openPage(browser, site.url + '?fresh&offline=no');
    await startMenu(page);
    await page.goBack();
    await b.until(page, '@UiStart.YesButtonPress.active', 5);
    await b.closeAdvertisement(page);
    await b.tap(page, '@UiStart.YesButtonPress');
    await page.waitForFunction(() => window.velmoraState === 'left', { timeout: 5000 });
    // Opened with no page before it, the page stays, calm, with a way back into the game.
    assert.match(await page.$eval('#left', (e) => (e.hidden ? '' : e.textContent)), /See you soon/);
    assert.strictEqual((await b.probe(page, { voices: true })).held, true, 'the game is silent');
    await page.tap('#left-again');
    await b.waitForGame(page);
    await b.until(page, '@SimpleHideSplash.OnStartButtonClicked.active');
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  });

  await t.test('once there is progress, the browser is asked once to keep the storage', async () => {
    const page = await b.openPage(browser, site.url + '?fresh&offline=no');
    await b.waitForGame(page);
    await page.waitForFunction(() => (window.velmoraFlushes || 0) > 0, { timeout: 10000 });
    assert.strictEqual(await page.evaluate(() => window.velmoraPersistAsked), undefined, 'no progress, no question');
    await b.probe(page, { pref: 'LevelUnloced', value: 2 });
    await page.waitForFunction(() => window.velmoraPersistAsked === true, { timeout: 10000 });
    await page.close();
  });

  // A full disk, as the page meets it: the browser aborts the copy of anything under the photos'
  // folder (Chromium's own quota override counts IndexedDB's growing log and cannot be set to
  // fit the progress and not a photo).
  await t.test('full storage keeps progress, says once what it cannot keep, and keeps later writes', async () => {
    const full = await b.openPage(browser, site.url + '?fresh&offline=no', {
      before: () => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (value, key) {
          const request = put.call(this, value, key);
          if (String(key).includes('/DCIM/')) this.transaction.abort();
          return request;
        };
      },
    });
    await startMenu(full);
    await b.probe(full, { pref: 'LevelUnloced', value: 7 });
    await b.openLevel(full, 7, 'FootDecorationScene');
    await b.decorateAndPreview(full);
    await b.tap(full, 'Camera');
    await full.waitForFunction(() => window.velmoraStorageFull, { timeout: 20000 });
    assert.strictEqual(await full.evaluate(() => window.velmoraStorageFull), 'photos', 'the photo did not fit, the progress did');
    assert.match(await noteText(full), /Storage is full: new photos will not be kept/);
    // A write after the failed copy is copied all the same, progress first and alone.
    const flushes = await full.evaluate(() => window.velmoraFlushes);
    await b.probe(full, { pref: 'LevelUnloced', value: 6 });
    await full.waitForFunction((n) => window.velmoraFlushes > n, { timeout: 10000 }, flushes);
    const notes = await full.evaluate(() => window.velmoraNotes);
    // Said once, and of the photos only: the progress was kept.
    assert.deepStrictEqual(notes.filter((n) => /Storage is full/.test(n)), ['Storage is full: new photos will not be kept.']);
    await full.goto(site.url + '?offline=no');
    await b.waitForGame(full);
    await b.until(full, 'pref LevelUnloced == 6', 2);
    assert.deepStrictEqual(full.errors, []);
    await full.close();
  });

  await t.test('without the Fullscreen API (an iPhone), the game plays by touch', async () => {
    const phone = await b.openPage(browser, site.url + '?fresh&offline=no', {
      width: 844, height: 390, scale: 3,
      before: () => { delete Element.prototype.requestFullscreen; delete Element.prototype.webkitRequestFullscreen; },
    });
    assert.strictEqual(await phone.evaluate(() => typeof document.documentElement.requestFullscreen), 'undefined');
    await startMenu(phone);
    await b.openLevel(phone, 1, 'FootWashScene');
    assert.deepStrictEqual(phone.errors, []);
    await phone.close();
  });

  await t.test('the sounds failing to download is said once, and the game plays on silent', async () => {
    const failing = await b.openBrowser();
    t.after(failing.close);
    failing.site.fail('/velmora-sounds.data');
    const page = await b.openPage(failing.browser, failing.site.url + '?fresh&offline=no');
    await b.waitForGame(page);
    await page.waitForFunction(() => window.velmoraSounds === 'failed', { timeout: 20000 });
    assert.match(await noteText(page), /sounds could not be downloaded/);
    await b.passSplash(page);
    await b.openLevel(page, 1, 'FootWashScene');
    // The browser's own line for the refused download is the only error.
    assert.deepStrictEqual(page.errors.filter((e) => !/status of 503/.test(e)), []);
    await page.close();
  });
});

// Headless Chromium lets sound start without any gesture, whatever its autoplay policy says, so
// the test holds the sound itself after a first tap, as a browser that needs a gesture would.
test('sound starts again on a touch that ends, not on one that only starts, as Safari asks', async (t) => {
  const { browser, site, close } = await b.openBrowser(undefined, { autoplay: false });
  t.after(close);
  const page = await b.openPage(browser, site.url + '?fresh&offline=no');
  await b.waitForGame(page);
  await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext, { timeout: 10000 });
  const state = () => page.evaluate(() => Module.SDL2.audioContext.state);
  const point = { x: 640, y: 360 };
  await b.touch(page, 'touchStart', point);
  await b.touch(page, 'touchEnd', point);
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  await b.touch(page, 'touchStart', point);
  await b.sleep(200);
  assert.strictEqual(await state(), 'suspended', 'a touch that has only started is no gesture in Safari');
  await b.touch(page, 'touchEnd', point);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
  assert.deepStrictEqual(page.errors, []);
});

test('the first visit downloads each file once, and the server answers "not modified"', async (t) => {
  const { browser, site, close } = await b.openBrowser();
  t.after(close);
  const page = await b.openPage(browser, site.url + '?fresh');
  await b.waitForGame(page);
  await page.waitForFunction(() => window.velmoraSounds === 'arrived', { timeout: 30000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => (await caches.keys()).length > 0 &&
    (await (await caches.open((await caches.keys())[0])).keys()).length >= 15, { timeout: 30000 });
  const fetched = {};
  for (const r of site.stats.requests) if (r.bytes > 0) fetched[r.path] = (fetched[r.path] || 0) + 1;
  for (const big of ['/velmora.wasm', '/velmora.data', '/velmora-sounds.data', '/resvg.wasm']) {
    assert.strictEqual(fetched[big], 1, `${big} downloaded once: ${JSON.stringify(fetched)}`);
  }
  // A revalidation with the entity tag costs no body.
  const ask = (headers) => new Promise((resolve) => http.get(site.url + 'velmora.wasm', { headers }, (res) => {
    res.resume();
    res.on('end', () => resolve(res));
  }));
  const first = await ask({});
  assert.ok(first.headers.etag, 'an entity tag');
  assert.strictEqual((await ask({ 'If-None-Match': first.headers.etag })).statusCode, 304);
  assert.strictEqual((await ask({ 'If-None-Match': 'W/"another"' })).statusCode, 200);
  assert.deepStrictEqual(page.errors, []);
});
