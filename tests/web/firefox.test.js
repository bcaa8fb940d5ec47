// The game in Firefox ESR (Debian's), over WebDriver BiDi, on an X display of its own: played by
// mouse, as its driver has no touch here (engines.js).
'use strict';
const test = require('node:test');
const b = require('./browser');
const { startXvfb } = require('./xvfb');
const { playEverywhere } = require('./engines');

test('the game in Firefox', async (t) => {
  const x = await startXvfb();
  t.after(x.stop);
  const { browser, site, close } = await b.openFirefox(x.display);
  t.after(close);
  const page = await b.openPage(browser, 'about:blank', { touch: false });
  await playEverywhere(t, page, site.url, 'webgl');
});
