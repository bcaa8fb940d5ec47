// The game where the browser has no WebGL at all (Chromium with its 3D interfaces off, as a
// browser that blocks WebGL on a graphics driver would): the page draws with the software
// renderer into a 2D canvas and plays the same, by touch (engines.js).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const b = require('./browser');
const { playEverywhere } = require('./engines');

test('the game without WebGL, drawn in software', async (t) => {
  const { browser, site, close } = await b.openBrowser(undefined, { webgl: false });
  t.after(close);
  const page = await b.openPage(browser, 'about:blank');
  assert.strictEqual(await page.evaluate(() => !!document.createElement('canvas').getContext('webgl')), false);
  await playEverywhere(t, page, site.url, 'software');
});
