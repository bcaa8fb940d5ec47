// The game in WebKit, the engine of Safari: Debian's WebKitWebDriver and WebKitGTK's MiniBrowser,
// on an X display of its own, played by mouse (its driver has no touch; engines.js).
'use strict';
const test = require('node:test');
const { serve } = require('./serve');
const { startXvfb } = require('./xvfb');
const { openWebKit } = require('./webdriver');
const { playEverywhere } = require('./engines');
const path = require('path');

const PAGE_DIR = process.env.VELMORA_WEB_PAGE || path.join(__dirname, '../../build-web/page');

test('the game in WebKit', async (t) => {
  const x = await startXvfb();
  t.after(x.stop);
  const site = await serve(PAGE_DIR);
  t.after(() => site.server.close());
  const { page, close } = await openWebKit(x.display);
  t.after(close);
  await page.setViewport({ width: 1280, height: 720 });
  page.pointer = 'mouse';
  await playEverywhere(t, page, site.url, 'webgl');
});
