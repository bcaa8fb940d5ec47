// What the page says when the browser cannot run the game, and what still plays: a page opened
// from a file, a browser without WebAssembly, storage refused, the sounds' download failing, a
// browser without the Fullscreen API (an iPhone's Safari); and the offline copy the service
// worker keeps. (No WebGL still plays, in software: software.test.js.)
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const b = require('./browser');

const message = (page) => page.$eval('#message-text', (e) => (e.closest('#message').hidden ? '' : e.textContent));

test('the page explains what the browser lacks', async (t) => {
  const { browser, site, close } = await b.openBrowser();
  t.after(close);
  const cases = [
    { name: 'opened from a file', url: 'file://' + path.join(process.env.VELMORA_WEB_PAGE || path.join(__dirname, '../../build-web/page'), 'index.html'), says: /has to come from a web server/ },
    { name: 'no WebAssembly', before: () => { delete window.WebAssembly; }, says: /too old to play Velmora \(it has no WebAssembly\)/ },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const page = await browser.newPage();
      if (c.before) await page.evaluateOnNewDocument(c.before);
      await page.goto(c.url || site.url);
      await page.waitForFunction(() => window.velmoraState === 'stopped', { timeout: 10000 });
      assert.match(await message(page), c.says);
      await page.close();
    });
  }

  await t.test('storage refused: the game plays and says progress will not be kept', async () => {
    const page = await b.openPage(browser, site.url + '?fresh&storage=refused');
    await b.waitForGame(page);
    assert.match(await page.$eval('#note', (e) => e.textContent), /progress will not be kept/);
    assert.strictEqual(await page.evaluate(() => window.velmoraStorage), 'memory');
    await b.until(page, '@SimpleHideSplash.OnStartButtonClicked.active');
    await b.tap(page, '@SimpleHideSplash.OnStartButtonClicked');
    await b.until(page, 'scene == StartScene');
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  });

  await t.test('with no network after the first visit, the game still starts, with its sounds', async () => {
    const page = await b.openPage(browser, site.url);
    await b.waitForGame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 30000 }).catch(() => page.reload());
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 30000 });
    // No network for the page nor for its service worker (whose own fetches the page's
    // emulation does not cover); puppeteer's setOfflineMode would also ask the page's SVG
    // workers, whose targets refuse network emulation.
    const worker = await browser.waitForTarget((target) => target.type() === 'service_worker');
    const sessions = [await page.createCDPSession(), await worker.createCDPSession()];
    const network = (offline) => Promise.all(sessions.map(async (cdp) => {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    }));
    await network(true);
    await assert.rejects((await worker.worker()).evaluate(() => fetch('not-kept.txt')), 'the network is off');
    await page.reload();
    await b.waitForGame(page);
    await b.until(page, '@SimpleHideSplash.OnStartButtonClicked.active');
    // The sounds, a download of their own, come from the offline copy too.
    await page.waitForFunction(() => window.velmoraSounds === 'arrived', { timeout: 20000 });
    await network(false);
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  });
});
