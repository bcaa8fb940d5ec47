// The page's SVG worker (web/svg_worker.js), run under node as the browser runs it: handed the
// compiled resvg, asked for shipped pictures at their own size and stretched, and for a broken
// one. Its straight 0xAARRGGBB words must give back resvg's premultiplied pixels (within the
// rounding of the round trip), rows stretched from the nearest drawn row, and a broken picture
// an error, never a hang.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const WEB = path.join(__dirname, '../../web');
const RESVG_DIR = path.dirname(require.resolve('@resvg/resvg-wasm/index_bg.wasm', { paths: [WEB] }));
const { Resvg, initWasm } = require(require.resolve('@resvg/resvg-wasm', { paths: [WEB] }));
const ART = path.join(__dirname, '../../content/art');

// The worker's script in a context of its own, with the worker globals it uses; answers() waits
// for the next message it posts.
function startWorker() {
  const posted = [];
  let wake = null;
  const context = vm.createContext({
    console, URL, TextDecoder, TextEncoder, WebAssembly, Response, fetch: undefined,
    importScripts: (name) => vm.runInContext(fs.readFileSync(path.join(RESVG_DIR, 'index.min.js'), 'utf8'), context, { filename: name }),
    postMessage: (message) => { posted.push(message); if (wake) wake(); },
  });
  context.self = context;
  vm.runInContext(fs.readFileSync(path.join(WEB, 'svg_worker.js'), 'utf8'), context, { filename: 'svg_worker.js' });
  const send = (data) => context.onmessage({ data });
  const answer = async () => {
    while (!posted.length) await new Promise((resolve) => { wake = resolve; });
    return posted.shift();
  };
  return { send, answer };
}

test('the SVG worker draws as the page does, off its thread', async (t) => {
  const compiled = await WebAssembly.compile(fs.readFileSync(path.join(RESVG_DIR, 'index_bg.wasm')));
  await initWasm(compiled);
  const worker = startWorker();
  worker.send({ resvgModule: compiled });

  const cases = [
    { name: 'a background at its own size', file: 'common/bg_start_menu.svg', scale: 1, stretch: 1 },
    { name: 'a translucent tool, made smaller', file: 'tools/ring_1.svg', scale: 0.5, stretch: 1 },
    { name: 'a picture stretched taller than drawn', file: 'tools/ring_1.svg', scale: 1, stretch: 1.5 },
  ];
  let id = 0;
  for (const c of cases) {
    await t.test(c.name, async () => {
      const text = fs.readFileSync(path.join(ART, c.file), 'utf8');
      const own = new Resvg(text);
      const width = Math.round(own.width * c.scale), height = Math.round(own.height * c.scale * c.stretch);
      own.free();
      worker.send({ id: ++id, text, width, height });
      const reply = await worker.answer();
      assert.strictEqual(reply.error, undefined);
      assert.deepStrictEqual([reply.id, reply.width, reply.height], [id, width, height]);
      const words = new Uint32Array(reply.argb);
      assert.strictEqual(words.length, width * height);
      const drawn = new Resvg(text, { fitTo: { mode: 'width', value: width } }).render();
      const pixels = drawn.pixels;  // a copy out of resvg at each read of the property
      let worst = 0, opaque = 0, alphaOff = 0;
      for (let y = 0; y < height; y++) {
        const from = Math.min(drawn.height - 1, Math.floor(y * drawn.height / height));
        for (let x = 0; x < Math.min(width, drawn.width); x++) {
          const w = words[y * width + x], a = w >>> 24, p = (from * drawn.width + x) * 4;
          if (a !== pixels[p + 3]) alphaOff++;
          if (a === 255) opaque++;
          for (let k = 0; k < 3; k++) {
            const straight = (w >>> (16 - 8 * k)) & 255;
            worst = Math.max(worst, Math.abs(Math.round(straight * a / 255) - pixels[p + k]));
          }
        }
      }
      assert.strictEqual(alphaOff, 0, 'pixels whose alpha differs');
      assert.ok(worst <= 1, `premultiplied again, off by ${worst}`);
      assert.ok(opaque > 0, 'the picture has pixels');
    });
  }

  await t.test('a broken picture is answered with what was wrong', async () => {
    worker.send({ id: ++id, text: '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect', width: 10, height: 10 });
    const reply = await worker.answer();
    assert.strictEqual(reply.id, id);
    assert.strictEqual(reply.argb, undefined);
    assert.match(reply.error, /\S/);
  });
});
