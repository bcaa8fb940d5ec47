// The sounds come in a second download after the game starts: with that download held back,
// the splash plays, the menus work and the foot wash opens with its music waiting (a fresh start
// asks for its first track there); once the sounds come, the music sounds and the level plays
// on, with no error in the console.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const b = require('./browser');

const musicVoices = async (page) => (await b.probe(page, { voices: true })).voices
  .filter((v) => v.clip.startsWith('audio/music_'));

test('the splash plays before the sounds arrive, and the music starts once they do', async (t) => {
  const { browser, site, close } = await b.openBrowser();
  t.after(close);
  const release = site.hold('/velmora-sounds.data');
  const page = await b.openPage(browser, site.url + '?fresh&offline=no');

  await t.test('the splash, the menus and a level open without the sounds', async () => {
    await b.waitForGame(page);
    await b.passSplash(page);
    await b.openLevel(page, 1, 'FootWashScene');
    assert.ok(!site.stats.requests.some((r) => r.path === '/velmora-sounds.data'), 'the sounds were held back');
    assert.strictEqual(await page.evaluate(() => window.velmoraSounds), 'coming');
    const music = await musicVoices(page);
    assert.ok(music.length > 0 && music.every((v) => v.waiting && v.loop), JSON.stringify(music));
  });

  await t.test('the music sounds once the sounds arrive', async () => {
    release();
    await page.waitForFunction(() => window.velmoraSounds === 'arrived', { timeout: 20000 });
    let music = [];
    for (let i = 0; i < 100; i++) {
      music = await musicVoices(page);
      if (music.length && !music.some((v) => v.waiting)) break;
      await b.sleep(50);
    }
    assert.ok(music.length > 0 && !music.some((v) => v.waiting), JSON.stringify(music));
    assert.strictEqual((await b.probe(page, { voices: true })).silent, false, 'a sound card in the page');
    // The level goes on: the soap washes.
    await b.until(page, 'Soap.active', 10);
    await b.drag(page, 'Soap', 'Care/Feet', 2.5);
    await b.until(page, 'Bar.fill > 0.17', 5);
  });

  assert.deepStrictEqual(page.errors, [], 'errors in the page console');
});
