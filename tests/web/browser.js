// What the page tests share: the served page, Debian's browsers (headless Chromium driven by
// puppeteer-core over CDP, Firefox ESR over WebDriver BiDi, WebKitGTK in webdriver.js), and
// touches on the game's objects, placed where the game says they are.
'use strict';
const path = require('path');
const fs = require('fs');
const puppeteer = require(require.resolve('puppeteer-core', { paths: [path.join(__dirname, '../../web')] }));
const { serve } = require('./serve');

const CHROMIUM = process.env.VELMORA_CHROMIUM || '/usr/bin/chromium';
const FIREFOX = process.env.VELMORA_FIREFOX || '/usr/bin/firefox-esr';
const PAGE_DIR = process.env.VELMORA_WEB_PAGE || path.join(__dirname, '../../build-web/page');

// Chromium on a machine with no network but loopback: nothing of its own goes out (its
// background connections would be refused, many at a time), a new empty profile, and no
// sandbox only where it cannot start with one (as root). WebGL comes from SwiftShader, unless a
// test takes it away (webgl false: the page then draws in software).
function chromiumArgs({ webgl = true, autoplay = true } = {}) {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  args.push(...(webgl ? ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'] : ['--disable-3d-apis']));
  args.push(`--autoplay-policy=${autoplay ? 'no-user-gesture-required' : 'user-gesture-required'}`);
  return args;
}

function servedPage(pageDir) {
  if (!fs.existsSync(path.join(pageDir, 'index.html'))) throw new Error(`no page in ${pageDir}: run tools/web/build.sh`);
  return serve(pageDir);
}

// pageDir: the built page to serve (the benchmark compares two builds); options as
// chromiumArgs takes them.
async function openBrowser(pageDir = PAGE_DIR, options = {}) {
  if (!fs.existsSync(CHROMIUM)) throw new Error(`no Chromium at ${CHROMIUM}: apt-get install chromium`);
  const site = await servedPage(pageDir);
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: fs.mkdtempSync('/tmp/velmora-chromium-'),
    args: chromiumArgs(options),
  });
  return { site, browser, close: async () => { await browser.close(); site.server.close(); } };
}

// Firefox ESR on the X display given, over WebDriver BiDi. Its driver has no touch input here
// (its touch actions fail), so its pages are played by mouse.
async function openFirefox(display, pageDir = PAGE_DIR) {
  if (!fs.existsSync(FIREFOX)) throw new Error(`no Firefox at ${FIREFOX}: apt-get install firefox-esr`);
  const site = await servedPage(pageDir);
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: FIREFOX, headless: false,
    userDataDir: fs.mkdtempSync('/tmp/velmora-firefox-'), env: { ...process.env, DISPLAY: display },
    // Sound may start without a gesture, as in the Chromium tests; nothing goes out.
    extraPrefsFirefox: { 'media.autoplay.default': 0, 'network.proxy.type': 0 },
  });
  return { site, browser, pointer: 'mouse', close: async () => { await browser.close(); site.server.close(); } };
}

// A tab at the size of a device, with its console watched: every error is kept.
// before: run in the page before any of its own scripts (a browser lacking something).
async function openPage(browser, url, { width = 1280, height = 720, touch = true, scale = 1, before } = {}) {
  const page = await browser.newPage();
  if (before) await page.evaluateOnNewDocument(before);
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch, deviceScaleFactor: scale });
  page.pointer = touch ? 'touch' : 'mouse';
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.goto(url);
  return page;
}

async function probe(page, request) {
  return page.evaluate((r) => JSON.parse(Module.ccall('velmora_probe', 'string', ['string'], [r])),
    JSON.stringify(request));
}

async function until(page, condition, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await probe(page, { until: condition }).catch((e) => ({ why: String(e) }));
    if (last.error) throw new Error(`${condition}: ${last.error}`);
    if (last.holds) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`${condition} did not come within ${seconds} s (${last && last.why})`);
}

