// The browser build's figures for docs/web.md, in headless Chromium with software WebGL:
// time to the first picture, bytes downloaded (gzipped) until the splash is playable (the sounds'
// download held back until then) and in all, the seconds to a playable splash over a 4 Mbit/s line,
// and every frame at 1280x720 from the game's start through the splash, the start menu, the level
// selection, the whole foot wash, the level after it, 3 s of each of the four levels after that,
// the decoration, the preview with a photo and the gallery, by scene. Never run as a test.
//   node bench/web_figures.js [PAGE_DIR ...]     (after tools/web/build.sh; several builds are
//                                                 measured one after the other, side by side)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const b = require('../tests/web/browser');

// Every animation frame from here on: its gap to the one before and the scene the game shows,
// and every resvg raster drawn on the page's own thread over 20 ms (timed by wrapping the page's
// resvg, which the game calls synchronously; the SVG workers' rasters are not on this thread).
async function recordFrames(page) {
  await page.evaluate(() => {
    window.figures = { frames: [], rasters: [] };
    const Resvg = Module.resvg.Resvg;
    Module.resvg = Object.assign({}, Module.resvg, {
      Resvg: function (...args) {
        const svg = new Resvg(...args);
        const render = svg.render.bind(svg);
        svg.render = (...options) => {
          const start = performance.now();
          const pixels = render(...options);
          const took = performance.now() - start;
          if (took > 20) window.figures.rasters.push(Math.round(took));
          return pixels;
        };
        return svg;
      },
    });
    const scene = () => JSON.parse(Module.ccall('velmora_probe', 'string', ['string'],
      ['{"until":"scene == -"}'])).why.replace(/^scene is /, '');
    let last = performance.now();
    const step = (t) => {
      window.figures.frames.push([t - last, scene()]);
      last = t;
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
}

const takeFigures = (page) => page.evaluate(() => window.figures);
const frameCount = (page) => page.evaluate(() => window.figures.frames.length);

// Per scene shown: the median frame, and the longest and the number over 50 ms after its first.
// An animation frame's time stamp is its start, so a frame lasts until the next one's; the scene
// is the one the recorder saw in it (after the game's frame). A scene's first frame is the one
// that builds it and the one that first draws it (the same frame for a scene built ahead).
function byScene(frames) {
  const scenes = {};
  for (let i = 0; i + 1 < frames.length; i++) {
    const scene = frames[i][1], length = frames[i + 1][0];
    const s = scenes[scene] || (scenes[scene] = { lengths: [], later: [], first: 0 });
    const first = i === 0 || frames[i - 1][1] !== scene || (i > 1 && frames[i - 2][1] !== scene);
    s.lengths.push(length);
    if (first) s.first = Math.max(s.first, length); else s.later.push(length);
  }
  const ms = (v) => Number(v.toFixed(1));
  return Object.fromEntries(Object.entries(scenes).map(([name, s]) => {
    const sorted = [...s.lengths].sort((x, y) => x - y);
    return [name, { frames: s.lengths.length, median: ms(sorted[Math.floor(sorted.length / 2)]),
      longestAfterFirst: ms(Math.max(0, ...s.later)), over50AfterFirst: s.later.filter((g) => g > 50).length,
      firstFrame: ms(s.first) }];
  }));
}

const leave = (page, scene) => b.until(page, `not scene == ${scene}`, 20);

// From the level selection into a level, 3 s of it with its tools waiting, out by its quit
// button and the dialog that asks first (its back button leads to the level before), and from
// the start menu to the level selection again.
async function visitLevel(page, level, scene) {
  await b.until(page, `@ChooseLevelUi.Lv${level}.interactable`, 10);
  await b.tap(page, `@ChooseLevelUi.Lv${level}`);
  await b.until(page, `scene == ${scene}`, 20);
  await b.closeAdvertisement(page);
  await b.sleep(3000);
  await b.tap(page, '@UiLevels.OnQuitPress');
  await b.until(page, '@UiLevels.OnYesPress.active', 5);
  await b.tap(page, '@UiLevels.OnYesPress');
  await b.until(page, 'scene == StartScene', 10);
  await b.closeAdvertisement(page);
  await b.tap(page, '@UiStart.PlayButtonPress');
  await b.until(page, 'scene == ChooseLevelScene');
  await b.closeAdvertisement(page);
}

// Seconds from the request to the game running (its downloads in, its first frame asked for)
// and to a playable splash (the splash's own 6 s after that, and the game's first frames), over
// a line of the given megabits per second with 40 ms of latency, nothing held back.
async function splashOverLine(browser, site, megabits) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: true });
  const bytesPerSecond = megabits * 1e6 / 8;
  await page.emulateNetworkConditions({ download: bytesPerSecond, upload: bytesPerSecond, latency: 40 });
  const start = Date.now();
  const seconds = () => ((Date.now() - start) / 1000).toFixed(1);
  await page.goto(site.url + '?fresh&offline=no');
  await page.waitForFunction(() => window.velmoraState === 'running', { timeout: 120000 });
  const running = seconds();
  await b.until(page, '@SimpleHideSplash.OnStartButtonClicked.active', 120);
  const splash = seconds();
  await page.close();
  return { running, splash };
}

