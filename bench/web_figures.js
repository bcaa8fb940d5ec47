// The browser build's figures for docs/web.md, in headless Chromium with software WebGL:
// time to the first picture, bytes downloaded (gzipped) until the splash is playable (the sounds'
// download held back until then) and in all, the seconds to a playable splash over a 4 Mbit/s line,
// frame times per scene at 1280x720, and the long frames and resvg rasters from the page's start
// to the end of the foot wash's measure. Never run as a test.
//   node bench/web_figures.js [PAGE_DIR]     (after tools/web/build.sh)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const b = require('../tests/web/browser');

async function frameTimes(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    const gaps = [];
    let last = performance.now();
    const end = last + s * 1000;
    const step = (t) => {
      gaps.push(t - last);
      last = t;
      if (t < end) requestAnimationFrame(step); else resolve(gaps);
    };
    requestAnimationFrame(step);
  }), seconds);
}

function summary(gaps) {
  const sorted = [...gaps].sort((x, y) => x - y);
  return { median: sorted[Math.floor(sorted.length / 2)].toFixed(1), longest: Math.max(...gaps.slice(1)).toFixed(1), frames: gaps.length };
}

// From here on, every frame over 40 ms and every resvg raster over 20 ms is kept (the rasters are
// timed by wrapping the page's resvg, which the game calls synchronously).
async function watchLongFrames(page) {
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
          if (took > 20) window.figures.rasters.push(took);
          return pixels;
        };
        return svg;
      },
    });
    let last = performance.now();
    const step = (t) => {
      if (t - last > 40) window.figures.frames.push(t - last);
      last = t;
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
}

async function longFrames(page) {
  return page.evaluate(() => {
    const { frames, rasters } = window.figures;
    const ms = (v) => Math.round(v);
    return { framesOver40ms: frames.length, longestFrame: ms(Math.max(0, ...frames)), sumOfLongFrames: ms(frames.reduce((a, v) => a + v, 0)),
      rastersOver20ms: rasters.length, longestRaster: ms(Math.max(0, ...rasters)) };
  });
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

async function main() {
  const { browser, site, close } = await b.openBrowser();
  const splashOver4Mbit = await splashOverLine(browser, site, 4);
  site.stats.bytes = 0;
  site.stats.requests.length = 0;
  // The sounds' own download is held back until the splash plays, so the bytes counted there are
  // those the splash needed (a page with one download has no such file and counts everything).
  const releaseSounds = site.hold('/velmora-sounds.data');
  const page = await b.openPage(browser, site.url + '?fresh&offline=no', { width: 1280, height: 720, touch: true });
  await b.waitForGame(page);
  await watchLongFrames(page);
  const paint = await page.evaluate(() => performance.getEntriesByType('paint').map((p) => [p.name, p.startTime]));
  await b.until(page, '@SimpleHideSplash.OnStartButtonClicked.active');
  const splashBytes = site.stats.bytes;
  const splashFiles = site.stats.requests.map((r) => r.path);
  releaseSounds();
  const scenes = {};
  scenes.SplashScene = summary(await frameTimes(page, 3));
  await b.tap(page, '@SimpleHideSplash.OnStartButtonClicked');
  await b.until(page, 'scene == StartScene');
  await b.closeAdvertisement(page);
  scenes.StartScene = summary(await frameTimes(page, 3));
  await b.tap(page, '@UiStart.PlayButtonPress');
  await b.until(page, 'scene == ChooseLevelScene');
  await b.closeAdvertisement(page);
  scenes.ChooseLevelScene = summary(await frameTimes(page, 3));
  await b.until(page, '@ChooseLevelUi.Lv1.interactable', 10);
  await b.tap(page, '@ChooseLevelUi.Lv1');
  await b.until(page, 'scene == FootWashScene');
  await b.closeAdvertisement(page);
  scenes.FootWashScene = summary(await frameTimes(page, 3));
  const longest = await longFrames(page);
  const dir = process.argv[2] || path.join(__dirname, '../build-web/page');
  const files = {};
  let whole = 0;
  for (const f of fs.readdirSync(dir)) {
    const p = path.join(dir, f);
    if (!fs.statSync(p).isFile()) continue;
    const gz = zlib.gzipSync(fs.readFileSync(p), { level: 9 }).length;
    files[f] = gz;
    whole += gz;
  }
  console.log(JSON.stringify({ paint, splashPlayableMB: (splashBytes / 1e6).toFixed(2), splashFiles, splashOver4Mbit, wholeGameMB: (whole / 1e6).toFixed(2), filesGzippedBytes: files, scenes, longest }, null, 1));
  await close();
}
main().catch((e) => { console.error(e); process.exit(1); });
