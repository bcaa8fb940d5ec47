// The page in the browser's language: navigator.languages as a Japanese, a Spanish and a Swedish
// browser sends them (no Swedish table: English), each reaching the start menu with its words
// and no error in the page's console.
'use strict';
const test = require('node:test');
const assert = require('assert');
const b = require('./browser');

const CASES = [
  { languages: ['ja-JP', 'ja', 'en-US'], title: 'ライセンス' },
  { languages: ['es-ES', 'es'], title: 'Licencias' },
  { languages: ['sv-SE', 'sv'], title: 'Licences' },
];

for (const { languages, title } of CASES) {
  test(`navigator.languages ${languages.join(', ')}: the start menu says "${title}"`, async (t) => {
    const { browser, site, close } = await b.openBrowser();
    t.after(close);
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: true });
    page.errors = [];
    page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
    page.on('pageerror', (e) => page.errors.push(String(e)));
    await page.evaluateOnNewDocument((wanted) => {
      Object.defineProperty(navigator, 'languages', { get: () => wanted });
      Object.defineProperty(navigator, 'language', { get: () => wanted[0] });
    }, languages);
    await page.goto(site.url + '?fresh');
    await b.waitForGame(page);
    await b.passSplash(page);
    // The licences board's title: one word in each of these languages.
    await b.until(page, `scene == StartScene and Licenses/Title.text == ${title}`, 10);
    assert.deepStrictEqual(page.errors, [], 'errors in the page console');
  });
}
