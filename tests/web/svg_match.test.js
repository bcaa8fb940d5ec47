// The browser's SVG drawing (resvg, as the page loads it) against the desktop's (librsvg, through
// Debian's rsvg-convert): every shipped picture at its own size, mean difference per channel of
// the premultiplied pixels at most 2/255.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { Resvg, initWasm } = require(require.resolve('@resvg/resvg-wasm', { paths: [path.join(__dirname, '../../web')] }));

const ART = path.join(__dirname, '../../content/art');
const LIMIT = 2;

// An 8-bit RGBA or RGB PNG without interlacing, as rsvg-convert writes them; RGBA out.
function decodePng(bytes) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const data = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos);
    const type = bytes.toString('ascii', pos + 4, pos + 8);
    const body = bytes.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 6 && body[9] !== 2) || body[12] !== 0) throw new Error('not an 8-bit RGB(A) PNG');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') data.push(body);
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const n = channels, stride = width * n, img = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= n ? img[y * stride + x - n] : 0;
      const b = y > 0 ? img[(y - 1) * stride + x] : 0;
      const c = x >= n && y > 0 ? img[(y - 1) * stride + x - n] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      img[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  const out = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; i++) img.copy(out, i * 4, i * n, i * n + n);
  return { width, height, pixels: out };
}

function premultiplied(rgba) {
  const out = Buffer.from(rgba);
  for (let i = 0; i < out.length; i += 4) {
    for (let k = 0; k < 3; k++) out[i + k] = Math.round(out[i + k] * out[i + 3] / 255);
  }
  return out;
}

function svgFiles(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? svgFiles(path.join(dir, e.name)) : e.name.endsWith('.svg') ? [path.join(dir, e.name)] : []);
}

test('resvg draws the shipped art as librsvg does', async () => {
  await initWasm(fs.readFileSync(require.resolve('@resvg/resvg-wasm/index_bg.wasm', { paths: [path.join(__dirname, '../../web')] })));
  const worst = [];
  for (const file of svgFiles(ART)) {
    const text = fs.readFileSync(file, 'utf8');
    const drawn = new Resvg(text).render();
    const desktop = decodePng(execFileSync('rsvg-convert', ['-w', String(drawn.width), '-h', String(drawn.height), file]));
    assert.strictEqual(desktop.width * desktop.height, drawn.width * drawn.height, file);
    const ours = drawn.pixels, theirs = premultiplied(desktop.pixels);
    const sums = [0, 0, 0, 0];
    for (let i = 0; i < ours.length; i++) sums[i % 4] += Math.abs(ours[i] - theirs[i]);
    const means = sums.map((s) => s / (ours.length / 4));
    worst.push({ file: path.relative(ART, file), mean: Math.max(...means) });
  }
  worst.sort((x, y) => y.mean - x.mean);
  console.log(`svg match: ${worst.length} pictures; largest mean differences: ` +
    worst.slice(0, 3).map((w) => `${w.file} ${w.mean.toFixed(2)}/255`).join(', '));
  assert.ok(worst.length > 100, 'the shipped art was found');
  const over = worst.filter((w) => w.mean > LIMIT);
  assert.deepStrictEqual(over, [], `pictures over ${LIMIT}/255`);
});
