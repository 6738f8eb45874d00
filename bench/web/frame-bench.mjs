// The browser build's benchmark: the busiest level's frame in headless Chromium's software WebGL
// at 540 x 960 (pixel ratio 1), reached through busiest-level.txt as the native
// BM_BusiestLevelOffscreenFrame (bench/BusiestLevelBench.cpp) reaches it, and the download sizes
// of the page's files (as they are and gzip-compressed, as a server would send them).
//
//     node bench/web/frame-bench.mjs [BUILD_DIR]      (default build/web; needs web/test's npm ci)
//
// The frame time is the interval between animation frames over 300 frames once the level runs,
// with Chromium's 60 Hz cap off: the module's work and the browser's drawing of it together.

import fs from 'node:fs';
import path from 'node:path';
import url from 'node:url';
import zlib from 'node:zlib';
import { launchChromium, serveBuild, waitForStatus } from '../../web/test/harness.mjs';

const here = path.dirname(url.fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] || 'build/web');

for (const name of ['pompon.wasm', 'pompon.js', 'pompon.data', 'pompon.html']) {
  const bytes = fs.readFileSync(path.join(buildDir, name));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  console.log(`size ${name}: ${(bytes.length / 1024).toFixed(0)} KB, gzip ${(gz / 1024).toFixed(0)} KB`);
}

const road = fs.readFileSync(path.join(here, 'busiest-level.txt'), 'utf8');
const server = await serveBuild(buildDir);
const browser = await launchChromium({ uncapped: true });
try {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  let scriptDone = false;
  page.on('console', (m) => { if (m.text().startsWith('script:')) scriptDone = true; });
  await page.goto(`${server.origin}/pompon.html?script=${encodeURIComponent(road)}`);
  await waitForStatus(page, 'the busiest level in play',
                      (s) => scriptDone && s.app_state === 'WaitLevelFinish', 600);
  const frames = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    function tick(t) {
      times.push(t);
      if (times.length <= 300) requestAnimationFrame(tick); else resolve(times);
    }
    requestAnimationFrame(tick);
  }));
  const intervals = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
  const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
  const median = intervals[Math.floor(intervals.length / 2)];
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width,
                                            document.getElementById('canvas').height]);
  console.log(`frame (${canvas[0]} x ${canvas[1]}, software WebGL): mean ${mean.toFixed(2)} ms, ` +
              `median ${median.toFixed(2)} ms over ${intervals.length} frames`);
} finally {
  await browser.close();
  server.close();
}
