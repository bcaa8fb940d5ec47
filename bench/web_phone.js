// The page on a phone's and a tablet's screen, for docs/web.md: headless Chromium emulating
// 844x390 CSS px at ratio 3 and 1024x768 at ratio 2, by touch, the CPU slowed 4x; for each, side
// by side in one run, a page that only clears a WebGL canvas of the same size each frame (the
// floor this browser reaches), the game drawn through WebGL and the game drawn in software (no
// WebGL). Per scene (the splash, the start menu, the level selection, the foot wash's first
// seconds): the median frame, the longest after the scene's first, how many are over 50 ms, and
// its first frame; the canvas's pixels, the peak WebAssembly heap and the page's process memory.
// Never run as a test.
//   node bench/web_phone.js [PAGE_DIR]     (after tools/web/build.sh)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('../tests/web/browser');

const SCREENS = [
  { name: '844x390 ratio 3', width: 844, height: 390, scale: 3 },
  { name: '1024x768 ratio 2', width: 1024, height: 768, scale: 2 },
];
const SLOWDOWN = 4;
const SECONDS = 4;

const FLOOR_PAGE = `<!doctype html><html><body style="margin:0;overflow:hidden">
<canvas id="c" style="position:fixed;inset:0;width:100vw;height:100vh"></canvas><script>
const c = document.getElementById('c');
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext('webgl2') || c.getContext('webgl');
window.frames_ = []; let last = performance.now();
const step = (t) => { gl.clearColor(Math.random(), 0.5, 0.5, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  frames_.push(t - last); last = t; requestAnimationFrame(step); };
requestAnimationFrame(step);
</script></body></html>`;

const median = (xs) => { const s = [...xs].sort((a, c) => a - c); return s.length ? s[Math.floor(s.length / 2)] : 0; };
const round = (x) => Math.round(x * 10) / 10;

async function throttled(browser, screen, url, before) {
  const page = await b.openPage(browser, 'about:blank', { width: screen.width, height: screen.height, scale: screen.scale, before });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: SLOWDOWN });
  await page.goto(url);
  return { page, cdp };
}

async function floor(browser, site, screen) {
  const { page } = await throttled(browser, screen, site.url + 'floor.html');
  await b.sleep(SECONDS * 1000);
  const frames = (await page.evaluate(() => window.frames_)).slice(5);
  await page.close();
  return { median: round(median(frames)), longest: round(Math.max(...frames)) };
}

// Every animation frame's length and the scene the game showed in it, from the game's start.
async function game(browser, site, screen, webgl) {
  const before = webgl ? undefined : () => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
    };
  };
  const { page, cdp } = await throttled(browser, screen, site.url + '?fresh&offline=no', before);
  await page.waitForFunction(() => window.velmoraState === 'running', { timeout: 120000 });
  await page.evaluate(() => {
    window.record = { frames: [], heap: 0 };
    const scene = () => { try { return JSON.parse(Module.ccall('velmora_probe', 'string', ['string'], ['{"until":"scene == -"}'])).why.replace(/^scene is /, ''); } catch (e) { return 'starting'; } };
    let last = performance.now();
    const step = (t) => {
      window.record.frames.push([t - last, scene()]);
      window.record.heap = Math.max(window.record.heap, HEAP8.length);
      last = t;
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  await b.passSplash(page);
  await b.sleep(SECONDS * 1000);
  await b.tap(page, '@UiStart.PlayButtonPress');
  await b.until(page, 'scene == ChooseLevelScene', 30);
  await b.closeAdvertisement(page);
  await b.sleep(SECONDS * 1000);
  await b.until(page, '@ChooseLevelUi.Lv1.interactable', 30);
  await b.tap(page, '@ChooseLevelUi.Lv1');
  await b.until(page, 'scene == FootWashScene', 30);
  await b.closeAdvertisement(page);
  await b.sleep(SECONDS * 1000);
  const record = await page.evaluate(() => window.record);
  const canvas = await page.evaluate(() => [canvas.width, canvas.height, Module.velmoraDrawing]);
  const metrics = await cdp.send('Performance.enable').then(() => cdp.send('Performance.getMetrics'));
  await page.close();
  const scenes = {};
  const frames = record.frames;
  for (let i = 1; i < frames.length; i++) {
    const [length, scene] = frames[i];
    const s = scenes[scene] || (scenes[scene] = { first: length, later: [] });
    if (frames[i - 1][1] === scene) s.later.push(length);
  }
  const perScene = Object.fromEntries(Object.entries(scenes).filter(([n]) => n !== 'starting').map(([n, s]) => [n, {
    median: round(median(s.later)), longest: round(Math.max(0, ...s.later)), over50: s.later.filter((x) => x > 50).length, first: round(s.first),
  }]));
  const js = metrics.metrics.find((m) => m.name === 'JSHeapTotalSize');
  return { canvas, heapMB: round(record.heap / 2 ** 20), jsHeapMB: round(js ? js.value / 2 ** 20 : 0), scenes: perScene };
}

async function main() {
  const pageDir = path.resolve(process.argv[2] || path.join(__dirname, '../build-web/page'));
  // The floor page beside the game's, served from a copy so the build stays as it was.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-phone-'));
  fs.cpSync(pageDir, dir, { recursive: true });
  fs.writeFileSync(path.join(dir, 'floor.html'), FLOOR_PAGE);
  const { browser, site, close } = await b.openBrowser(dir);
  try {
    for (const screen of SCREENS) {
      console.log(`# ${screen.name}, CPU slowed ${SLOWDOWN}x (load average ${os.loadavg().map(round).join(' ')})`);
      console.log('floor (a WebGL canvas cleared each frame):', JSON.stringify(await floor(browser, site, screen)));
      for (const webgl of [true, false]) {
        const figures = await game(browser, site, screen, webgl);
        console.log(`the game, ${webgl ? 'WebGL' : 'software'}:`, JSON.stringify(figures));
      }
    }
  } finally {
    await close();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
