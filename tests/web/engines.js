// The game as a child plays it, the same in every browser engine (firefox.test.js,
// webkit.test.js, software.test.js): a fresh start to the start menu, the whole foot wash, a
// reload that finds level 2 unlocked, the back key, a photo taken in the preview and found in
// the gallery, and no error in the page's console throughout. page: a puppeteer page or a
// WebKit one (webdriver.js); drawing: 'webgl' or 'software', the drawing the page must choose;
// todo: the steps an engine is known not to pass yet, by the start of their names (reported as
// such by node's test runner, with the reason; docs/web.md lists them).
'use strict';
const assert = require('node:assert');
const b = require('./browser');

// The photos in the data folder the gallery shows.
const photos = (page) => page.evaluate(() => {
  const found = [];
  const walk = (dir) => FS.readdir(dir).filter((n) => n !== '.' && n !== '..').forEach((n) => {
    const path = dir + '/' + n;
    if (FS.isDir(FS.stat(path).mode)) walk(path); else if (n.endsWith('.png')) found.push(path);
  });
  try { walk('/data/sdcard/DCIM'); } catch (e) { /* no photo yet */ }
  return found;
});

async function playEverywhere(t, page, url, drawing, todo = {}) {
  // A known gap is a string (run, reported as to do) or { skip: reason } (not run: it would only
  // wait out its time).
  const step = (name, fn) => {
    const gap = Object.entries(todo).find(([start]) => name.startsWith(start))?.[1];
    return t.test(name, typeof gap === 'object' ? gap : { todo: gap }, fn);
  };
  await step('a fresh start reaches the splash and the start menu', async () => {
    await page.goto(url + '?fresh');
    await b.waitForGame(page);
    assert.strictEqual(await page.evaluate(() => Module.velmoraDrawing), drawing);
    await b.passSplash(page);
    await b.until(page, 'not pref LevelUnloced or pref LevelUnloced <= 1', 1);
  });

  await step('the foot wash is played to its end', async () => {
    await b.openLevel(page, 1, 'FootWashScene');
    await b.playFootWash(page);
  });

  await step('after a reload, level 2 is still unlocked', async () => {
    await page.waitForFunction(() => (window.velmoraFlushes || 0) > 0, { timeout: 20000 });
    await page.goto(url);
    await b.waitForGame(page);
    await b.until(page, '@SimpleHideSplash.OnStartButtonClicked.active');
    await b.until(page, 'pref LevelUnloced == 2', 1);
  });

  await step('the browser back button is the game back key, and the page stays', async () => {
    await b.tap(page, '@SimpleHideSplash.OnStartButtonClicked');
    await b.until(page, 'scene == StartScene');
    await b.closeAdvertisement(page);
    const address = await page.url();
    await page.goBack();
    await b.until(page, '@UiStart.NoButtonPress.active', 5);
    assert.strictEqual(await page.url(), address);
    await b.closeAdvertisement(page);
    await b.tap(page, '@UiStart.NoButtonPress');
    await b.until(page, 'not @UiStart.NoButtonPress.active', 5);
  });

  await step('a photo taken in the preview is in the gallery', async () => {
    await b.probe(page, { pref: 'LevelUnloced', value: 7 });
    await b.openLevel(page, 7, 'FootDecorationScene');
    await b.decorateAndPreview(page);
    await b.tap(page, 'Camera');
    await b.until(page, 'Camera.active and Canvas/Controls.active', 10);
    await b.tap(page, 'Canvas/Controls/GalleryButton');
    await b.until(page, 'scene == GaleryScene');
    await b.closeAdvertisement(page);
    await b.until(page, 'PhotoButton.active', 5);
    assert.strictEqual((await photos(page)).length, 1);
  });

  await step('no error in the page console', async () => {
    assert.deepStrictEqual(await b.consoleErrors(page), []);
  });
}

module.exports = { playEverywhere };
