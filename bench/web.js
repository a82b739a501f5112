// The web page's figures in headless chromium (make bench): the frame pace over 10 s of play from the page's
// performance.now(), the time from navigation to the splash on screen, and the bytes a visitor downloads,
// gzip-compressed. Prints each against its target; exits with status 1 when one is missed.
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

// What a visitor's browser fetches, each file as a server would send it gzip-compressed.
const PAGE_FILES = ['index.html', 'page.css', 'logic.js', 'page.js', 'nibbex.js', 'nibbex.wasm', 'nibbex.data',
  'favicon.png'];

function percentile(sorted, fraction) {
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

// From the page's first script on: the moment (ms after navigation) the canvas first shows the splash picture,
// checked at every animation frame against a sample of its pixels.
function watchForSplash(splashUrl) {
  window.splashShownAt = null;
  const image = new Image();
  image.src = splashUrl;
  image.onload = () => {
    const c = document.createElement('canvas');
    c.width = 240;
    c.height = 320;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const want = g.getImageData(0, 0, 240, 320).data;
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
  };
}

async function measure(url) {
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: ['--no-sandbox', '--disable-dev-shm-usage', '--mute-audio'] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 760 });
    const splash = 'data:image/png;base64,' + fs.readFileSync(path.join(gameFolder, 'images', 'splash.png')).toString('base64');
    await page.evaluateOnNewDocument(watchForSplash, splash);
    // The first visit in a browser just started pays for the browser's own warming up; the figure is the median
    // of the visits after it (the server forbids caching, so each fetches and compiles everything again).
    const splashTimes = [];
    for (let visit = 0; visit <= SPLASH_VISITS; ++visit) {
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForFunction(() => window.splashShownAt !== null, { timeout: 20000 });
      splashTimes.push(await page.evaluate(() => window.splashShownAt));
    }
    const coldMs = splashTimes.shift();
    splashTimes.sort((a, b) => a - b);
    const splashMs = percentile(splashTimes, 0.5);
    // Into play: the splash's tap, GET READY's tap; then the player is steered round for the whole time.
    const box = await (await page.$('#screen')).boundingBox();
    const centre = [box.x + box.width / 2, box.y + box.height / 2];
    await page.mouse.click(...centre);
    await new Promise((resolve) => setTimeout(resolve, 500));
    await page.mouse.click(...centre);
    const first = await page.evaluate(() => nibbexPage.waitCount);
    const keys = ['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight'];
    for (let t = 0; t < PLAY_SECONDS * 2; ++t) {
      await page.keyboard.down(keys[t % 4]);
      await new Promise((resolve) => setTimeout(resolve, 500));
      await page.keyboard.up(keys[t % 4]);
    }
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
    return { splashMs, coldMs, periods };
  } finally {
    await browser.close();
  }
}

async function main() {
  let total = 0;
  const sizes = [];
  for (const name of PAGE_FILES) {
    const gzipped = zlib.gzipSync(fs.readFileSync(path.join(webFolder, name)), { level: 9 }).length;
    sizes.push(`${name} ${(gzipped / 1024).toFixed(1)}`);
    total += gzipped;
  }
  const { server, url } = await new Promise((resolve) => serve(webFolder, 0, (s, u) => resolve({ server: s, url: u })));
  let figures;
  try {
    figures = await measure(url);
  } finally {
    server.close();
  }
  const { splashMs, coldMs, periods } = figures;
  const median = percentile(periods, 0.5), p99 = percentile(periods, 0.99);
  const rows = [
    [`frame pace over ${PLAY_SECONDS} s of play (${periods.length} frames): median ${median.toFixed(2)} ms`,
      Math.abs(median - FRAME_MS) <= 1, `within 1 ms of ${FRAME_MS} ms`],
    [`frame pace p99 ${p99.toFixed(2)} ms (worst ${periods[periods.length - 1].toFixed(1)} ms)`, p99 < 20, 'under 20 ms'],
    [`navigation to the splash on screen: ${splashMs.toFixed(0)} ms (median of ${SPLASH_VISITS} visits; ` +
      `${coldMs.toFixed(0)} ms on the first visit of a browser just started)`, splashMs <= 1000, 'within 1 s'],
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
