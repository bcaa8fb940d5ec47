// One of the page's SVG workers: draws a picture with its own resvg, off the game's thread, and
// sends back the pixels as the game keeps them (straight 0xAARRGGBB words, rows top to bottom,
// exactly width x height), in a buffer handed over rather than copied.
'use strict';
importScripts('resvg.js');
// The page sends its compiled resvg first, so the worker downloads and compiles nothing more.
let ready = null;

// resvg scales by width; the few rows a rounding may add or miss are taken from the nearest row,
// and its premultiplied bytes are made straight, rounding as the game's own conversion does
// (src/platform/render/svg_document_web.cpp), so a picture is the same from either.
function draw({ text, width, height }) {
  const svg = new resvg.Resvg(text, { fitTo: { mode: 'width', value: width } });
  const image = svg.render();
  const pixels = image.pixels;
  const drawnWidth = image.width, drawnHeight = image.height;
  image.free();
  svg.free();
  const argb = new Uint32Array(width * height);
  const columns = Math.min(width, drawnWidth);
  for (let y = 0; y < height; y++) {
    const from = Math.min(drawnHeight - 1, Math.floor(y * drawnHeight / height)) * drawnWidth * 4;
    for (let x = 0; x < columns; x++) {
      const p = from + x * 4, a = pixels[p + 3];
      if (a === 0) continue;
      const straight = (v) => Math.min(255, Math.floor((v * 255 + (a >> 1)) / a));
      argb[y * width + x] = ((a << 24) | (straight(pixels[p]) << 16) | (straight(pixels[p + 1]) << 8) |
        straight(pixels[p + 2])) >>> 0;
    }
  }
  return argb;
}

onmessage = (e) => {
  if (e.data.resvgModule) {
    ready = resvg.initWasm(e.data.resvgModule);
    return;
  }
  if (!ready) ready = resvg.initWasm(fetch('resvg.wasm'));
  const { id, width, height } = e.data;
  ready.then(() => {
    const argb = draw(e.data);
    postMessage({ id, width, height, argb: argb.buffer }, [argb.buffer]);
  }).catch((error) => postMessage({ id, error: String(error && error.message ? error.message : error) }));
};