async function measure(pageDir) {
  const { browser, site, close } = await b.openBrowser(pageDir);
  const splashOver4Mbit = await splashOverLine(browser, site, 4);
  site.stats.bytes = 0;
  site.stats.requests.length = 0;
  // The sounds' own download is held back until the splash plays, so the bytes counted there are
  // those the splash needed (a page with one download has no such file and counts everything).
  const releaseSounds = site.hold('/velmora-sounds.data');
  const page = await b.openPage(browser, site.url + '?fresh&offline=no', { width: 1280, height: 720, touch: true });
  await b.waitForGame(page);
  await recordFrames(page);
  const paint = await page.evaluate(() => performance.getEntriesByType('paint').map((p) => [p.name, Math.round(p.startTime)]));
  await b.until(page, '@SimpleHideSplash.OnStartButtonClicked.active');
  const splashBytes = site.stats.bytes;
  const splashFiles = site.stats.requests.map((r) => r.path);
  releaseSounds();
  await b.sleep(2000);
  await b.tap(page, '@SimpleHideSplash.OnStartButtonClicked');
  await b.until(page, 'scene == StartScene');
  await b.closeAdvertisement(page);
  await b.sleep(2000);
  await b.openLevel(page, 1, 'FootWashScene');
  await b.playFootWash(page);
  await b.tap(page, 'Next');
  await leave(page, 'FootWashScene');
  await b.closeAdvertisement(page);
  await b.sleep(3000);
  const first = await takeFigures(page);

  // The decoration, the preview and its photo, and the gallery, from a reload.
  await page.goto(site.url + '?offline=no');
  await b.waitForGame(page);
  await recordFrames(page);
  await b.until(page, '@SimpleHideSplash.OnStartButtonClicked.active');
  await b.tap(page, '@SimpleHideSplash.OnStartButtonClicked');
  await b.until(page, 'scene == StartScene');
  await b.closeAdvertisement(page);
  await b.probe(page, { pref: 'LevelUnloced', value: 7 });
  await b.tap(page, '@UiStart.PlayButtonPress');
  await b.until(page, 'scene == ChooseLevelScene');
  await b.closeAdvertisement(page);
  for (const [level, scene] of [[3, 'PedicureScene'], [4, 'FishSpaScene'], [5, 'EssentialOilsScene'], [6, 'FootMassageScene']])
    await visitLevel(page, level, scene);
  await b.until(page, '@ChooseLevelUi.Lv7.interactable', 10);
  await b.tap(page, '@ChooseLevelUi.Lv7');
  await b.until(page, 'scene == FootDecorationScene');
  await b.closeAdvertisement(page);
  await b.decorateAndPreview(page);
  await b.sleep(1000);
  const beforePhoto = await frameCount(page);
  await b.tap(page, 'Camera');
  await b.until(page, 'Camera.active and Canvas/Controls.active', 5);
  await b.sleep(1500);
  const photoFrames = (await takeFigures(page)).frames.slice(beforePhoto + 1).map(([gap]) => gap);
  await b.tap(page, 'Canvas/Controls/GalleryButton');
  await b.until(page, 'scene == GaleryScene');
  await b.closeAdvertisement(page);
  await b.sleep(3000);
  const second = await takeFigures(page);
  if (page.errors.length) throw new Error('errors in the page: ' + page.errors.join('; '));
  await close();

  const frames = [...first.frames, ...second.frames];
  const files = {};
  let whole = 0;
  for (const f of fs.readdirSync(pageDir)) {
    const p = path.join(pageDir, f);
    if (!fs.statSync(p).isFile()) continue;
    files[f] = zlib.gzipSync(fs.readFileSync(p), { level: 9 }).length;
    whole += files[f];
  }
  return { page: pageDir, paint, splashPlayableMB: (splashBytes / 1e6).toFixed(2), splashFiles, splashOver4Mbit, wholeGameMB: (whole / 1e6).toFixed(2),
    filesGzippedBytes: files, scenes: byScene(frames),
    photo: { longestFrame: Math.round(Math.max(...photoFrames)), framesOver50: photoFrames.filter((g) => g > 50).length },
    framesOver50: frames.slice(1).map(([gap], i) => [gap, frames[i][1]]).filter(([gap]) => gap > 50)
      .map(([gap, scene]) => `${scene} ${Math.round(gap)}`),
    mainThreadRastersOver20ms: [...first.rasters, ...second.rasters] };
}

async function main() {
  const dirs = process.argv.length > 2 ? process.argv.slice(2) : [path.join(__dirname, '../build-web/page')];
  for (const dir of dirs) console.log(JSON.stringify(await measure(path.resolve(dir)), null, 1));
}
main().catch((e) => { console.error(e); process.exit(1); });
