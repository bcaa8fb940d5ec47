// The game in headless Chromium, played by touch as a child would: a fresh start, the splash,
// the whole foot wash, a reload that finds level 2 unlocked, the back button, a photo taken in
// the preview and found in the gallery, a photo shared from it arriving as a PNG download, and no
// error in the page's console throughout.
//   node --test tests/web/    (./test runs it after building the page)
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const b = require('./browser');

// The first file to finish downloading into folder (Chromium writes .crdownload until then).
async function downloaded(folder, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const done = fs.readdirSync(folder).filter((n) => !n.endsWith('.crdownload'));
    if (done.length) return path.join(folder, done[0]);
    await b.sleep(100);
  }
  throw new Error(`no download in ${folder} within ${seconds} s`);
}

// The size of a PNG read whole: its signature, its header, its pixels inflated to the size the
// header says (8-bit RGB or RGBA) and its end; throws at the first thing wrong.
function pngSize(bytes) {
  const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.ok(bytes.subarray(0, 8).equals(SIGNATURE), 'a PNG signature');
  let at = 8, header = null, ended = false;
  const data = [];
  while (at + 12 <= bytes.length && !ended) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9] };
    if (type === 'IDAT') data.push(body);
    ended = type === 'IEND';
    at += 12 + length;
  }
  assert.ok(header && ended && at === bytes.length, 'a header, and an end at the end of the file');
  assert.strictEqual(header.depth, 8);
  const channels = { 2: 3, 6: 4 }[header.colour];
  assert.ok(channels, 'RGB or RGBA, not colour type ' + header.colour);
  const pixels = zlib.inflateSync(Buffer.concat(data));
  assert.strictEqual(pixels.length, header.height * (1 + header.width * channels));
  return header;
}

test('the game by touch in the browser', async (t) => {
  const { browser, site, close } = await b.openBrowser();
  t.after(close);
  const page = await b.openPage(browser, site.url + '?fresh');

  await t.test('a fresh start reaches the splash and the start menu', async () => {
    await b.waitForGame(page);
    await b.passSplash(page);
    await b.until(page, 'not pref LevelUnloced or pref LevelUnloced <= 1', 1);
  });

  await t.test('the foot wash is played to its end', async () => {
    await b.openLevel(page, 1, 'FootWashScene');
    await b.playFootWash(page);
    // Its art was drawn by the SVG workers, and neither of them stopped.
    assert.strictEqual(await page.evaluate(() => Module.velmoraSvgWorkers.length), 2);
  });

  await t.test('after a reload, level 2 is still unlocked', async () => {
    // The last write is copied into the browser's storage at once; give the copy its moment.
    await page.waitForFunction(() => (window.velmoraFlushes || 0) > 0);
    await page.goto(site.url);
    await b.waitForGame(page);
    await b.until(page, '@SimpleHideSplash.OnStartButtonClicked.active');
    await b.until(page, 'pref LevelUnloced == 2', 1);
  });

  await t.test('the browser back button is the game back key, and the page stays', async () => {
    await b.tap(page, '@SimpleHideSplash.OnStartButtonClicked');
    await b.until(page, 'scene == StartScene');
    await b.closeAdvertisement(page);
    const address = page.url();
    await page.goBack();
    await b.until(page, '@UiStart.NoButtonPress.active', 5);
    assert.strictEqual(page.url(), address);
    await b.closeAdvertisement(page);
    await b.tap(page, '@UiStart.NoButtonPress');
    await b.until(page, 'not @UiStart.NoButtonPress.active', 5);
  });

  await t.test('a photo taken in the preview is in the gallery', async () => {
    // The last level, as the decoration scenario starts it; from there on all by touch.
    await b.probe(page, { pref: 'LevelUnloced', value: 7 });
    await b.openLevel(page, 7, 'FootDecorationScene');
    await b.decorateAndPreview(page);
    await b.tap(page, 'Camera');
    await b.until(page, 'Camera.active and Canvas/Controls.active', 5);
  });

  await t.test('a photo shared from the preview arrives on the device as a PNG', async () => {
    // This browser cannot share files (no share sheet headless), so the photo is downloaded.
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-downloads-'));
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await b.until(page, 'Share.active', 5);
    await b.tap(page, 'Share');
    await b.until(page, 'ParentalGate/Panel/Keypad.active', 5);
    // A grown-up types the answer's two digits and the tick, the key to press next marked.
    for (let press = 0; press < 3; ++press) {
      await b.tap(page, '#ParentalGateAnswer.correct=true');
      await b.sleep(100);
    }
    const file = await downloaded(downloads, 20);
    assert.match(path.basename(file), /\.png$/);
    const picture = pngSize(fs.readFileSync(file));
    assert.ok(picture.width > 0 && picture.height > 0, 'a picture in ' + file);
  });

  await t.test('the photos taken in the preview are in the gallery', async () => {
    await b.until(page, 'Camera.active and Canvas/Controls.active', 10);
    await b.tap(page, 'Canvas/Controls/GalleryButton');
    await b.until(page, 'scene == GaleryScene');
    await b.closeAdvertisement(page);
    await b.until(page, 'PhotoButton.active', 5);
    const photos = await page.evaluate(() => {
      const found = [];
      const walk = (dir) => FS.readdir(dir).filter((n) => n !== '.' && n !== '..').forEach((n) => {
        const path = dir + '/' + n;
        if (FS.isDir(FS.stat(path).mode)) walk(path); else if (n.endsWith('.png')) found.push(path);
      });
      walk('/data/sdcard/DCIM');
      return found;
    });
    assert.strictEqual(photos.length, 2, 'the photo taken and the one shared: ' + photos);
  });

  assert.deepStrictEqual(page.errors, [], 'errors in the page console');
});
