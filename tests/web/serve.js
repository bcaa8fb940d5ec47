// A static server for the built page, on loopback unless told otherwise:
//   node tests/web/serve.js DIR [HOST] [PORT]     (./play --web runs it)
// Files go out gzipped where the browser accepts it, as a static host would send them, each with
// an entity tag, so a browser's revalidation of an unchanged file costs no body; the bytes sent
// are counted, for the download figures in docs/web.md. A test can hold back the answer for one
// path (hold(path) gives the function that lets it go), as a slow network would, or have it
// fail (fail(path): "503 Service Unavailable" from then on).
'use strict';
const crypto = require('crypto');
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
};

function serve(root, host = '127.0.0.1', port = 0) {
  const gzipped = new Map();
  const stats = { bytes: 0, requests: [] };
  const held = new Map();  // a path whose answer waits for its release
  const hold = (name) => {
    let release;
    held.set(name, new Promise((resolve) => { release = resolve; }));
    return () => { held.delete(name); release(); };
  };
  const failing = new Set();
  const fail = (name) => failing.add(name);
  const server = http.createServer(async (req, res) => {
    const url = new URL(req.url, 'http://x');
    if (held.has(url.pathname)) await held.get(url.pathname);
    if (failing.has(url.pathname)) { res.writeHead(503).end('unavailable'); return; }
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(path.normalize(root))) { res.writeHead(403).end(); return; }
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    fs.readFile(file, (error, body) => {
      if (error) { res.writeHead(404).end('not found'); return; }
      // An entity tag from the file's bytes: a revalidation of an unchanged file is answered
      // "not modified", with no body.
      const etag = 'W/"' + crypto.createHash('sha256').update(body).digest('base64url').slice(0, 27) + '"';
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache', ETag: etag };
      if ((req.headers['if-none-match'] || '').split(/\s*,\s*/).includes(etag)) {
        stats.requests.push({ path: url.pathname, bytes: 0, at: Date.now(), notModified: true });
        res.writeHead(304, headers).end();
        return;
      }
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(body, { level: 9 }));
        body = gzipped.get(file);
        headers['Content-Encoding'] = 'gzip';
      }
      stats.bytes += body.length;
      stats.requests.push({ path: url.pathname, bytes: body.length, at: Date.now() });
      res.writeHead(200, headers).end(body);
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve({
    server, stats, hold, fail, url: `http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${server.address().port}/`,
  })));
}

module.exports = { serve };

if (require.main === module) {
  const [root, host = '127.0.0.1', port = '8080'] = process.argv.slice(2);
  serve(path.resolve(root), host, Number(port)).then(({ server }) => {
    const address = server.address();
    console.log(`velmora: the game is at http://${address.address}:${address.port}/ (Ctrl-C stops it)`);
  });
}
