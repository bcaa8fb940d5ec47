// A virtual X display of our own for the browsers that need one (Firefox and WebKitGTK are not
// run headless: Firefox headless has no WebGL, MiniBrowser has no headless mode). Xvfb picks a
// free display number itself and tells it on a pipe, so tests running at once never collide.
'use strict';
const { spawn } = require('child_process');

function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let said = '', errors = '';
    xvfb.on('error', (e) => reject(new Error('cannot start Xvfb (apt-get install xvfb): ' + e.message)));
    xvfb.stderr.on('data', (d) => { errors += d; });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb stopped (${code}): ${errors}`)));
    xvfb.stdio[3].on('data', (d) => {
      said += d;
      if (said.includes('\n')) resolve({ display: ':' + said.trim(), stop: () => xvfb.kill() });
    });
  });
}

module.exports = { startXvfb };
