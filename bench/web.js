// The web page's figures in headless chromium (make bench): the frame pace over 10 s of play on a phone's screen with
// the on-screen controls shown, from the page's performance.now(); the time from a tap or key to the first canvas
// frame that shows its effect; the time from navigation to the splash on screen, from the server and from the
// service worker's cache with the server gone; and the bytes a visitor downloads, gzip-compressed. Prints each
// against its target; exits with status 1 when one is missed.
//   node bench/web.js WEB_FOLDER GAME_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('../web/serve.js');

const [webFolder, gameFolder] = process.argv.slice(2);
const puppeteer = require(path.join(__dirname, '..', 'tests', 'web', 'node_modules', 'puppeteer-core'));
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const PLAY_SECONDS = 10;
const FRAME_MS = 15;  // the desktop's pace (play/loop.cpp)
const SPLASH_VISITS = 5;
const RESPONSES = 12;  // of taps and touches, and of keys, each opening or closing the menu
// A phone's screen: 390 x 844 css pixels at 3 device pixels each, touch.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// What a visitor's browser fetches: the worker and every file it keeps (the list the build wrote into it, less the
// folder's own address, which is index.html again), each file as a server would send it gzip-compressed.
function pageFiles() {
  const listed = fs.readFileSync(path.join(webFolder, 'sw.js'), 'utf8').match(/const FILES = (\[[^\]]*\]);/);
  if (listed === null) throw new Error(`no file list in ${path.join(webFolder, 'sw.js')}`);
  return ['sw.js', ...JSON.parse(listed[1].replace(/'/g, '"')).filter((name) => name !== './')];
}

function percentile(sorted, fraction) {
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

// Injected into the page before the watchers below, which share it: window.picturePixels(url, rows, use) loads one
// of the game's pictures and hands `use` the pixels of its top `rows` rows at the game's width of 240, as the
// canvas's getImageData gives them.
function definePicturePixels() {
  window.picturePixels = (url, rows, use) => {
    const image = new Image();
    image.src = url;
    image.onload = () => {
      const c = document.createElement('canvas');
      c.width = 240;
      c.height = rows;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      use(g.getImageData(0, 0, 240, rows).data);
    };
  };
}

// From the page's first script on: the moment (ms after navigation) the canvas first shows the splash picture,
// checked at every animation frame against a sample of its pixels.
function watchForSplash(splashUrl) {
  window.splashShownAt = null;
  window.picturePixels(splashUrl, 320, (want) => {
    const look = () => {
      const screen = document.getElementById('screen');
      if (screen === null) {
        requestAnimationFrame(look);
        return;
      }
      const have = screen.getContext('2d').getImageData(0, 0, 240, 320).data;
      let same = 0, looked = 0;
      for (let i = 0; i < have.length; i += 4 * 97, ++looked) {
        if (Math.abs(have[i] - want[i]) + Math.abs(have[i + 1] - want[i + 1]) + Math.abs(have[i + 2] - want[i + 2]) < 12)
          ++same;
      }
      if (same > 0.95 * looked) window.splashShownAt = performance.now();
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
}

// From the page's first script on: window.awaitResponse(menu) awaits the menu showing (or no longer showing); from
// then on, at every animation frame (what the browser then paints), whether the canvas shows the menu's top; the
// time from the input's own time stamp to the first frame that does goes into window.responses. The game draws
// straight onto the canvas, so the frame painted is the one that shows it. The frames are watched only while a
// response is awaited: a page asking for every frame has the browser hold its timers back after each touch until
// the next paint, which the game's frames would pay for in the pace figures.
function watchForResponses(menuUrl) {
  window.responses = [];
  window.awaiting = null;  // { menu: whether the menu is to show, since: the input's timeStamp }
  let menuTop = null;
  window.picturePixels(menuUrl, 17, (pixels) => { menuTop = pixels; });
  const input = (event) => {
    if (window.awaiting !== null && window.awaiting.since === null) window.awaiting.since = event.timeStamp;
  };
  window.addEventListener('keydown', input, true);
  window.addEventListener('pointerdown', input, true);
  let watching = false;
  const look = (now) => {
    const wait = window.awaiting;
    watching = wait !== null;
    if (!watching) return;
    requestAnimationFrame(look);
    const screen = document.getElementById('screen');
    if (wait.since === null || menuTop === null || screen === null) return;
    const have = screen.getContext('2d').getImageData(0, 0, 240, 17).data;
    let sum = 0;
    for (let i = 0; i < have.length; i += 4) sum += Math.abs(have[i] - menuTop[i]) + Math.abs(have[i + 1] - menuTop[i + 1]);
    if ((sum / (have.length / 2) < 8) === wait.menu) {
      window.responses.push(now - wait.since);
      window.awaiting = null;
    }
  };
  window.awaitResponse = (menu) => {
    window.awaiting = { menu, since: null };
    if (!watching) {
      watching = true;
      requestAnimationFrame(look);
    }
  };
}

async function measure(url, server) {
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: ['--no-sandbox', '--disable-dev-shm-usage', '--mute-audio'] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 760 });
    const picture = (name) => 'data:image/png;base64,' +
      fs.readFileSync(path.join(gameFolder, 'images', name)).toString('base64');
    await page.evaluateOnNewDocument(definePicturePixels);  // the page runs these in the order given
    await page.evaluateOnNewDocument(watchForSplash, picture('splash.png'));
    await page.evaluateOnNewDocument(watchForResponses, picture('options-nibbex.png'));
    const splashVisits = async () => {
      // The first visit in a browser just started, or first from the cache, pays for the browser's own warming up;
      // the figure is the median of the visits after it.
      const times = [];
      for (let visit = 0; visit <= SPLASH_VISITS; ++visit) {
        await page.goto(url, { waitUntil: 'load' });
        await page.waitForFunction(() => window.splashShownAt !== null, { timeout: 20000 });
        times.push(await page.evaluate(() => window.splashShownAt));
      }
      const first = times.shift();
      times.sort((a, b) => a - b);
      return [percentile(times, 0.5), first];
    };
    // From the server, past the service worker (the server forbids caching, so each visit fetches and compiles
    // everything again).
    await page.setBypassServiceWorker(true);
    const [splashMs, coldMs] = await splashVisits();
    // From the cache, with the server gone: one visit for the worker to keep the page first.
    await page.setBypassServiceWorker(false);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    await server.stop();
    const [offlineMs] = await splashVisits();

    // On a phone's screen, still from the cache: into play by the splash's tap and GET READY's.
    await page.setViewport(PHONE);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.splashShownAt !== null, { timeout: 20000 });
    const cdp = await page.createCDPSession();
    const touch = async (x, y, hold = 0) => {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      if (hold > 0) await new Promise((resolve) => setTimeout(resolve, hold));
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };
    const box = await (await page.$('#screen')).boundingBox();
    const at = (x, y) => [box.x + ((x + 0.5) * box.width) / 240, box.y + ((y + 0.5) * box.height) / 320];
    await touch(...at(120, 160));
    await new Promise((resolve) => setTimeout(resolve, 500));
    await touch(...at(120, 160));
    const controls = await page.evaluate(() => nibbexPage.controls);
    if (controls !== 'below') throw new Error(`the on-screen controls are not shown under the game (${controls})`);
    // Steered round by the on-screen pad, held half a second an arrow.
    const pad = await (await page.$('#pad')).boundingBox();
    const arrows = [[0, -1], [-1, 0], [0, 1], [1, 0]].map(([dx, dy]) =>
      [pad.x + pad.width * (0.5 + dx / 3), pad.y + pad.height * (0.5 + dy / 3)]);
    const first = await page.evaluate(() => nibbexPage.waitCount);
    for (let t = 0; t < PLAY_SECONDS * 2; ++t) await touch(...arrows[t % 4], 500);
    const waits = await page.evaluate((from) => {
      const kept = nibbexPage.waits.length;
      const out = [];
      for (let i = Math.max(from, nibbexPage.waitCount - kept); i < nibbexPage.waitCount; ++i)
        out.push([nibbexPage.waits[i % kept], nibbexPage.waitLengths[i % kept]]);
      return out;
    }, first);
    // A frame's delay is at most its 15 ms; the death animation's pauses are longer, and the frames around one
    // are not a frame's period.
    const periods = [];
    for (let i = 1; i < waits.length; ++i)
      if (waits[i - 1][1] <= FRAME_MS && waits[i][1] <= FRAME_MS) periods.push(waits[i][0] - waits[i - 1][0]);
    periods.sort((a, b) => a - b);

    // Responses: the on-screen MENU button opens the menu, a tap on its back button closes it; then Escape opens
    // and closes it. Each is timed from the input's own time stamp to the first frame that shows it. The menu does
    // not open while a life is being lost: an input that shows nothing within 3 s is tried again, untimed.
    const respond = async (menu, act, into) => {
      for (;;) {
        await page.evaluate((m) => window.awaitResponse(m), menu);
        await act();
        const shown = await page.waitForFunction(() => window.awaiting === null, { timeout: 3000 }).then(() => true,
          () => false);
        if (shown) break;
      }
      into.push(await page.evaluate(() => window.responses.pop()));
      await new Promise((resolve) => setTimeout(resolve, 200));
    };
    const touches = [], taps = [], keys = [];
    const menuButton = await (await page.$('#menu-button')).boundingBox();
    for (let n = 0; n < RESPONSES / 2; ++n) {
      await respond(true, () => touch(menuButton.x + menuButton.width / 2, menuButton.y + menuButton.height / 2, 50),
        touches);
      await respond(false, () => page.mouse.click(...at(200, 28)), taps);
    }
    for (let n = 0; n < RESPONSES / 2; ++n) {
      for (const menu of [true, false]) await respond(menu, () => page.keyboard.press('Escape'), keys);
    }
    for (const times of [touches, taps, keys]) times.sort((x, y) => x - y);
    return { splashMs, coldMs, offlineMs, periods, touches, taps, keys };
  } finally {
    await browser.close();
  }
}

async function main() {
  let total = 0;
  const sizes = [];
  for (const name of pageFiles()) {
    const gzipped = zlib.gzipSync(fs.readFileSync(path.join(webFolder, name)), { level: 9 }).length;
    sizes.push(`${name} ${(gzipped / 1024).toFixed(1)}`);
    total += gzipped;
  }
  const { server, url } = await new Promise((resolve) => serve(webFolder, 0, (s, u) => resolve({ server: s, url: u })));
  // The offline figure stops the server half way.
  let running = true;
  const stop = () => new Promise((resolve) => {
    if (!running) return resolve();
    running = false;
    server.close(resolve);
    server.closeAllConnections();
  });
  let figures;
  try {
    figures = await measure(url, { stop });
  } finally {
    await stop();
  }
  const { splashMs, coldMs, offlineMs, periods, touches, taps, keys } = figures;
  const median = percentile(periods, 0.5), p99 = percentile(periods, 0.99);
  const rows = [
    [`frame pace over ${PLAY_SECONDS} s of play on a phone's screen, steered by the on-screen pad ` +
      `(${periods.length} frames): median ${median.toFixed(2)} ms`,
      Math.abs(median - FRAME_MS) <= 1, `within 1 ms of ${FRAME_MS} ms`],
    [`frame pace p99 ${p99.toFixed(2)} ms (worst ${periods[periods.length - 1].toFixed(1)} ms)`, p99 < 20, 'under 20 ms'],
    [`navigation to the splash on screen: ${splashMs.toFixed(0)} ms (median of ${SPLASH_VISITS} visits; ` +
      `${coldMs.toFixed(0)} ms on the first visit of a browser just started)`, splashMs <= 1000, 'within 1 s'],
    [`navigation to the splash on screen from the cache, the server gone: ${offlineMs.toFixed(0)} ms (median of ` +
      `${SPLASH_VISITS} visits)`, offlineMs <= 500, 'within 500 ms'],
    ...[['a touch on the on-screen MENU to the first frame showing the menu', touches],
      ['a tap on the menu\'s back button to the first frame of play', taps],
      ['a key (Escape, opening and closing the menu) to the first frame showing its effect', keys]].map(([what, times]) => [
      `${what}: median ${percentile(times, 0.5).toFixed(1)} ms (worst ${times[times.length - 1].toFixed(1)} ms of ` +
        `${times.length})`, percentile(times, 0.5) <= 2 * FRAME_MS, `within ${2 * FRAME_MS} ms (2 frames)`]),
    [`transfer, gzip-compressed: ${(total / 1024).toFixed(1)} KB (${sizes.join(', ')})`, total < 300 * 1024,
      'under 300 KB'],
  ];
  let missed = 0;
  for (const [what, met, target] of rows) {
    console.log(`${met ? 'met   ' : 'MISSED'} ${what}; target ${target}`);
    if (!met) ++missed;
  }
  process.exit(missed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log(`web benchmark failed: ${error.stack}`);
  process.exit(1);
});