async function waitForGame(page, seconds = 60) {
  await page.waitForFunction(() => window.velmoraState === 'running' || window.velmoraState === 'stopped',
    { timeout: seconds * 1000 });
  const state = await page.evaluate(() => window.velmoraState);
  if (state !== 'running') throw new Error('the page stopped: ' + await page.$eval('#message-text', (e) => e.textContent));
  await page.waitForFunction(() => { try { return !JSON.parse(Module.ccall('velmora_probe', 'string', ['string'], ['{"until":"frame > 1"}'])).error; } catch (e) { return false; } });
}

// An object's place in CSS pixels of the page (the game answers in canvas pixels).
async function where(page, selector, part = '') {
  const p = await probe(page, { where: selector, part });
  if (p.error) throw new Error(`${selector} ${part}: ${p.error}`);
  const ratio = await page.evaluate(() => { const c = document.getElementById('canvas'); return c.clientWidth / c.width; });
  return { x: p.x * ratio, y: p.y * ratio };
}

// One finger at a time, through puppeteer's touch screen (each touch has its own id, as on a
// device); or the mouse's main button, on a page whose driver has no touch.
async function touch(page, type, point) {
  if (page.pointer === 'mouse' && page.mouse) {
    // A mouse stays inside the page (WebDriver refuses a move outside it; a finger may slide off).
    const [width, height] = await page.evaluate(() => [innerWidth, innerHeight]);
    const x = Math.max(0, Math.min(width - 1, point.x)), y = Math.max(0, Math.min(height - 1, point.y));
    if (type !== 'touchEnd') await page.mouse.move(x, y);
    if (type === 'touchStart') await page.mouse.down();
    if (type === 'touchEnd') await page.mouse.up();
    return;
  }
  if (type === 'touchStart') await page.touchscreen.touchStart(point.x, point.y);
  else if (type === 'touchMove') await page.touchscreen.touchMove(point.x, point.y);
  else await page.touchscreen.touchEnd();
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function tap(page, selector) {
  const p = await where(page, selector);
  await touch(page, 'touchStart', p);
  await sleep(60);
  await touch(page, 'touchEnd', p);
  await sleep(60);
}

// One finger: down on the object, across until its part (the object itself unless given) is
// over the destination, small circles there for hold seconds (a tool that works while it moves
// keeps working), then up.
async function drag(page, selector, destination, holdSeconds, { part = '' } = {}) {
  const grip = await where(page, selector);
  await touch(page, 'touchStart', grip);
  await sleep(50);
  let p = grip;
  for (let i = 1; i <= 20; i++) {
    const goal = await where(page, destination);
    const moved = await where(page, selector, part);
    p = { x: p.x + (goal.x - moved.x) / (21 - i), y: p.y + (goal.y - moved.y) / (21 - i) };
    await touch(page, 'touchMove', p);
    await sleep(16);
  }
  const centre = p;
  const radius = await page.evaluate(() => window.innerHeight * 0.01);
  const end = Date.now() + holdSeconds * 1000;
  for (let i = 1; Date.now() < end; i++) {
    const angle = 2 * Math.PI * i / 30;
    await touch(page, 'touchMove', { x: centre.x + radius * Math.cos(angle), y: centre.y + radius * Math.sin(angle) });
    await sleep(16);
  }
  await touch(page, 'touchEnd', centre);
  await sleep(50);
}

// The test advertisement that covers the screen between scenes stays until its close control is
// touched, as a child would.
async function closeAdvertisement(page) {
  await sleep(300);
  const shown = await probe(page, { until: 'TestInterstitial.active' });
  if (!shown.holds) return;
  await until(page, 'TestInterstitial/Close.active', 5);
  await tap(page, 'TestInterstitial/Close');
  await until(page, 'not TestInterstitial.active', 5);
}

// From the splash, once its start button shows, to the start menu.
async function passSplash(page) {
  await until(page, '@SimpleHideSplash.OnStartButtonClicked.active');
  await tap(page, '@SimpleHideSplash.OnStartButtonClicked');
  await until(page, 'scene == StartScene');
  await closeAdvertisement(page);
}

// From the start menu to a care level by the level selection.
async function openLevel(page, number, scene) {
  await tap(page, '@UiStart.PlayButtonPress');
  await until(page, 'scene == ChooseLevelScene');
  await closeAdvertisement(page);
  await until(page, `@ChooseLevelUi.Lv${number}.interactable`, 10);
  await tap(page, `@ChooseLevelUi.Lv${number}`);
  await until(page, `scene == ${scene}`);
  await closeAdvertisement(page);
}

// The whole foot wash, tool after tool, until its Next button and level 2 unlocked.
async function playFootWash(page) {
  await until(page, 'Soap.active', 10);
  await drag(page, 'Soap', 'Care/Feet', 2.5);
  await until(page, 'Bar.fill > 0.17', 5);
  await drag(page, 'Sponge', 'Care/Feet', 3);
  await until(page, 'Bar.fill > 0.24', 5);
  await drag(page, 'Handle', 'Care/Feet', 4, { part: 'Shower' });
  await until(page, 'Bar.fill > 0.5', 5);
  await until(page, 'not Handle.active', 2);
  await drag(page, 'Gel', 'Care/Feet', 0.2);
  await until(page, 'Bar.fill > 0.6', 5);
  await until(page, 'Handle.active', 20);
  await drag(page, 'Handle', 'Care/Feet', 3, { part: 'Shower' });
  await until(page, 'Bar.fill >= 0.8 and Towel.active', 5);
  await drag(page, 'Towel', 'Care/Feet', 2.5);
  await until(page, 'Next.interactable and Next.active', 5);
  await until(page, 'pref LevelUnloced == 2', 2);
}

// Once the object has stopped moving (a panel sliding in): the same place on three looks in a row.
async function settled(page, selector, seconds = 5) {
  const end = Date.now() + seconds * 1000;
  let last = null, same = 0;
  while (Date.now() < end) {
    const p = await where(page, selector).catch(() => null);
    same = p && last && p.x === last.x && p.y === last.y ? same + 1 : 0;
    if (same >= 2) return p;
    last = p;
    await sleep(50);
  }
  throw new Error(`${selector} did not stop moving within ${seconds} s`);
}

// On the decoration level: a ring, a chain and a sticker (a ring crossing the feet lands on the
// first toe it meets), then on to the preview.
async function decorateAndPreview(page) {
  await until(page, 'RingIcon.active', 10);
  for (const [item, dragged, spot] of [['Ring4', 'Ring', 'RingFourthToe1'],
    ['Neck3', 'FootNeck', 'NeckAnkle1'], ['Sticker0', 'FootSticker', 'StickerMiddle1']]) {
    await tap(page, 'RingIcon');
    await settled(page, item);
    await tap(page, item);
    // The chosen item comes out of the panel: it is gripped once it has come to rest.
    await until(page, `${dragged}.active`, 5);
    await settled(page, dragged);
    await drag(page, dragged, spot, 0.3);
  }
  await until(page, 'Next.interactable', 5);
  await tap(page, 'Next');
  await until(page, 'scene == FootPreviewScene');
  await closeAdvertisement(page);
  await until(page, 'Camera.active and Share.active', 10);
}

// The errors in the page's console so far: puppeteer's pages hear them; a WebDriver page reads
// them from the page (webdriver.js).
async function consoleErrors(page) {
  return page.harvestErrors ? page.harvestErrors() : page.errors;
}

module.exports = { chromiumArgs, closeAdvertisement, consoleErrors, openBrowser, openFirefox, openLevel, passSplash, playFootWash, decorateAndPreview, openPage, probe, until, waitForGame, where, tap, drag, touch, sleep };
