// What the browser tests and benchmarks of the web build share: the build folder served on a
// local port, Debian's Chromium with software WebGL 2, and the game's status line.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

/// Serves the files of `buildDir` (nothing outside it) on 127.0.0.1; resolves to
/// { origin, close() }.
export async function serveBuild(buildDir) {
  const root = path.resolve(buildDir);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(root, name);
    if (name.includes('..') || !file.startsWith(root + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

/// Headless Chromium (/usr/bin/chromium unless CHROMIUM names another) drawing WebGL 2 in
/// software, as a machine without a GPU must. `uncapped`: animation frames as fast as they are
/// drawn, not at the display's 60 Hz (for timing frames).
export function launchChromium({ uncapped = false } = {}) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (uncapped) args.push('--disable-gpu-vsync', '--disable-frame-rate-limit');
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args });
}

/// The game's status line (game/PageStatus.h) as an object; null until the game runs.
export async function status(page) {
  const text = await page.evaluate(() =>
    window.Module && window.Module.calledRun ? window.Module.ccall('pompon_status', 'string', [], []) : 'null');
  return JSON.parse(text);
}

/// Polls the status until `test` holds; throws after `seconds`, naming `what` and the last status.
export async function waitForStatus(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await status(page);
    if (last !== null && test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`gave up after ${seconds} s waiting for ${what}; last status ${JSON.stringify(last)}`);
}
