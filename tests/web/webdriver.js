// WebKit (the engine of Safari) through Debian's WebKitWebDriver and WebKitGTK's MiniBrowser,
// spoken to over classic WebDriver (HTTP and JSON, node's own fetch). The page it gives has the
// few methods of a puppeteer page that the tests use (browser.js), so one test plays the game in
// every engine. WebKitGTK's driver has no console to listen to (and MiniBrowser under automation
// prints none), so the console errors are those the page keeps itself (velmoraFaults,
// index.html), read before each navigation and at the end.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');

const DRIVER = process.env.VELMORA_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.VELMORA_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const freePort = () => new Promise((resolve, reject) => {
  const server = net.createServer();
  server.on('error', reject);
  server.listen(0, '127.0.0.1', () => { const { port } = server.address(); server.close(() => resolve(port)); });
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class WebDriverError extends Error {}

// One WebDriver session in MiniBrowser: a tab the tests drive.
class WebKitPage {
  constructor(base, id, output) {
    this.base = base;
    this.id = id;
    this.output = output;
    this.errors = [];
    this.kind = 'webkit';
    this.fingerDown = false;
    this.touchscreen = {
      touchStart: (x, y) => this.pointerActions([{ type: 'pointerMove', x, y }, { type: 'pointerDown', button: 0 }]),
      touchMove: (x, y) => this.pointerActions([{ type: 'pointerMove', x, y }]),
      touchEnd: () => this.pointerActions([{ type: 'pointerUp', button: 0 }]),
    };
  }

  async command(method, path, body) {
    const response = await fetch(`${this.base}/session/${this.id}${path}`, {
      method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body),
    });
    const answer = await response.json();
    if (answer.value && answer.value.error) throw new WebDriverError(`${path}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  }

  // Every fault the page has kept since the last navigation, with those kept before it.
  async harvestErrors() {
    const faults = await this.evaluate(() => window.velmoraFaults || []).catch(() => []);
    this.errors.push(...faults);
    await this.evaluate(() => { if (window.velmoraFaults) window.velmoraFaults.length = 0; }).catch(() => {});
    return this.errors;
  }

  // The mouse stands for the finger: WebKitGTK's driver has no touch input (its pointer actions
  // of type "touch" are refused), and the page takes both through its pointer events alike.
  // A move stays inside the page: WebDriver refuses one outside it.
  async pointerActions(actions) {
    if (!this.viewport) this.viewport = await this.evaluate(() => [innerWidth, innerHeight]);
    const inside = (v, size) => Math.max(0, Math.min(size - 1, Math.round(v)));
    const steps = actions.map((a) => (a.type === 'pointerMove'
      ? { type: 'pointerMove', x: inside(a.x, this.viewport[0]), y: inside(a.y, this.viewport[1]), origin: 'viewport', duration: 0 } : a));
    return this.command('POST', '/actions', {
      actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' }, actions: steps }],
    });
  }

  evaluate(fn, ...args) {
    return this.command('POST', '/execute/sync', { script: `return (${fn}).apply(null, arguments);`, args });
  }

  async $eval(selector, fn) {
    return this.command('POST', '/execute/sync', {
      script: `return (${fn})(document.querySelector(arguments[0]));`, args: [selector],
    });
  }

  async waitForFunction(fn, { timeout = 30000 } = {}) {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (await this.evaluate(fn).catch(() => false)) return;
      await sleep(50);
    }
    throw new Error(`waiting for ${fn} failed: ${timeout} ms passed`);
  }

  async goto(url) { await this.harvestErrors(); return this.command('POST', '/url', { url }); }
  goBack() { return this.command('POST', '/back', {}); }
  async reload() { await this.harvestErrors(); return this.command('POST', '/refresh', {}); }
  async url() { return this.command('GET', '/url'); }
  async setViewport({ width, height }) {
    // The window's outer size: the difference to the page's viewport is MiniBrowser's own.
    await this.command('POST', '/window/rect', { width, height });
    const inner = await this.evaluate(() => [innerWidth, innerHeight]);
    await this.command('POST', '/window/rect', { width: 2 * width - inner[0], height: 2 * height - inner[1] });
    this.viewport = null;
  }
  close() { return this.command('DELETE', ''); }
}

// WebKitWebDriver on a free loopback port, MiniBrowser started by it on the X display given.
async function openWebKit(display) {
  for (const f of [DRIVER, MINIBROWSER]) {
    if (!fs.existsSync(f)) throw new Error(`no ${f}: apt-get install webkit2gtk-driver (tools/web/install.sh does)`);
  }
  const port = await freePort();
  const output = { text: '' };
  const driver = spawn(DRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
    env: { ...process.env, DISPLAY: display }, stdio: ['ignore', 'pipe', 'pipe'],
  });
  driver.stdout.on('data', (d) => { output.text += d; });
  driver.stderr.on('data', (d) => { output.text += d; });
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; ; i++) {
    const up = await fetch(`${base}/status`).then((r) => r.ok, () => false);
    if (up) break;
    if (i > 200) { driver.kill(); throw new Error('WebKitWebDriver did not answer: ' + output.text); }
    await sleep(50);
  }
  const response = await fetch(`${base}/session`, {
    method: 'POST', headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
    } } }),
  });
  const answer = await response.json();
  if (!answer.value || !answer.value.sessionId) { driver.kill(); throw new Error('no WebKit session: ' + JSON.stringify(answer)); }
  const page = new WebKitPage(base, answer.value.sessionId, output);
  return {
    page,
    close: async () => { await page.close().catch(() => {}); driver.kill(); },
  };
}

module.exports = { openWebKit };
