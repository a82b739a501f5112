// `make screenshots`, its part on the page: the first maze in play as eyes with each dichromacy see it, for the
// README, beside the same picture with normal vision. The page of WEB_FOLDER (make web) on a server of its own on
// 127.0.0.1, in Debian's headless chromium (puppeteer-core of tests/web), whose vision deficiency emulation
// (Emulation.setEmulatedVisionDeficiency) shows the canvas as protanopia, deuteranopia and tritanopia do; each shot
// is the canvas alone, at the game's own 240 x 320.
//   node scripts/vision-screenshots.js WEB_FOLDER GAME_FOLDER OUT_FOLDER   (e.g. build/web build/game docs)
// Writes OUT_FOLDER/vision-normal.png, vision-protanopia.png, vision-deuteranopia.png and vision-tritanopia.png.
// Every wait has its limit, and the whole run ends after 120 s.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('../web/serve.js');

const [webFolder, gameFolder, outFolder] = process.argv.slice(2);
if (!webFolder || !gameFolder || !outFolder) {
  console.error('usage: node scripts/vision-screenshots.js WEB_FOLDER GAME_FOLDER OUT_FOLDER');
  process.exit(2);
}
const puppeteer = require(path.join(__dirname, '..', 'tests', 'web', 'node_modules', 'puppeteer-core'));
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
// The page shows the screen twice over in this window; each shot is brought back to one pixel per game pixel.
const VIEW = { width: 800, height: 760 };
const VIEWS = ['none', 'protanopia', 'deuteranopia', 'tritanopia'];
setTimeout(() => {
  console.error('vision-screenshots: gave up after 120 s');
  process.exit(1);
}, 120 * 1000).unref();

// A picture of the game as a data URL, for the page to hold the canvas against.
const dataUrl = (name) =>
  'data:image/png;base64,' + fs.readFileSync(path.join(gameFolder, 'images', name)).toString('base64');

// In the page: how far the canvas's rectangle (x, y, w, h) is from the same place of a picture, as the mean
// difference per channel.
async function distanceFrom(page, url, x, y, w, h) {
  return page.evaluate(
    async (url, x, y, w, h) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      c.getContext('2d').drawImage(image, 0, 0);
      const want = c.getContext('2d').getImageData(x, y, w, h).data;
      const shown = document.getElementById('screen').getContext('2d').getImageData(x, y, w, h).data;
      let sum = 0;
      for (let i = 0; i < want.length; i += 4)
        sum += Math.abs(want[i] - shown[i]) + Math.abs(want[i + 1] - shown[i + 1]) + Math.abs(want[i + 2] - shown[i + 2]);
      return sum / (w * h * 3);
    },
    url, x, y, w, h);
}

async function waitFor(what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  while (!(await test())) {
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'nibbex-vision-'));
  let server = null, browser = null;
  try {
    const url = await new Promise((resolve) => {
      server = serve(webFolder, 0, (_, address) => resolve(address));
    });
    browser = await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      userDataDir: path.join(profile, 'browser'),
      env: { ...process.env, TMPDIR: profile },
      args: ['--no-sandbox', '--disable-dev-shm-usage', '--mute-audio'],
    });
    const page = await browser.newPage();
    await page.setViewport(VIEW);
    await page.goto(url, { waitUntil: 'load' });
    const splash = dataUrl('splash.png'), background = dataUrl('background.png');
    await waitFor('the splash', async () => (await distanceFrom(page, splash, 0, 0, 240, 320)) < 4, 60);
    const box = await (await page.$('#screen')).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    // GET READY: the play field's frame under the maze, and a picture that stays as it is.
    let last = null;
    await waitFor('GET READY', async () => {
      if ((await distanceFrom(page, background, 0, 290, 240, 5)) >= 8) return false;
      const now = await page.evaluate(() => document.getElementById('screen').toDataURL());
      const still = now === last;
      last = now;
      return still;
    });
    // Into play, and some 3.6 seconds on (240 passes of the game's pace, counted by the page's waits), when the
    // ghosts are out of their house; then the canvas as it is then, laid over it as a picture, so that all four
    // shots show the same moment.
    await waitFor('GET READY taking a tap', async () => {
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      await new Promise((resolve) => setTimeout(resolve, 300));
      return (await page.evaluate(() => document.getElementById('screen').toDataURL())) !== last;
    });
    const from = await page.evaluate(() => nibbexPage.waitCount);
    await waitFor('the ghosts out', async () => (await page.evaluate(() => nibbexPage.waitCount)) > from + 240);
    await page.evaluate(async () => {
      const canvas = document.getElementById('screen');
      const still = document.createElement('img');
      still.src = canvas.toDataURL();
      await still.decode();
      const box = canvas.getBoundingClientRect();
      Object.assign(still.style, {
        position: 'fixed', left: `${box.left}px`, top: `${box.top}px`, width: `${box.width}px`,
        height: `${box.height}px`, imageRendering: 'pixelated', zIndex: 10,
      });
      document.body.appendChild(still);
    });
    const clip = { x: Math.round(box.x), y: Math.round(box.y), width: Math.round(box.width), height: Math.round(box.height) };
    const cdp = await page.createCDPSession();
    for (const type of VIEWS) {
      await cdp.send('Emulation.setEmulatedVisionDeficiency', { type });
      const shot = path.join(profile, `${type}.png`);
      await page.screenshot({ path: shot, clip: clip });
      const out = path.join(outFolder, `vision-${type === 'none' ? 'normal' : type}.png`);
      // Each game pixel shows as a square of the same colour, so sampling one of each square loses nothing.
      execFileSync('convert', [shot, '-sample', '240x320!', '-strip', out]);
      console.log(out);
    }
  } finally {
    if (browser !== null) await browser.close().catch(() => {});
    if (server !== null) server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then(
  () => process.exit(0),
  (error) => {
    console.error(`vision-screenshots: ${error.message}`);
    process.exit(1);
  });
