// Draws the home-screen icons from icon.svg with the same resvg the game uses, at build time:
//   node make_icons.js OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { Resvg, initWasm } = require('@resvg/resvg-wasm');

async function main() {
  const out = process.argv[2];
  await initWasm(fs.readFileSync(require.resolve('@resvg/resvg-wasm/index_bg.wasm')));
  const svg = fs.readFileSync(path.join(__dirname, 'icon.svg'), 'utf8');
  fs.mkdirSync(out, { recursive: true });
  // Safari's home screen takes a 180 px square of its own (apple-touch-icon in index.html).
  for (const [size, name] of [[192, 'icon-192.png'], [512, 'icon-512.png'], [180, 'apple-touch-icon.png']]) {
    const png = new Resvg(svg, { fitTo: { mode: 'width', value: size } }).render().asPng();
    fs.writeFileSync(path.join(out, name), png);
  }
}
main().catch((e) => { console.error('velmora: cannot draw the icons: ' + e); process.exit(1); });
