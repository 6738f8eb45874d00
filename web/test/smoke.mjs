// The browser smoke test of the web build: the page served locally, played in headless Chromium
// at a phone's size and pixel ratio with touch: the main menu, a touch tap on PLAY, a running
// level steered by a touch drag, a level played to its end by the script in the page's address,
// a reload that finds the coins still there, and the notices where storage is missing or denied.
//
//     node web/test/smoke.mjs BUILD_DIR [ARTIFACT_DIR]
//
// BUILD_DIR holds pompon.html, .js, .wasm and .data (build/web); screenshots go to ARTIFACT_DIR
// (default BUILD_DIR/smoke). Chromium is /usr/bin/chromium unless CHROMIUM names another.
// Exit status 0 when every check passed, 1 otherwise (the failed check printed).

import fs from 'node:fs';
import path from 'node:path';
import { launchChromium, serveBuild, status, waitForStatus } from './harness.mjs';

const buildDir = path.resolve(process.argv[2] || 'build/web');
const artifacts = path.resolve(process.argv[3] || path.join(buildDir, 'smoke'));
fs.mkdirSync(artifacts, { recursive: true });

// A phone: 390 x 844 CSS pixels at pixel ratio 3, touch.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function log(text) {
  console.log(`smoke: ${text}`);
}

const server = await serveBuild(buildDir);
const origin = server.origin;
const browser = await launchChromium();

let failed = false;
function check(ok, what) {
  log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failed = true;
  return ok;
}

async function openPage(context, query = '') {
  const page = await context.newPage();
  page.on('console', (m) => {
    if (/^(script|level end|coins|states|final state|pompon)/.test(m.text()) || m.type() === 'error') {
      log(`page: ${m.text()}`);
    }
  });
  page.on('pageerror', (e) => log(`page error: ${e.message}`));
  await page.goto(`${origin}/pompon.html${query}`);
  return page;
}

// A point of the canvas by fractions of its width and height from its bottom-left corner (the
// game's own convention), in CSS pixels of the page.
async function canvasPoint(page, fx, fy) {
  const r = await page.locator('#canvas').boundingBox();
  return { x: r.x + r.width * fx, y: r.y + r.height * (1 - fy) };
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

try {
  // --- A fresh phone: menu, touch tap on PLAY, steering by touch.
  const context = await browser.newContext(phone);
  let page = await openPage(context);
  const menu = await waitForStatus(page, 'the main menu', (s) => s.app_state === 'MainMenuEntered', 120);
  check(true, `main menu in ${menu.scene} with ${menu.coins} coins`);
  const canvasSize = await page.evaluate(() => [document.getElementById('canvas').width,
                                                 document.getElementById('canvas').height]);
  // 390 x 693.3 CSS pixels (9:16) at ratio 3, rounded.
  check(canvasSize[0] === 1170 && Math.abs(canvasSize[1] - 2080) <= 1,
        `the canvas draws at the phone's pixel ratio: ${canvasSize[0]} x ${canvasSize[1]}`);
  check(await page.locator('#overlay').isHidden(), 'the loading overlay is gone');
  await page.screenshot({ path: path.join(artifacts, 'menu.png') });

  const play = await canvasPoint(page, 0.5, 0.3);
  await page.touchscreen.tap(play.x, play.y);
  const start = await waitForStatus(page, 'a running level',
                                    (s) => s.app_state === 'WaitLevelFinish' && s.group_position !== null, 60);
  check(true, `the touch on PLAY started the level (${start.scene}, level state ${start.level_state})`);

  // A finger down mid-screen, dragged to the right and held: the floating joystick steers.
  const cdp = await context.newCDPSession(page);
  const from = await canvasPoint(page, 0.5, 0.5);
  await touch(cdp, 'touchStart', [from]);
  for (let i = 1; i <= 8; ++i) {
    await touch(cdp, 'touchMove', [{ x: from.x + 10 * i, y: from.y }]);
    await page.waitForTimeout(30);
  }
  const before = await status(page);
  await page.waitForTimeout(2500);
  const after = await status(page);
  await page.screenshot({ path: path.join(artifacts, 'level.png') });
  await touch(cdp, 'touchEnd', []);
  check(after.group_position[0] > before.group_position[0] + 0.5,
        `the drag to the right moved the group along x: ${before.group_position[0].toFixed(2)} -> ` +
        `${after.group_position[0].toFixed(2)} m`);
  await page.close();

  // --- A level to its end through the address's script (smaller, so that software drawing keeps
  // up with one fixed step per frame), then a reload: the coins are still there.
  const coinsBefore = menu.coins;
  const road = 'play; autoplay; wait until result; press next; wait until menu';
  page = await openPage(context, `?script=${encodeURIComponent(road)}`);
  await page.setViewportSize({ width: 180, height: 320 });
  const ended = await waitForStatus(page, 'the end of the scripted level and the next menu',
                                    (s) => s.app_state === 'MainMenuEntered' && s.coins > coinsBefore, 600);
  check(ended.coins > coinsBefore, `the level's end paid coins: ${coinsBefore} -> ${ended.coins}`);
  await page.close();

  page = await openPage(context);
  const reloaded = await waitForStatus(page, 'the main menu after a reload',
                                       (s) => s.app_state === 'MainMenuEntered', 120);
  check(reloaded.coins === ended.coins && reloaded.scene === ended.scene,
        `after a reload the game has ${reloaded.coins} coins in ${reloaded.scene} ` +
        `(had ${ended.coins} in ${ended.scene})`);
  await page.screenshot({ path: path.join(artifacts, 'reloaded.png') });
  await context.close();

  // --- Storage the browser does not have, or refuses: a notice, and the game plays on.
  const cases = [
    { name: 'no-indexeddb', text: 'cannot keep your progress',
      init: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); } },
    { name: 'storage-denied', text: 'storage is full or denied',
      init: () => {
        IDBFactory.prototype.open = function () {
          const request = {};
          setTimeout(() => {
            request.error = new DOMException('The storage is full.', 'QuotaExceededError');
            if (request.onerror) request.onerror.call(request, { preventDefault() {} });
          }, 0);
          return request;
        };
      } },
  ];
  for (const c of cases) {
    const ctx = await browser.newContext(phone);
    await ctx.addInitScript(c.init);
    const p = await openPage(ctx);
    await waitForStatus(p, `the main menu (${c.name})`, (s) => s.app_state === 'MainMenuEntered', 120);
    const notice = await p.locator('#notice').textContent();
    check((await p.locator('#notice').isVisible()) && notice.includes(c.text),
          `${c.name}: the page says "${notice}" and the menu shows`);
    await p.screenshot({ path: path.join(artifacts, `${c.name}.png`) });
    await ctx.close();
  }
} catch (e) {
  check(false, e.message);
}

await browser.close();
server.close();
log(failed ? 'some checks failed' : `every check passed; screenshots in ${artifacts}`);
process.exit(failed ? 1 : 0);
