// The browser test of the web page: the real page from build/web/ on a static server on 127.0.0.1, driven in
// Debian's headless chromium over the DevTools protocol (puppeteer-core). One table of steps, each waiting for
// what the canvas or the page shows, never a fixed sleep. Each step runs on its own: a browser of its own (its
// storage, service worker and caches fresh), a server of its own, and whatever state it needs set up by itself, so
// that no step leans on what another one played. A failed step names itself and leaves its screenshot, and the run
// goes on to the next; each step and the whole run are bounded.
//   node tests/web/page_test.js WEB_FOLDER GAME_FOLDER [PART]
// PART runs the steps of one part of the table (ctest runs the parts side by side); all of them without it.
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('../../web/serve.js');

const [webFolder, gameFolder, onlyPart] = process.argv.slice(2);
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
// Where a failing step leaves its screenshot: the folder above the page's, in a file named after the step.
const FAILURE_SHOTS = process.env.NIBBEX_WEB_FAILURE_SHOTS || path.join(webFolder || '.', '..');
const failureShot = (name) =>
  path.join(FAILURE_SHOTS, `web-failure-${name.toLowerCase().replace(/[^a-z0-9]+/g, '-').slice(0, 60)}.png`);
// Skipped (ctest's skip status) where the page, the browser or puppeteer-core is not there: make test builds and
// installs them first (make web).
let puppeteer = null;
try {
  puppeteer = require('puppeteer-core');
} catch (error) {
  puppeteer = null;
}
if (!fs.existsSync(path.join(webFolder || '', 'nibbex.js')) || !fs.existsSync(CHROMIUM) || puppeteer === null) {
  console.log(`skipped: no page in ${webFolder}, no ${CHROMIUM} or no puppeteer-core in tests/web (make web)`);
  process.exit(77);
}
// The numbers the page shares with the game, as the page loads them before its rules.
globalThis.nibbexNumbers = require(path.resolve(webFolder, 'numbers.js'));
const { KEY } = require('../../web/logic.js');

const STEP_SECONDS = 20;  // no step waits longer than this for what it looks for
// The regression demo the page plays (tests/demos/): the desktop plays it to the summary kept beside it (ctest's
// demo_<name>), and so must the page. The shortest; at the game's pace it still plays for some 25 seconds.
const DEMO = path.join(__dirname, '..', 'demos', 'menu-record.demo');
const DEMO_SECONDS = 90;
const VIEW = { width: 800, height: 760 };  // the canvas then shows the screen twice over
// For looks(): whether the canvas shows the PAUSED message (its middle).
const PAUSED_SHOWN = 'return l.differs(\'messages\', 40, 145, 160, 30, 10, 85) < 8';

// Pictures the steps compare the canvas with, as the page loads them: data URLs of the game's own files.
function picture(name) {
  return 'data:image/png;base64,' + fs.readFileSync(path.join(gameFolder, 'images', name)).toString('base64');
}
const PICTURES = {
  splash: picture('splash.png'),
  background: picture('background.png'),
  menu: picture('options-nibbex.png'),
  keyboard: picture('menu-register.png'),
  player: picture('player.png'),
  ghosts: picture('ghosts.png'),
  fruits: picture('fruits.png'),
  knob: picture('menu-note.png'),
  buttonsUp: picture('menu-buttons-up.png'),
  buttonsDown: picture('menu-buttons-down.png'),
  messages: picture('game-messages.png'),
};

// In the page: the canvas's pixels against the pictures, and the player found by its own colours.
function installLooks(pictures) {
  const load = (url) => new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => {
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(image, 0, 0);
      resolve(g.getImageData(0, 0, image.width, image.height));
    };
    image.onerror = reject;
    image.src = url;
  });
  const screenPixels = () =>
    document.getElementById('screen').getContext('2d').getImageData(0, 0, 240, 320);
  const colour = (d, i) => (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
  window.looks = (async () => {
    const images = {};
    for (const [name, url] of Object.entries(pictures)) images[name] = await load(url);
    // The player's colours that no ghost, fruit or part of the maze's background has.
    const others = new Set();
    for (const name of ['background', 'ghosts', 'fruits']) {
      const d = images[name].data;
      const from = name === 'background' ? 37 * 240 * 4 : 0, to = name === 'background' ? 290 * 240 * 4 : d.length;
      for (let i = from; i < to; i += 4) others.add(colour(d, i));
    }
    const playerColours = new Set();
    const p = images.player.data;
    for (let i = 0; i < p.length; i += 4) if (p[i + 3] === 255 && !others.has(colour(p, i))) playerColours.add(colour(p, i));
    return {
      // Mean difference per channel of the screen's (x, y, w, h) from the picture's same place (or its own
      // place at (px, py)).
      differs(name, x, y, w, h, px = x, py = y) {
        const s = screenPixels().data;
        const d = images[name].data;
        const width = images[name].width;
        let sum = 0;
        for (let r = 0; r < h; ++r)
          for (let c = 0; c < w; ++c) {
            const i = ((y + r) * 240 + x + c) * 4;
            const j = ((py + r) * width + px + c) * 4;
            sum += Math.abs(s[i] - d[j]) + Math.abs(s[i + 1] - d[j + 1]) + Math.abs(s[i + 2] - d[j + 2]);
          }
        return sum / (w * h * 3);
      },
      // Where the player is: the centre of its own colours in the maze, or null.
      player() {
        const s = screenPixels().data;
        let n = 0, sx = 0, sy = 0;
        for (let y = 37; y < 290; ++y)
          for (let x = 0; x < 240; ++x)
            if (playerColours.has(colour(s, (y * 240 + x) * 4))) { ++n; sx += x; sy += y; }
        return n < 8 ? null : { x: sx / n, y: sy / n };
      },
      // How many columns of the screen's (x, y, w, h) hold a light pixel: the width of a text drawn there.
      brightColumns(x, y, w, h) {
        const s = screenPixels().data;
        let columns = 0;
        for (let c = 0; c < w; ++c) {
          let light = false;
          for (let r = 0; r < h && !light; ++r) {
            const i = ((y + r) * 240 + x + c) * 4;
            light = s[i] > 200 && s[i + 1] > 200 && s[i + 2] > 200;
          }
          if (light) ++columns;
        }
        return columns;
      },
      // A fingerprint of part of the screen, to see it change.
      print(x, y, w, h) {
        const s = screenPixels().data;
        let hash = 0;
        for (let r = 0; r < h; ++r)
          for (let c = 0; c < w; ++c) hash = (hash * 31 + colour(s, ((y + r) * 240 + x + c) * 4)) | 0;
        return hash;
      },
    };
  })();
}

// What the screen shows: 'splash', 'menu', 'keyboard', 'play' (the play field's frame), or 'other'.
async function screenState(page) {
  return page.evaluate(async () => {
    const l = await window.looks;
    if (l.differs('splash', 0, 0, 240, 320) < 4) return 'splash';
    if (l.differs('menu', 0, 0, 240, 17) < 8) {
      return l.differs('keyboard', 6, 55, 227, 25, 0, 0) < 30 ? 'keyboard' : 'menu';
    }
    if (l.differs('background', 0, 290, 240, 5) < 8) return 'play';
    return 'other';
  });
}

async function waitFor(what, test, seconds = STEP_SECONDS) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const looks = (page, f, ...args) => page.evaluate(async (body, args) => {
  const l = await window.looks;
  return new Function('l', 'args', body)(l, args);
}, f, args);

// A tap on the screen's pixel (x, y) by mouse, through the canvas at its scale.
async function tap(page, x, y) {
  const box = await (await page.$('#screen')).boundingBox();
  await page.mouse.click(box.x + ((x + 0.5) * box.width) / 240, box.y + ((y + 0.5) * box.height) / 320);
}

// A finger's move in four stretches; held down at its end when `lift` is false, for touchEnd to come later.
async function swipe(page, cdp, fromX, fromY, dx, dy, lift = true) {
  const box = await (await page.$('#screen')).boundingBox();
  const x = box.x + (fromX * box.width) / 240, y = box.y + (fromY * box.height) / 320;
  const scale = box.width / 240;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  for (let k = 1; k <= 4; ++k) {
    await cdp.send('Input.dispatchTouchEvent',
      { type: 'touchMove', touchPoints: [{ x: x + (dx * scale * k) / 4, y: y + (dy * scale * k) / 4 }] });
  }
  if (lift) await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The on-screen controls brought back by a touch beside the game, and the page laid out again with them. A key
// hides them, and the first touch after it brings them back, moving the game: a finger drag that started with that
// touch would be measured against where the game was before it moved.
async function bringControls(page, cdp) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 1, y: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFor('the on-screen controls shown', async () => (await layoutBoxes(page)).pad.shown);
}

// Fingers on the page at css points, as a touch screen sends them: each call gives every finger down now, the n-th
// finger always as the n-th point; a finger left out is lifted ([] lifts them all).
async function fingers(cdp, points) {
  const was = fingers.down;
  const touchPoints = points.map(([x, y], id) => ({ x, y, id }));
  if (was.length > points.length) {
    // The browser ends the touch points an end event names.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: was.slice(points.length) });
  }
  if (points.length > 0) {
    await cdp.send('Input.dispatchTouchEvent', { type: was.length < points.length ? 'touchStart' : 'touchMove', touchPoints });
  }
  fingers.down = touchPoints;
}
fingers.down = [];

// The centre of an element of the page, in css pixels, and its box.
async function centre(page, selector) {
  const box = await page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  }, selector);
  return [box.x + box.width / 2, box.y + box.height / 2, box];
}

// The boxes of the canvas and the controls, and whether each shows.
async function layoutBoxes(page) {
  return page.evaluate(() => {
    const out = { view: { width: window.innerWidth, height: window.innerHeight } };
    for (const id of ['screen', 'pad', 'pause-button', 'menu-button']) {
      const e = document.getElementById(id);
      const r = e.getBoundingClientRect();
      out[id] = { x: r.left, y: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
        shown: r.width > 0 && getComputedStyle(e).display !== 'none' };
    }
    return out;
  });
}

// Sends the player along a way by a held arrow key (the first of four that moves it); the way as [axis, sign].
async function sendPlayerAlong(page) {
  const ways = [['ArrowUp', 'y', -1], ['ArrowLeft', 'x', -1], ['ArrowDown', 'y', 1], ['ArrowRight', 'x', 1]];
  for (const [name, axis, sign] of ways) {
    const from = await looks(page, 'return l.player()');
    await page.keyboard.down(name);
    let moving = false;
    const end = Date.now() + 1500;
    while (!moving && Date.now() < end) {
      const now = await looks(page, 'return l.player()');
      moving = Boolean(now && from && (now[axis] - from[axis]) * sign > 3);
    }
    await page.keyboard.up(name);
    if (moving) return [axis, sign];
  }
  throw new Error('no arrow key moved the player');
}

// A phone's screen: 390 x 844 css pixels at 3 device pixels each, touch.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function key(page, name) {
  await page.keyboard.press(name);
}

async function preferences(page) {
  return page.evaluate(() => {
    try {
      return Module.FS.readFile('/nibbex/data/preferences.ini', { encoding: 'utf8' });
    } catch (error) {
      return '';
    }
  });
}

// A doomed game for the record steps: a maze 21 where the ghosts catch the player at once, started on, and a hall
// of fame of zeros that any dot beats, with a sound volume when given. Written into the browser's storage as the
// page's storage keeps files, by `page`, which leaves the game for it.
async function seedDoomedGame(page, url, soundVolume) {
  const rows = [];
  for (let r = 0; r <= 40; ++r) {
    let line = '';
    for (let c = 0; c <= 36; ++c) {
      const at = `${r},${c}`;
      const special = { '20,10': 'P', '20,26': '0', '19,25': '1', '21,25': '2', '20,24': '3', '3,3': 'o' }[at];
      line += special || (r >= 17 && r <= 23 && c >= 8 && c <= 28 ? '.' : '*');
    }
    rows.push(line + '\r\n');
  }
  let prefs = 'Last Level=20\n';
  for (let i = 0; i < 7; ++i) prefs += `hof-${i}-name=ZERO${i}\nhof-${i}-score=0\n`;
  if (soundVolume !== undefined) prefs += `Sound Volume=${soundVolume}\n`;
  await seedFiles(page, url, { map21: rows.join(''), 'preferences.ini': prefs });
}

// The maze in which a game lasts (tests/support/lasting.maze, also the end-to-end scripts'): the ghosts walled off
// in a room of their own, the player in a hall of dots it cannot clear, since the maze's energizer sits inside the
// walls. A step that needs play to go on plays it there, on maze 21, so that nothing the ghosts do ends its game.
const LASTING_MAZE = fs.readFileSync(path.join(__dirname, '..', 'support', 'lasting.maze'), 'utf8');

// The lasting game seeded in the step's storage (with `prefs`, more lines of the preferences), opened, and played:
// through the splash and GET READY until play goes on and the player is seen.
async function playLasting(page, url, prefs = '') {
  await seedLasting(page, url, prefs);
  await open(page, url);
  await startPlay(page);
  await waitFor('the player', () => looks(page, 'return l.player()'));
}

// The lasting game put into the browser's storage, started on, with `prefs`, more lines of the preferences.
async function seedLasting(page, url, prefs = '') {
  await seedFiles(page, url, { map21: LASTING_MAZE, 'preferences.ini': 'Last Level=20\n' + prefs });
}

// Files of the data folder put into the browser's storage before the game runs: from another page of the game's
// site (its stylesheet), so that no game is running to write its own files over them.
async function seedFiles(page, url, files) {
  await page.goto(url + 'page.css', { waitUntil: 'load' });
  await storeFiles(page, files);
}

// Writes files into the browser's storage of the data folder, as the page's storage keeps them, from `page` on the
// game's site: as another tab's save would.
async function storeFiles(page, files) {
  await storeEntries(page, Object.entries(files).map(([name, text]) => ['/nibbex/data/' + name, { text }]));
}

// Writes entries into the browser's storage of the data folder as given, from `page` on the game's site: each
// [key, { timestamp, mode, text | contents }], the timestamp a date when it is left out, the contents the bytes of
// `text` when it is given: so that a step can plant entries the page never writes.
async function storeEntries(page, entries) {
  await page.evaluate(async (entries) => {
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('/nibbex/data', 21);
      open.onupgradeneeded = () => {
        if (!open.result.objectStoreNames.contains('FILE_DATA')) {
          open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
        }
      };
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    await new Promise((resolve, reject) => {
      const t = db.transaction(['FILE_DATA'], 'readwrite');
      for (const [key, { timestamp, mode, text, contents }] of entries) {
        t.objectStore('FILE_DATA').put({ timestamp: timestamp === undefined ? new Date() : timestamp,
          mode: mode === undefined ? 0o100644 : mode,
          contents: text === undefined ? contents : new TextEncoder().encode(text) }, key);
      }
      t.oncomplete = resolve;
      t.onerror = () => reject(t.error);
    });
    db.close();
  }, entries);
}

// A demo the page was asked for that it cannot play, said under the game as it says it, and the game offered in
// its place by the end's button: said in the player's words (no path inside the page), with the game itself
// never stopped in error.
async function expectDemoRefused(page, words) {
  const shown = await waitFor(`"${words}" under the game, the game offered`, () => page.evaluate(() => {
    const lines = document.getElementById('demo-lines');
    const again = document.getElementById('again');
    if (lines.hidden || document.getElementById('ended').hidden || again.textContent !== 'Play the game') return null;
    return { lines: lines.textContent, error: nibbexPage.error, canvas: !document.getElementById('screen').hidden };
  }));
  if (shown.lines !== words || shown.error !== null || shown.canvas || /\/demos\//.test(shown.lines)) {
    throw new Error(`the page said ${JSON.stringify(shown)}, not ${JSON.stringify(words)} in place of the game`);
  }
}

// The end's button after a demo refused: the page without the demo, at its splash.
async function takeTheGameOffered(page) {
  await Promise.all([page.waitForNavigation({ waitUntil: 'load', timeout: STEP_SECONDS * 1000 }),
    page.click('#again')]);
  await page.evaluate(installLooks, PICTURES);
  await waitFor('the splash of the game', async () => (await screenState(page)) === 'splash');
  if (new URL(page.url()).search !== '') throw new Error(`the game was offered at ${page.url()}`);
}

// Counts the sounds the page starts (every effect is a Web Audio buffer source), from the page's first script on.
function countSounds() {
  window.soundsStarted = 0;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.soundsStarted += 1;
    return start.apply(this, args);
  };
}

async function open(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(installLooks, PICTURES);
}

// Past GET READY into play. GET READY takes only a press made after its first half second (one before is
// dropped), and a tired machine may draw it late: a tap on the maze every half second until play goes on, which a
// tap in play means nothing to. Play goes on when the maze changes twice running (the ghosts move): GET READY is a
// still picture, so a key pressed before then would be taken as its press, or dropped, and never steer.
async function tapIntoPlay(page, press = () => tap(page, 120, 160)) {
  const field = 'return l.print(0, 37, 240, 253)';
  let last = await looks(page, field);
  let changes = 0;
  let tapped = 0;
  await waitFor('play going on', async () => {
    const now = await looks(page, field);
    changes = now === last ? 0 : changes + 1;
    last = now;
    if (changes >= 2) return true;
    if (changes === 0 && Date.now() - tapped > 500) {
      await press();
      tapped = Date.now();
    }
    return false;
  });
}

// From the splash to GET READY.
async function pastSplash(page) {
  await waitFor('the splash', async () => (await screenState(page)) === 'splash');
  await tap(page, 120, 160);
  await waitFor('GET READY', async () => (await screenState(page)) === 'play');
}

// Up held (ArrowUp, or by `hold` and `letGo`) until the player is seen going up, then let go.
async function steerUpByKey(page, hold = () => page.keyboard.down('ArrowUp'),
  letGo = () => page.keyboard.up('ArrowUp')) {
  const before = await looks(page, 'return l.player()');
  await hold();
  await waitFor('the player moving up', async () => {
    const now = await looks(page, 'return l.player()');
    return now && now.y < before.y - 6;
  });
  await letGo();
}

// A stand-in for the browser's Gamepad API, put in before the page's scripts run: no pad until a step plugs one in
// (testPad.plug(), a pad in the standard layout, as a browser reports one connected after the page loaded), sets its
// buttons by their numbers in that layout, and unplugs it.
function standInGamepads() {
  const pads = [null, null, null, null];
  Object.defineProperty(navigator, 'getGamepads', { value: () => pads.slice() });
  const tell = (type, gamepad) => {
    const event = new Event(type);
    Object.defineProperty(event, 'gamepad', { value: gamepad });
    window.dispatchEvent(event);
  };
  window.testPad = {
    plug() {
      pads[0] = { id: 'stand-in pad', index: 0, connected: true, mapping: 'standard', timestamp: performance.now(),
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })), axes: [0, 0, 0, 0] };
      tell('gamepadconnected', pads[0]);
    },
    set(button, down) {
      Object.assign(pads[0].buttons[button], { pressed: down, touched: down, value: down ? 1 : 0 });
    },
    unplug() {
      const pad = pads[0];
      pad.connected = false;
      pads[0] = null;
      tell('gamepaddisconnected', pad);
    },
  };
}
// The standard layout's buttons the game reads.
const PAD_SOUTH = 0, PAD_BACK = 8, PAD_START = 9, PAD_UP = 12, PAD_LEFT = 14;
// A button of the stand-in pad pressed for a tenth of a second, as a finger does, and longer should the page not
// have looked at the pad meanwhile: the browser tells a pad's state only when asked, and a busy machine may hold
// the page's looks back for longer than a finger's press.
async function padPress(page, button) {
  await page.evaluate((b) => testPad.set(b, true), button);
  const since = Date.now();
  await waitFor(`the pad's button ${button} seen down`, () => page.evaluate(() => nibbexPage.padsPress().length > 0));
  await new Promise((resolve) => setTimeout(resolve, Math.max(0, 100 - (Date.now() - since))));
  await page.evaluate((b) => testPad.set(b, false), button);
  await waitFor(`the pad's button ${button} seen up`, () => page.evaluate(() => nibbexPage.padsPress().length === 0));
}

// Through the splash and GET READY into play.
async function startPlay(page) {
  await pastSplash(page);
  await tapIntoPlay(page);
}

// A doomed game (seedDoomedGame) played from the splash to its name entry: GET READY, three lives lost, then GAME
// OVER waits for a tap, which opens the name entry (a tap on the maze every half second means nothing before it).
async function playToNameEntry(page) {
  await pastSplash(page);
  let tapped = 0;
  await waitFor('the name entry', async () => {
    if ((await screenState(page)) === 'keyboard') return true;
    if (Date.now() - tapped > 500) {
      await tap(page, 120, 200);
      tapped = Date.now();
    }
    return false;
  });
}

// A doomed game played to its record, entered as `name` and saved. Returns once the record is in the page's data
// folder and handed to the storage.
async function enterRecord(page, name) {
  await playToNameEntry(page);
  await page.keyboard.type(name.toLowerCase());
  await key(page, 'F3');
  const stored = new RegExp(`=${name}\\b`);
  await waitFor(`${name} in the stored hall of fame`, async () => stored.test(await preferences(page)));
  await waitFor('the storage written', () => page.evaluate(() => nibbexPage.kept()));
}

// Escape until the menu shows: from play or GET READY, repeated, as a wait drops what came just after the press it
// took.
async function escapeToMenu(page) {
  let pressed = 0;
  await waitFor('the menu', async () => {
    if ((await screenState(page)) === 'menu') return true;
    if (Date.now() - pressed > 700) {
      await key(page, 'Escape');
      pressed = Date.now();
    }
    return false;
  });
}

// The steps, each [part, name, run]: `run` gets its own page in its own browser, on a server of its own at `url`
// (see runStep), and sets up the state it needs itself.
const steps = [
  ['start', 'the splash shows', async ({ page, url }) => {
    await open(page, url);
    await waitFor('the splash', async () => (await screenState(page)) === 'splash');
    return `${Math.round(await page.evaluate(() => performance.now()))} ms after the page began`;
  }],
  ['start', 'the page is installable: its manifest and icons', async ({ page, cdp, url }) => {
    await open(page, url);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      return (await fetch(link.href)).json();
    });
    const wanted = { name: 'Nibbex', short_name: 'Nibbex', id: './', start_url: './', scope: './',
      display: 'standalone', display_override: ['fullscreen', 'standalone'], orientation: 'portrait' };
    for (const [field, value] of Object.entries(wanted)) {
      if (JSON.stringify(manifest[field]) !== JSON.stringify(value)) {
        throw new Error(`the manifest's ${field} is ${JSON.stringify(manifest[field])}`);
      }
    }
    // Each icon as large as it says; one maskable; and the touch icon of 180.
    const icons = [...manifest.icons.map((i) => [i.src, Number(i.sizes.split('x')[0])]), ['apple-touch-icon.png', 180]];
    for (const [src, size] of icons) {
      const drawn = await page.evaluate((u) => new Promise((resolve) => {
        const image = new Image();
        image.onload = () => resolve(image.naturalWidth === image.naturalHeight ? image.naturalWidth : -1);
        image.onerror = () => resolve(0);
        image.src = u;
      }), url + src);
      if (drawn !== size) throw new Error(`${src} is ${drawn} pixels, not ${size}`);
    }
    if (!manifest.icons.some((i) => i.purpose === 'maskable')) throw new Error('no maskable icon');
    // The browser's own word: no installability errors once the worker runs.
    await waitFor('the service worker running', () => page.evaluate(async () =>
      (await navigator.serviceWorker.ready).active !== null));
    const errors = await waitFor('the browser\'s installability check', async () => {
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      return installabilityErrors;
    });
    if (errors.length > 0) throw new Error(`installability errors: ${JSON.stringify(errors)}`);
  }],
  ['start', 'the canvas fits the window by whole factors, crisp', async ({ page, url }) => {
    await open(page, url);
    // [window, css size of the canvas, its pixels]: 800 x 760 leaves room for twice the screen, 500 x 400 for once;
    // the screen's own size shows it whole without the keys line, and a window too low for it shows it smaller,
    // smooth, and whole.
    const windows = [[500, 400, 240, 'pixelated'], [1400, 1100, 720, 'pixelated'], [240, 320, 240, 'pixelated'],
      [300, 200, 150, 'auto'], [VIEW.width, VIEW.height, 480, 'pixelated']];
    for (const [width, height, canvasWidth, rendering] of windows) {
      await page.setViewport({ width, height });
      await waitFor(`a ${canvasWidth} pixel wide canvas in a ${width} x ${height} window`, () => page.evaluate((w, r) => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return Math.abs(box.width - w) < 0.5 && Math.abs(box.height - (w * 4) / 3) < 0.5 &&
          box.left >= 0 && box.top >= 0 && box.right <= window.innerWidth && box.bottom <= window.innerHeight &&
          getComputedStyle(document.getElementById('screen')).imageRendering === r &&
          document.documentElement.scrollHeight <= window.innerHeight;
      }, canvasWidth, rendering));
    }
  }],
  ['start', 'a tap starts play, and sound plays from that first tap on', async ({ page, url }) => {
    await seedLasting(page, url);
    await open(page, url);
    await waitFor('the splash', async () => (await screenState(page)) === 'splash');
    await tap(page, 120, 160);
    await waitFor('GET READY over the maze', async () => (await screenState(page)) === 'play');
    // The splash's tap is the gesture the browser waits for: the audio runs, and the tap's click was heard.
    await waitFor('the audio running', () => page.evaluate(() => SDL.audioContext.state === 'running'));
    await waitFor('the click of the splash', () => page.evaluate(() => window.soundsStarted >= 1));
    await tapIntoPlay(page);
  }],
  ['play', 'held arrow keys move the player and the score grows', async ({ page, url }) => {
    await playLasting(page, url);
    const score = await looks(page, 'return l.print(190, 20, 45, 12)');
    await steerUpByKey(page);
    await waitFor('the score to change', async () => (await looks(page, 'return l.print(190, 20, 45, 12)')) !== score);
    // Each dot is crunched: more sounds than the splash's click.
    await waitFor('the dots heard', () => page.evaluate(() => window.soundsStarted >= 3));
  }],
  ['play', 'W A S D steer by their place on the keyboard, whatever letters it prints there', async ({ page, cdp, url }) => {
    // The keys at those places on a French keyboard, which prints Z Q S D there. With the player going one way, the
    // place key of the other way turns it round at once, and the place key of the first way turns it back.
    await playLasting(page, url);
    const places = { y: { [-1]: ['KeyW', 'z'], 1: ['KeyS', 's'] }, x: { [-1]: ['KeyA', 'q'], 1: ['KeyD', 'd'] } };
    const placeKey = (type, [code, letter]) => cdp.send('Input.dispatchKeyEvent', { type, code, key: letter,
      text: type === 'keyDown' ? letter : undefined, windowsVirtualKeyCode: letter.toUpperCase().charCodeAt(0) });
    const [axis, sign] = await sendPlayerAlong(page);
    for (const way of [-sign, sign]) {
      const before = await looks(page, 'return l.player()');
      await placeKey('keyDown', places[axis][way]);
      await waitFor(`the player turned by ${places[axis][way][0]}`, async () => {
        const now = await looks(page, 'return l.player()');
        return now && (now[axis] - before[axis]) * way > 6;
      });
      await placeKey('keyUp', places[axis][way]);
    }
  }],
  ['play', 'a swipe steers', async ({ page, cdp, url }) => {
    // With the player going one way, a swipe the other way turns it round at once.
    await playLasting(page, url);
    const [axis, sign] = await sendPlayerAlong(page);
    const before = await looks(page, 'return l.player()');
    // 40 game pixels the other way, from the middle of the screen.
    await swipe(page, cdp, 120, 160, axis === 'x' ? -40 * sign : 0, axis === 'y' ? -40 * sign : 0);
    await waitFor('the player turned round', async () => {
      const now = await looks(page, 'return l.player()');
      return now && (now[axis] - before[axis]) * -sign > 6;
    });
  }],
  ['play', 'a hidden page pauses play', async ({ page, browser, url }) => {
    // The game takes the hidden page's pause at its next pass, which a hidden page may not run: the look waits for
    // PAUSED over the maze. Paused, the player neither moves nor opens and shuts its mouth (which it does every
    // fourth pass of play, even against a wall) for half a second. The ghosts' looks change at random even while
    // paused. The player, not steered, stands at its start, well below the message.
    await playLasting(page, url);
    const other = await browser.newPage();
    await other.bringToFront();
    await waitFor('the page hidden', () => page.evaluate(() => document.visibilityState === 'hidden'));
    await other.close();
    await page.bringToFront();
    await waitFor('the page shown', () => page.evaluate(() => document.visibilityState === 'visible'));
    await waitFor('PAUSED over the maze', () => looks(page, PAUSED_SHOWN));
    const at = await looks(page, 'return l.player()');
    if (at === null) throw new Error('the player is not to be seen under the PAUSED message');
    const player = `return l.print(${Math.round(at.x) - 8}, ${Math.round(at.y) - 8}, 16, 16)`;
    const frozen = await looks(page, player);
    await new Promise((resolve) => setTimeout(resolve, 500));
    if ((await looks(page, player)) !== frozen) throw new Error('play went on while the page was hidden');
    await key(page, 'p');
    await waitFor('play resumed', async () => (await looks(page, player)) !== frozen);
  }],
  ['play', 'MENU opens the menu, the volume page keeps a changed volume, its knob follows a drag', async ({ page, cdp, url }) => {
    await playLasting(page, url, 'Sound Volume=30\n');
    await tap(page, 35, 305);
    await waitFor('the menu', async () => (await screenState(page)) === 'menu');
    const saves = await page.evaluate(() => nibbexPage.saves);
    // Down a step from the stored 30: two presses of Left.
    for (const name of ['2', 'Enter', '6', 'ArrowLeft', 'ArrowLeft']) await key(page, name);
    await waitFor('a volume of 10 stored', async () => /Sound Volume=10\b/.test(await preferences(page)));
    await waitFor('the storage written', () => page.evaluate((n) => nibbexPage.saves > n && nibbexPage.kept(), saves));
    // A drag on the track, by mouse and by finger: while held, the knob is seen where the pointer is (its opaque
    // middle against the knob's picture); let go, the volume stored is where it was let go. The finger's drag is a
    // swipe too, whose arrows must neither step the volume (the volume button has the focus) nor move the focus.
    const knobAt = (left) => `return l.differs('knob', ${left + 10}, 142, 24, 10, 10, 4) < 8`;
    const volumeStored = async (v) => waitFor(`a volume of ${v} stored`,
      async () => new RegExp(`Sound Volume=${v}\\b`).test(await preferences(page)));
    const box = await (await page.$('#screen')).boundingBox();
    const at = (x, y) => [box.x + ((x + 0.5) * box.width) / 240, box.y + ((y + 0.5) * box.height) / 320];
    await page.mouse.move(...at(60, 150));
    await page.mouse.down();
    await page.mouse.move(...at(120, 150), { steps: 4 });
    await waitFor('the knob under the held mouse at x 120 (volume 59)', () => looks(page, knobAt(98)));
    await page.mouse.up();
    await volumeStored(59);
    // A finger put down above the track and slid down onto it takes no knob, as the game hears first where it went
    // down; its swipe walks the focus instead. '6' and Right then step the volume from where the mouse left it.
    await bringControls(page, cdp);
    await swipe(page, cdp, 100.5, 120.5, 0, 40);
    for (const name of ['6', 'ArrowRight']) await key(page, name);
    await volumeStored(69);
    await bringControls(page, cdp);
    await swipe(page, cdp, 60.5, 150.5, 120, 0, false);
    await waitFor('the knob under the held finger at x 180 (volume 100)', () => looks(page, knobAt(149)));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await volumeStored(100);
    await key(page, 'Escape');  // back to the game from any page
    await waitFor('play again', async () => (await screenState(page)) === 'play');
  }],
  ['play', 'under the system\'s reduced motion calm flashing is on until the player chooses, and the choice stays', async ({ page, url }) => {
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    // The calm flashing button on the options page (its inside: 40 x 16 at (152, 224)) against its strips' rows,
    // 22 pixels each: OFF in row 8, ON in row 9; lit while it holds the focus.
    const calmSays = (word, lit) =>
      `return l.differs('${lit ? 'buttonsDown' : 'buttonsUp'}', 152, 224, 40, 16, 2, ${word === 'ON' ? 200 : 178}) < 8`;
    const optionsPage = async () => {
      await tap(page, 35, 305);
      await waitFor('the menu', async () => (await screenState(page)) === 'menu');
      for (const name of ['2', 'Enter']) await key(page, name);
    };
    await playLasting(page, url);
    await optionsPage();
    await waitFor('calm flashing ON, as the system asks', () => looks(page, calmSays('ON', false)));
    // The player's choice: '7' and Left turn it off, and leaving the page keeps that, which the default never is.
    if (/Calm Flashing/.test(await preferences(page))) throw new Error('the default was stored as a choice');
    const saves = await page.evaluate(() => nibbexPage.saves);
    for (const name of ['7', 'ArrowLeft']) await key(page, name);
    await waitFor('calm flashing OFF, lit', () => looks(page, calmSays('OFF', true)));
    await key(page, 'Escape');
    await waitFor('the choice stored', async () => /^Calm Flashing=0$/m.test(await preferences(page)));
    await waitFor('the storage written', () => page.evaluate((n) => nibbexPage.saves > n && nibbexPage.kept(), saves));
    // The page again, the system still asking for reduced motion: the player's OFF stands.
    await open(page, url);
    await startPlay(page);
    await optionsPage();
    await waitFor('calm flashing OFF after a reload', () => looks(page, calmSays('OFF', false)));
  }],
  ['play', 'a gamepad plugged in after the page loaded plays; unplugged, it lets go', async ({ page, url }) => {
    await seedLasting(page, url);
    await open(page, url);
    await waitFor('the splash', async () => (await screenState(page)) === 'splash');
    await page.evaluate(() => testPad.plug());
    await padPress(page, PAD_SOUTH);
    await waitFor('GET READY after the south button', async () => (await screenState(page)) === 'play');
    await tapIntoPlay(page, () => padPress(page, PAD_SOUTH));
    await waitFor('the player', () => looks(page, 'return l.player()'));
    await steerUpByKey(page, () => page.evaluate((b) => testPad.set(b, true), PAD_UP),
      () => page.evaluate((b) => testPad.set(b, false), PAD_UP));
    await padPress(page, PAD_START);
    await waitFor('PAUSED after Start', () => looks(page, PAUSED_SHOWN));
    await padPress(page, PAD_BACK);
    await waitFor('the menu after Back', async () => (await screenState(page)) === 'menu');
    // Left held on the d-pad, then the pad unplugged: the page holds nothing for it any more.
    await page.evaluate((b) => testPad.set(b, true), PAD_LEFT);
    await waitFor('left held by the pad',
      () => page.evaluate((k) => nibbexPage.padsHold().join() === String(k), KEY.LEFT));
    await page.evaluate(() => testPad.unplug());
    await waitFor('nothing held once unplugged', () => page.evaluate(() => nibbexPage.padsHold().length === 0));
    await key(page, 'Escape');
    await waitFor('play again', async () => (await screenState(page)) === 'play');
  }],
  ['phone', 'on a phone in portrait the on-screen controls lie under the game, fingertip sized', async ({ page, url, cdp }) => {
    await page.setViewport(PHONE);
    await open(page, url);
    await waitFor('the controls under the whole screen', async () => {
      const b = await layoutBoxes(page);
      const s = b.screen;
      return s.x >= 0 && s.y >= 0 && s.right <= b.view.width && s.bottom <= b.view.height &&
        Math.abs(s.width * 3 - 240 * 4) < 0.5 &&  // four device pixels a game pixel: 1170 / 240, whole
        ['pad', 'pause-button', 'menu-button'].every((id) => b[id].shown && b[id].y >= s.bottom &&
          b[id].bottom <= b.view.height && b[id].width >= 48 && b[id].height >= 48) &&
        b.pad.right <= b['pause-button'].x;
    });
    // Nothing to scroll, and no keys line: the controls say it.
    const still = await page.evaluate(() => document.documentElement.scrollHeight <= window.innerHeight &&
      document.getElementById('keys').hidden);
    if (!still) throw new Error('the page scrolls, or the keys line shows beside the controls');
    // Full screen is one touch away, and the button goes while the page is there.
    const [fx, fy] = await centre(page, '#full-screen');
    await fingers(cdp, [[fx, fy]]);
    await fingers(cdp, []);
    await waitFor('full screen', () => page.evaluate(() =>
      document.fullscreenElement !== null && document.getElementById('full-screen').hidden));
    await page.evaluate(() => document.exitFullscreen());
    await waitFor('the full-screen button back', () => page.evaluate(() => !document.getElementById('full-screen').hidden));
  }],
  ['phone', 'the pad steers while held, slides from arrow to arrow, beside a finger on MENU', async ({ page, cdp, url }) => {
    await page.setViewport(PHONE);
    await playLasting(page, url);
    const [x, y, pad] = await centre(page, '#pad');
    const up = [x, y - pad.height / 3], left = [x - pad.width / 3, y];
    const held = () => page.evaluate(() => [...nibbexInput.held].sort().join());
    // Held up, the player goes up, as with the arrow key held.
    const before = await looks(page, 'return l.player()');
    await fingers(cdp, [up]);
    await waitFor('the player moving up', async () => {
      const now = await looks(page, 'return l.player()');
      return now && now.y < before.y - 6;
    });
    // The finger slides to the left arrow without lifting: up let go, left held.
    await fingers(cdp, [[x - pad.width / 6, y - pad.height / 6 - 2]]);
    await fingers(cdp, [left]);
    await waitFor('left held in place of up', async () => (await held()) === String(KEY.LEFT));
    // A second finger on MENU opens the menu while the first still holds left.
    const [mx, my] = await centre(page, '#menu-button');
    await fingers(cdp, [left, [mx, my]]);
    await waitFor('the menu', async () => (await screenState(page)) === 'menu');
    await fingers(cdp, [left]);
    if ((await held()) !== String(KEY.LEFT)) throw new Error('the second finger let go of the first one\'s arrow');
    await fingers(cdp, []);
    await waitFor('nothing held', async () => (await held()) === '');
    await key(page, 'Escape');
    await waitFor('play again', async () => (await screenState(page)) === 'play');
  }],
  ['phone', 'a touch on the controls changes how they look only after the touch\'s own task', async ({ page, cdp, url }) => {
    // A page that changes while the browser handles a touch (a class, a style that follows :active or :hover) has
    // the browser hold back its timers, the game's frames among them, until its next paint: at every touch, a frame
    // late. Each change of a control's class is noted as made in the touch's task or after it.
    await page.setViewport(PHONE);
    await playLasting(page, url);
    await bringControls(page, cdp);
    const styled = await page.evaluate(() => [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
      .flatMap((rule) => (rule.selectorText || '').split(','))
      .filter((selector) => /:(active|hover)/.test(selector) && !selector.includes('#full-screen')));
    if (styled.length > 0) throw new Error(`the controls' looks follow the touch itself: ${styled.join(', ')}`);
    await page.evaluate(() => {
      window.lookChanges = [];
      let inTouch = false;
      for (const type of ['pointerdown', 'pointerup']) {
        window.addEventListener(type, () => {
          inTouch = true;
          setTimeout(() => { inTouch = false; }, 0);  // runs before any timer the page sets in the touch
        }, true);
      }
      new MutationObserver((changes) => {
        for (const change of changes) window.lookChanges.push(`${change.target.id || change.target.className} ${inTouch ? 'in' : 'after'}`);
      }).observe(document.getElementById('pad').parentElement, { attributes: true, attributeFilter: ['class'], subtree: true });
    });
    const [x, y, pad] = await centre(page, '#pad');
    const looksHeld = (selector) => page.evaluate((s) => document.querySelector(s).classList.contains('held'), selector);
    await fingers(cdp, [[x, y - pad.height / 3]]);
    await waitFor('the up arrow looking held', () => looksHeld('#pad .up'));
    await fingers(cdp, []);
    await waitFor('the up arrow let go', async () => !(await looksHeld('#pad .up')));
    const pause = await centre(page, '#pause-button');
    for (const paused of [true, false]) {
      await fingers(cdp, [pause]);
      await waitFor('PAUSE looking held', () => looksHeld('#pause-button'));
      await fingers(cdp, []);
      await waitFor('PAUSE let go', async () => !(await looksHeld('#pause-button')));
      await waitFor(paused ? 'PAUSED' : 'PAUSED gone', async () => (await looks(page, PAUSED_SHOWN)) === paused);
    }
    const changes = await page.evaluate(() => window.lookChanges);
    if (changes.some((change) => change.endsWith(' in'))) throw new Error(`changed in the touch's task: ${changes.join(', ')}`);
  }],
  ['phone', 'MENU and PAUSE end the frame\'s wait, so that their effect shows at once', async ({ page, url }) => {
    // A press coming while the game waits out its frame is taken at once, not at the frame's end. A press may come
    // while a pass is drawn, not waited: it is pressed again (twice, to leave play running) until one ends a wait.
    await page.setViewport(PHONE);
    await playLasting(page, url);
    const cut = await page.evaluate(() => nibbexPage.waitsCut);
    for (let n = 0; n < 10 && (await page.evaluate(() => nibbexPage.waitsCut)) === cut; ++n) {
      await key(page, 'p');
      await key(page, 'p');
    }
    if ((await page.evaluate(() => nibbexPage.waitsCut)) === cut) throw new Error('no press of P ended a frame\'s wait');
  }],
  ['phone', 'controls go with a key and come back at the next touch', async ({ page, cdp, url }) => {
    await page.setViewport(PHONE);
    await playLasting(page, url);
    await waitFor('the controls shown', async () => (await layoutBoxes(page)).pad.shown);
    await key(page, 'Shift');
    await waitFor('the controls gone, the game as large as before', async () => {
      const b = await layoutBoxes(page);
      return !b.pad.shown && !b['pause-button'].shown && (await page.evaluate(() => nibbexPage.controls === 'none'));
    });
    await swipe(page, cdp, 120, 160, 0, 0);  // a touch that stays put: a tap on the maze, which play ignores
    await waitFor('the controls back', async () => (await layoutBoxes(page)).pad.shown);
  }],
  ['phone', 'a touch beside the game and its controls is the page\'s', async ({ page, cdp, url }) => {
    // A touch the page leaves to the browser may become a gesture, and the browser then holds the game's frames back
    // for some 100 ms. The touch is begun and cancelled.
    await page.setViewport(PHONE);
    await open(page, url);
    await waitFor('the splash', async () => (await screenState(page)) === 'splash');
    await page.evaluate(() => {
      window.touchTaken = null;
      window.addEventListener('touchstart', (event) => {
        window.touchTaken = event.defaultPrevented ? 'page' : 'browser';
      });
    });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 3, y: 3 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    const taken = await waitFor('the touch', () => page.evaluate(() => window.touchTaken));
    if (taken !== 'page') throw new Error('a touch beside the game was the browser\'s');
  }],
  ['phone', 'in landscape the controls lie beside the game', async ({ page, url }) => {
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
    await open(page, url);
    await waitFor('the pad left of the game, PAUSE and MENU right of it', async () => {
      const b = await layoutBoxes(page);
      const s = b.screen;
      return s.y >= 0 && s.bottom <= b.view.height && b.pad.shown && b.pad.right <= s.x &&
        b['pause-button'].x >= s.right && b['menu-button'].x >= s.right && b['menu-button'].right <= b.view.width;
    });
  }],
  ['phone', 'a notch and rounded corners cover none of the game or its controls', async ({ page, cdp, url }) => {
    // Everything inside the safe area: within `inset` of each edge, every box lies inside it.
    const inside = (b, inset) => ['screen', 'pad', 'pause-button', 'menu-button'].every((id) => b[id].shown &&
      b[id].x >= inset.left && b[id].y >= inset.top && b[id].right <= b.view.width - inset.right &&
      b[id].bottom <= b.view.height - inset.bottom);
    const layouts = [[PHONE, { top: 59, bottom: 34, left: 0, right: 0 }],
      [{ ...PHONE, width: PHONE.height, height: PHONE.width }, { top: 0, bottom: 21, left: 59, right: 59 }]];
    await page.setViewport(PHONE);
    await open(page, url);
    for (const [view, inset] of layouts) {
      await page.setViewport(view);
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: inset });
      await waitFor(`the game and controls inside ${JSON.stringify(inset)}`, async () =>
        inside(await layoutBoxes(page), inset));
    }
  }],
  ['offline', 'after one visit the page starts and plays with the server gone', async ({ page, url, server }) => {
    await seedLasting(page, url);
    await keptByTheWorker(page, url);
    await server.stop();
    await open(page, url);
    await startPlay(page);
    await waitFor('the player', () => looks(page, 'return l.player()'));
    await steerUpByKey(page);
  }],
  ['offline', 'a new build is offered while a game runs, and taken on the player\'s word', async (step) => {
    const { page, url } = step;
    await seedLasting(page, url);
    const oldCache = await keptByTheWorker(page, url);
    await startPlay(page);
    await serveNewBuild(step, (worker) => worker.replace(oldCache, oldCache + '-next'));
    await page.evaluate(() => { window.stillTheSamePage = true; });
    await page.evaluate(() => nibbexPage.lookForUpdate());
    await waitFor('the offer on the page', () => page.evaluate(() =>
      nibbexPage.update === 'offered' && !document.getElementById('update').hidden));
    // The game plays on under the offer: the screen moves, and the page is the same.
    const field = 'return l.print(0, 37, 240, 253)';
    const now = await looks(page, field);
    await waitFor('play going on', async () => (await looks(page, field)) !== now);
    if (!(await page.evaluate(() => window.stillTheSamePage === true))) throw new Error('the page went away by itself');
    await Promise.all([page.waitForNavigation({ waitUntil: 'load', timeout: STEP_SECONDS * 1000 }),
      page.click('#update-take')]);
    await page.evaluate(installLooks, PICTURES);
    await waitFor('the new build\'s cache alone', () => page.evaluate(async (name) =>
      (await caches.keys()).join() === name, oldCache + '-next'));
    await waitFor('the splash', async () => (await screenState(page)) === 'splash');
  }],
  ['offline', 'a new build put off is taken at the next start', async (step) => {
    const { page, url } = step;
    // The page loads afresh from the new build as it starts: what the document going away was still fetching fails.
    step.expectPageError(/^Failed to fetch$/);
    const oldCache = await keptByTheWorker(page, url);
    await serveNewBuild(step, (worker) => worker.replace(oldCache, oldCache + '-later'));
    await page.evaluate(() => nibbexPage.lookForUpdate());
    await waitFor('the offer on the page', () => page.evaluate(() => nibbexPage.update === 'offered'));
    await page.click('#update-later');
    await waitFor('the offer put away, the old build still running', () => page.evaluate(async (name) =>
      document.getElementById('update').hidden && navigator.serviceWorker.controller !== null &&
      (await caches.keys()).includes(name), oldCache));
    // The next start takes it before any game, and loads again from it: the page goes under the test's feet, so
    // nothing is put into it until the new build runs.
    await page.goto(url, { waitUntil: 'load' });
    await waitFor('the new build\'s cache alone', async () => {
      try {
        return await page.evaluate(async (name) => (await caches.keys()).join() === name &&
          nibbexPage.update === 'none' && document.querySelector('link[rel=manifest]') !== null, oldCache + '-later');
      } catch (error) {
        return false;  // the page loading afresh
      }
    });
    await page.evaluate(installLooks, PICTURES);
    await waitFor('the splash', async () => (await screenState(page)) === 'splash');
  }],
  ['offline', 'a new build that does not run soon after the start is offered, the page kept', async (step) => {
    const { page, url } = step;
    // A worker that never takes over when asked.
    const oldCache = await keptByTheWorker(page, url);
    const worker = await serveNewBuild(step, (built) =>
      built.replace(oldCache, oldCache + '-stubborn').replace('self.skipWaiting()', 'void 0'));
    await page.evaluate(() => nibbexPage.lookForUpdate());
    await waitFor('the offer on the page', () => page.evaluate(() => nibbexPage.update === 'offered'));
    await page.click('#update-later');
    await page.goto(url, { waitUntil: 'load' });
    await waitFor('the start taking the new build', () => page.evaluate(() => nibbexPage.update === 'taking'));
    await page.evaluate(() => { window.stillTheSamePage = true; });
    await waitFor('the offer on the page', () => page.evaluate(() =>
      nibbexPage.update === 'offered' && !document.getElementById('update').hidden));
    if (!(await page.evaluate(async (name) => window.stillTheSamePage === true &&
      (await caches.keys()).includes(name), oldCache))) {
      throw new Error('the page went away, or the old build with it');
    }
    // A sound build in its place, taken on the player's word, so that the next start finds nothing waiting.
    fs.writeFileSync(worker.file, worker.built.replace(oldCache, oldCache + '-after'));
    await page.evaluate(() => nibbexPage.lookForUpdate());
    await waitFor('the sound build waiting', () => page.evaluate(async (name) => {
      const r = await navigator.serviceWorker.getRegistration();
      return r.installing === null && r.waiting !== null && (await caches.keys()).includes(name);
    }, oldCache + '-after'));
    await Promise.all([page.waitForNavigation({ waitUntil: 'load', timeout: STEP_SECONDS * 1000 }),
      page.click('#update-take')]);
    await waitFor('the sound build\'s cache alone', () => page.evaluate(async (name) =>
      (await caches.keys()).join() === name, oldCache + '-after'));
  }],
  ['records', 'a record entered after a game over is kept through a reload', async ({ page, url }) => {
    await seedDoomedGame(page, url);
    await open(page, url);
    await enterRecord(page, 'WEBPLAY');
    await open(page, url);
    await waitFor('the splash', async () => (await screenState(page)) === 'splash');
    if (!/=WEBPLAY\b/.test(await preferences(page))) throw new Error('the record was lost in the reload');
  }],
  ['records', 'records saved, the browser\'s storage cleared and the records loaded again: the record is back', async (step) => {
    const { page, browser, url } = step;
    const folder = step.scratch('nibbex-records-');
    // The download lands in the step's own folder.
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await seedFiles(page, url, { 'preferences.ini': 'hof-0-name=TRAVELLER\nhof-0-level=4\nhof-0-score=99999\n' });
    await open(page, url);
    await waitFor('the splash', async () => (await screenState(page)) === 'splash');
    await page.click('#save-records');
    const file = path.join(folder, 'nibbex-records.txt');
    // The browser makes the file before it has written it all: it is read once it holds what the page offered.
    const offered = await waitFor('the records offered', () => page.evaluate(() => nibbexPage.records.saved));
    await waitFor('the records file downloaded whole', () =>
      fs.existsSync(file) && fs.readFileSync(file, 'utf8').length >= offered.length);
    const saved = fs.readFileSync(file, 'utf8');
    if (!/^Nibbex records, version 1\nhof-0-name=TRAVELLER\nhof-0-level=4\nhof-0-score=99999\n/.test(saved) ||
      saved !== await page.evaluate(() => nibbexPage.records.saved)) {
      throw new Error(`the saved records are not the records file: ${JSON.stringify(saved)}`);
    }
    await page.goto(url + 'page.css', { waitUntil: 'load' });
    await page.evaluate(() => new Promise((resolve, reject) => {
      const deletion = indexedDB.deleteDatabase('/nibbex/data');
      deletion.onsuccess = resolve;
      deletion.onerror = () => reject(deletion.error);
    }));
    await open(page, url);
    await waitFor('the splash', async () => (await screenState(page)) === 'splash');
    if (/TRAVELLER/.test(await preferences(page))) throw new Error('the storage was not cleared');
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#load-records')]);
    await chooser.accept([file]);
    await waitFor('the records loaded, merged and kept in the storage', async () =>
      /^hof-0-name=TRAVELLER\nhof-0-level=4\nhof-0-score=99999$/m.test(await preferences(page)) &&
      page.evaluate(() => nibbexPage.records.answers === 1 && nibbexPage.records.done && nibbexPage.kept()));
  }],
  ['records', 'without the browser\'s storage the game plays on and says so on the page', async ({ browser, url, problems }) => {
    // A page whose browser has no IndexedDB, as some private windows: the game must start all the same.
    const other = await browser.newPage();
    other.on('pageerror', (e) => problems.push(`page error without storage: ${e.message}`));
    await other.setViewport(VIEW);
    await other.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined });
    });
    await open(other, url);
    await waitFor('the splash', async () => (await screenState(other)) === 'splash');
    await waitFor('the notice', () => other.evaluate(() =>
      nibbexPage.storage === 'unavailable' && !document.getElementById('notice').hidden &&
      /will not keep your records/.test(document.getElementById('notice').textContent)));
    await tap(other, 120, 160);
    await waitFor('GET READY', async () => (await screenState(other)) === 'play');
    await other.close();
  }],
  ['records', 'a missing picture is told on the page in words', async ({ browser, url }) => {
    const other = await browser.newPage();
    // The splash picture taken away after the page has unpacked its files, before the game starts.
    await other.evaluateOnNewDocument(() => {
      let module;
      Object.defineProperty(window, 'Module', {
        get: () => module,
        set: (value) => {
          module = value;
          module.onRuntimeInitialized = () => {
            module.FS.unlink('/nibbex/images/splash.png');
            delete module.preloadedImages['/nibbex/images/splash.png'];  // the browser's decoded copy
          };
        },
      });
    });
    await other.goto(url, { waitUntil: 'load' });
    await waitFor('the error on the page', () => other.evaluate(() => {
      const line = document.getElementById('error');
      return !line.hidden && /splash\.png/.test(line.textContent) && line.textContent.startsWith('The game stopped');
    }));
    await other.close();
  }],
  ['records', 'EXIT saves and shows the play-again message', async ({ page, url }) => {
    // A game in progress on maze 21, with a record of WEBPLAY on top of the hall of fame.
    await seedLasting(page, url, 'hof-0-name=WEBPLAY\nhof-0-level=20\nhof-0-score=99999\n');
    await open(page, url);
    // Escape passes the splash, then opens the menu at GET READY.
    await escapeToMenu(page);
    // On the way, the hall of fame shows the record on top, its name written out: a name drawn with its letters
    // on top of each other (a blit that does not say what it drew) spans one letter, at most 6 columns; the seven
    // letters written out span some 28.
    await key(page, '3');
    await key(page, 'Enter');
    const span = 'return l.brightColumns(23, 100, 100, 11)';
    await waitFor('WEBPLAY on top of the hall of fame', async () => (await looks(page, span)) >= 20);
    // The game seeded on maze 21 is a game in progress: EXIT asks first, and Return answers.
    await key(page, '5');
    await key(page, 'Enter');
    await key(page, 'Enter');
    await waitFor('the play-again message', () => page.evaluate(() =>
      nibbexPage.ended && !document.getElementById('ended').hidden && !!document.getElementById('again')));
    // Return on the focused Play again button loads the game afresh.
    await Promise.all([page.waitForNavigation({ waitUntil: 'load', timeout: STEP_SECONDS * 1000 }), key(page, 'Enter')]);
    await page.evaluate(installLooks, PICTURES);
    await waitFor('the splash of a new game', async () => (await screenState(page)) === 'splash');
  }],
  ['tabs', 'two tabs keep each other\'s records, whichever saves first, and the last one\'s volume', async (step) => {
    const { page, browser, url, problems } = step;
    // Two tabs start on the same stored hall of fame, each with a volume of its own (stored just before it starts),
    // then each enters a record, in [first, second] order of the tabs: the second's own copy lacks the first's
    // record. A tab opened afterwards must find both records, and the volume of the tab that saved last.
    const names = ['TABONE', 'TABTWO'];
    const volumes = [10, 20];
    for (const [first, second] of [[0, 1], [1, 0]]) {
      const seeder = await browser.newPage();
      const tabs = [page, await browser.newPage()];
      tabs[1].on('pageerror', (e) => problems.push(`page error in the second tab: ${e.message}`));
      for (const [at, tab] of tabs.entries()) {
        await seedDoomedGame(seeder, url, volumes[at]);
        await tab.setViewport(VIEW);
        await open(tab, url);
        await waitFor('the splash', async () => (await screenState(tab)) === 'splash');
        // The splash's save rewrites the seeded file in the game's own order: once it is kept, the next seed
        // cannot reach this tab.
        await waitFor('the splash saved', () => tab.evaluate(() => nibbexPage.saves > 0 && nibbexPage.kept()));
      }
      for (const at of [first, second]) {
        await tabs[at].bringToFront();
        await enterRecord(tabs[at], names[at]);
      }
      await open(seeder, url);
      await waitFor('the splash of a fresh tab', async () => (await screenState(seeder)) === 'splash');
      const stored = await preferences(seeder);
      await seeder.close();
      await tabs[1].close();
      await page.bringToFront();
      const order = `tab ${first + 1} saved first, tab ${second + 1} second`;
      for (const name of names) {
        if (!new RegExp(`=${name}\\b`).test(stored)) throw new Error(`${order}: a fresh tab lacks ${name}`);
      }
      if (!new RegExp(`Sound Volume=${volumes[second]}\\b`).test(stored)) {
        throw new Error(`${order}: a fresh tab has not the volume of tab ${second + 1}`);
      }
    }
  }],
  ['tabs', 'a save waits while another tab saves, and keeps what that tab saved', async ({ page, browser, url }) => {
    // Another tab holds the storage's lock, as between its fetch and its hand-back. The game's first save (its
    // splash's, which rewrites the seeded file) must wait for the lock; the other tab then saves a record and lets
    // go, and the game's save must bring that record in before it hands the folder back.
    const other = await browser.newPage();
    await seedDoomedGame(other, url);
    await other.evaluate(() => new Promise((held) => {
      navigator.locks.request('nibbex-data', () => new Promise((release) => {
        window.releaseLock = release;
        held();
      }));
    }));
    await open(page, url);
    await waitFor('the game\'s save waiting for the lock', () => other.evaluate(async () =>
      (await navigator.locks.query()).pending.some((lock) => lock.name === 'nibbex-data')));
    await storeFiles(other, { 'preferences.ini': 'Last Level=20\nhof-0-name=HELD\nhof-0-score=9999\n' });
    await other.evaluate(() => window.releaseLock());
    await waitFor('the game\'s save kept', () => page.evaluate(() => nibbexPage.saves > 0 && nibbexPage.kept()));
    const stored = await preferences(page);
    await other.close();
    // The record on top, and the volumes the game wrote over the other tab's file, which had none.
    if (!/^hof-0-name=HELD$/m.test(stored) || !/^Sound Volume=\d+$/m.test(stored)) {
      throw new Error(`the game's save did not merge with the other tab's: ${JSON.stringify(stored)}`);
    }
  }],
  ['tabs', 'a tab closed in the name entry keeps the record under the letters typed', async (step) => {
    const { page, browser, url, problems } = step;
    // No way out is taken when a tab is closed: the record must be in the storage before, under the name so far.
    await seedDoomedGame(page, url);
    const tab = await browser.newPage();
    tab.on('pageerror', (e) => problems.push(`page error in the closed tab: ${e.message}`));
    await tab.setViewport(VIEW);
    await open(tab, url);
    await playToNameEntry(tab);
    await tab.keyboard.type('half');
    await waitFor('HALF in the tab\'s data folder, handed to the storage', async () =>
      /=HALF\b/.test(await preferences(tab)) && tab.evaluate(() => nibbexPage.kept()));
    await tab.close();
    await open(page, url);
    await waitFor('the splash', async () => (await screenState(page)) === 'splash');
    const stored = await preferences(page);
    const records = stored.match(/^hof-\d-score=[1-9]\d*$/mg) || [];
    if (!/^hof-0-name=HALF$/m.test(stored) || records.length !== 1) {
      throw new Error(`a fresh tab does not find the record once, as HALF: ${JSON.stringify(stored)}`);
    }
  }],
  ['demos', '?demo= plays a regression demo to the desktop\'s summary, and a bad one says on the page what is wrong',
    async (step) => {
      const { page, server } = step;
      // The demo is served beside the page, in a copy of the page's folder of the step's own.
      const folder = step.scratch('nibbex-demo-site-');
      fs.cpSync(webFolder, folder, { recursive: true });
      fs.copyFileSync(DEMO, path.join(folder, 'regression.demo'));
      await server.stop();
      await server.start(folder);
      const { url } = server;
      await page.goto(`${url}?demo=regression.demo`, { waitUntil: 'load' });
      const summary = fs.readFileSync(DEMO.replace(/\.demo$/, '.summary'), 'utf8').trim();
      const said = () => page.evaluate(() => nibbexPage.lines.join('\n'));
      await waitFor('the demo\'s summary on the page', async () => (await said()) !== '', DEMO_SECONDS);
      if ((await said()) !== summary) throw new Error(`the page said ${JSON.stringify(await said())}, not ${summary}`);
      await waitFor('the end', () => page.evaluate(() => nibbexPage.ended &&
        document.getElementById('demo-lines').textContent === nibbexPage.lines[0]));
      // Not a demo: the game never starts, and the page says why (the console has it too).
      await page.goto(`${url}?demo=favicon.png`, { waitUntil: 'load' });
      await waitFor('what is wrong, on the page', async () =>
        /^The demo "favicon\.png" cannot be played: not a Nibbex demo/.test(await page.evaluate(() =>
          document.getElementById('demo-lines').hidden ? '' : document.getElementById('demo-lines').textContent)));
      // A file chosen on the page: the page starts afresh on it, played as the one from the site.
      const input = await page.$('#demo-file');
      await Promise.all([page.waitForNavigation({ waitUntil: 'load', timeout: STEP_SECONDS * 1000 }),
        input.uploadFile(DEMO)]);
      const bytes = fs.readFileSync(DEMO).toString('base64');
      await waitFor('the chosen demo played', () => page.evaluate((name, bytes) => {
        const file = '/demos/' + name;
        if (Module.arguments.join(' ') !== `--playdemo ${file}` || !Module.FS.analyzePath(file).exists) return false;
        return btoa(String.fromCharCode(...Module.FS.readFile(file))) === bytes && Module.calledRun === true;
      }, path.basename(DEMO), bytes));
    }],
  ['demos', 'a sitting recorded on the page is offered at its end, and plays in step on the desktop', async (step) => {
    const { page, url } = step;
    const file = path.join(step.scratch('nibbex-page-demo-'), 'recorded.demo');
    // On the first built-in maze, which the desktop plays too (it has not the browser's maze files). A ghost may
    // take a life meanwhile; a game of three lives does not end in the few seconds played.
    await seedFiles(page, url, { 'preferences.ini': 'Last Level=0\n' });
    await open(page, `${url}?record`);
    await startPlay(page);
    await waitFor('the player', () => looks(page, 'return l.player()'));
    await steerUpByKey(page);
    // EXIT, as in the step of the play-again message: the menu, then EXIT asked twice in a game in progress.
    await escapeToMenu(page);
    await key(page, '5');
    await key(page, 'Enter');
    await key(page, 'Enter');
    await waitFor('the download offered', () => page.evaluate(() =>
      nibbexPage.ended && nibbexPage.recorded !== null && /\.demo$/.test(document.getElementById('recorded').download)));
    fs.writeFileSync(file, Buffer.from(await page.evaluate(() => Array.from(nibbexPage.recorded))));
    const played = spawnSync(path.join(gameFolder, 'nibbex'), ['--timedemo', file], {
      encoding: 'utf8', timeout: 60 * 1000,
      env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
    });
    if (played.status !== 0 || !/^demo: \d+ passes, score [1-9]\d*, maze 1, /m.test(played.stdout)) {
      throw new Error(`the desktop played the page's demo with status ${played.status}: ${played.stdout}${played.stderr}`);
    }
  }],
  ['demos', 'a ?demo= value the page cannot fetch is told in words, and the game offered in its place',
    async ({ page, url, expectConsoleError }) => {
      expectConsoleError(/\/no-such\.demo$/);  // the browser tells of the file the site lacks
      // [the value after ?demo=, what the page says of it]
      const values = [
        ['http://', 'it is not the name or address of a file on this site, and a demo plays from this site only'],
        ['http://[', 'it is not the name or address of a file on this site, and a demo plays from this site only'],
        ['http://example.invalid/best.demo',
          'it is not the name or address of a file on this site, and a demo plays from this site only'],
        ['', 'it is not the name or address of a file on this site, and a demo plays from this site only'],
        ['no-such.demo', 'this site has no such file'],
      ];
      for (const [value, why] of values) {
        await page.goto(`${url}?demo=${encodeURIComponent(value)}`, { waitUntil: 'load' });
        await expectDemoRefused(page, `The demo "${value}" cannot be played: ${why}.`);
      }
      await takeTheGameOffered(page);
    }],
  ['demos', 'a file chosen to play that is not a demo is told in the player\'s words, and the game offered in its place',
    async (step) => {
      const { page, url } = step;
      const file = path.join(step.scratch('nibbex-page-notes-'), 'notes.demo');
      fs.writeFileSync(file, 'hello\n');
      await open(page, url);
      await waitFor('the splash', async () => (await screenState(page)) === 'splash');
      await Promise.all([page.waitForNavigation({ waitUntil: 'load', timeout: STEP_SECONDS * 1000 }),
        (await page.$('#demo-file')).uploadFile(file)]);
      await expectDemoRefused(page, `The demo "${path.basename(file)}" cannot be played: not a Nibbex demo (no ` +
        'NBXDEMO at its start).');
      await takeTheGameOffered(page);
    }],
  ['records', 'an entry of the browser\'s storage the page cannot read is left out and told, the rest kept',
    async ({ page, url }) => {
      // [the entry's name in the data folder, the entry as planted]
      const unreadable = [
        ['dated-by-hand', { timestamp: 'yesterday', text: 'x=1\n' }],  // a timestamp that is not a date
        ['not-bytes', { contents: 42 }],                              // contents that are not bytes
      ];
      await seedFiles(page, url, { 'preferences.ini': 'hof-0-name=KEPT\nhof-0-level=2\nhof-0-score=77777\n' });
      await storeEntries(page, unreadable.map(([name, entry]) => ['/nibbex/data/' + name, entry]));
      for (const visit of ['first', 'next']) {
        await open(page, url);
        await waitFor(`the splash (${visit} visit)`, async () => (await screenState(page)) === 'splash');
        // The first visit's splash writes the volumes into the file; the next finds nothing to hand over.
        await waitFor(`the splash's save kept (${visit} visit)`, () => page.evaluate((first) =>
          (nibbexPage.saves > 0 || !first) && nibbexPage.kept(), visit === 'first'));
        const seen = await page.evaluate(() => ({ storage: nibbexPage.storage, leftOut: nibbexPage.leftOut,
          notice: document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent }));
        const names = visit === 'first' ? unreadable.map(([name]) => name) : [];
        const told = names.length === 0 ? '' : `This browser's storage held entries the game cannot read (` +
          `${names.join(', ')}): left out, and the rest of your records and volumes kept.`;
        if (seen.storage !== 'kept' || seen.leftOut.join() !== names.join() || seen.notice !== told) {
          throw new Error(`${visit} visit: ${JSON.stringify(seen)}`);
        }
        if (!/^hof-0-name=KEPT\nhof-0-level=2\nhof-0-score=77777$/m.test(await preferences(page))) {
          throw new Error(`${visit} visit: the records were not kept: ${JSON.stringify(await preferences(page))}`);
        }
      }
    }],
  ['records', 'a stored score of 4294967295, the top score, is read and saved whole', async ({ page, url }) => {
    await seedFiles(page, url, { 'preferences.ini': 'hof-0-name=TOPSCORE\nhof-0-level=4\nhof-0-score=4294967295\n' });
    await open(page, url);
    await waitFor('the splash', async () => (await screenState(page)) === 'splash');
    // The splash's save writes the hall of fame back as the game read it.
    await waitFor('the splash\'s save kept', () => page.evaluate(() => nibbexPage.saves > 0 && nibbexPage.kept()));
    const stored = await preferences(page);
    if (!/^hof-0-name=TOPSCORE\nhof-0-level=4\nhof-0-score=4294967295$/m.test(stored)) {
      throw new Error(`the storage holds ${JSON.stringify(stored)}`);
    }
    await page.click('#save-records');
    const saved = await waitFor('the records saved', () => page.evaluate(() =>
      nibbexPage.records.answers === 1 && nibbexPage.records.done && nibbexPage.records.saved));
    if (!/^Nibbex records, version 1\nhof-0-name=TOPSCORE\nhof-0-level=4\nhof-0-score=4294967295\n/.test(saved)) {
      throw new Error(`the records saved are ${JSON.stringify(saved)}`);
    }
  }],
  ['records', 'Load records shows the records that came in on the records page already open', async (step) => {
    const { page, url } = step;
    await seedFiles(page, url, { 'preferences.ini': 'Last Level=0\nhof-0-name=AB\nhof-0-level=0\nhof-0-score=6000\n' });
    await open(page, url);
    await pastSplash(page);
    await escapeToMenu(page);  // from GET READY
    await key(page, '3');
    await key(page, 'Enter');
    // The first line of the records page: AB, narrow; the file's best, a name of 15 letters, spans it.
    const firstName = 'return l.brightColumns(23, 100, 100, 11)';
    let last = -1;
    await waitFor('the records page shown and still', async () => {
      const now = await looks(page, firstName);
      const still = now === last && now < 40;
      last = now;
      return still;
    });
    let file = 'Nibbex records, version 1\n';
    for (let i = 0; i < 7; ++i) file += `hof-${i}-name=LOADEDRECORDS-${i}\nhof-${i}-level=0\nhof-${i}-score=${99999 - i}\n`;
    const records = path.join(step.scratch('nibbex-load-'), 'records.txt');
    fs.writeFileSync(records, file);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#load-records')]);
    await chooser.accept([records]);
    await waitFor('the records page showing the loaded records, with no key pressed', async () =>
      (await looks(page, firstName)) >= 60);
  }],
  ['phone', 'on a phone, its own keyboard types the name, held to what a name holds', async ({ page, url }) => {
    await page.setViewport(PHONE);
    await seedDoomedGame(page, url);
    await open(page, url);
    await playToNameEntry(page);
    await waitFor('the name field offered', () => page.evaluate(() => !document.getElementById('name-field').hidden));
    const nameBox = 'return l.print(0, 140, 240, 14)';
    const empty = await looks(page, nameBox);
    await page.type('#name-field', 'b');
    await waitFor('the letter in the game\'s name box as it is typed', async () => (await looks(page, nameBox)) !== empty);
    // Lower case comes out in capitals; what a name cannot hold is left out, and the 16th character too.
    await page.type('#name-field', 'ob x.-1234567890Z');
    const field = await page.evaluate(() => document.getElementById('name-field').value);
    if (field !== 'BOBX-1234567890') throw new Error(`the field holds ${JSON.stringify(field)}`);
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    await waitFor('the name kept in the hall of fame', async () => /^hof-0-name=BOBX-123456789$/m.test(await preferences(page)));
    await waitFor('the name field gone with the entry', () =>
      page.evaluate(() => document.getElementById('name-field').hidden));
  }],
  ['demos', 'while the page records a demo, it says so and that EXIT offers the file', async ({ page, url }) => {
    await seedFiles(page, url, { 'preferences.ini': 'Last Level=0\n' });
    await open(page, `${url}?record`);
    await waitFor('the splash', async () => (await screenState(page)) === 'splash');
    const said = await page.evaluate(() => {
      const line = document.getElementById('demo-lines');
      return line.hidden ? '' : line.textContent;
    });
    if (!/recording a demo/i.test(said) || !/EXIT/.test(said) || !/file/.test(said)) {
      throw new Error(`the page does not say it records, nor what EXIT does: ${JSON.stringify(said)}`);
    }
  }],
];

// The page's server, which a step may stop and start again on the same address, serving another folder.
function pageServer() {
  const control = {
    http: null,
    url: null,
    start(folder) {
      const at = control.url === null ? 0 : Number(new URL(control.url).port);
      return new Promise((resolve) => serve(folder, at, (s, u) => {
        control.http = s;
        control.url = u;
        resolve();
      }));
    },
    stop() {
      const http = control.http;
      control.http = null;
      if (http === null) return Promise.resolve();  // stopped already
      return new Promise((resolve) => {
        http.close(resolve);
        http.closeAllConnections();
      });
    },
  };
  return control;
}

// The page, opened and kept by the service worker, so that the next start may come from its cache; the cache's
// name, which is the build's.
async function keptByTheWorker(page, url) {
  await open(page, url);
  await waitFor('the page kept by the service worker', () => page.evaluate(async () =>
    navigator.serviceWorker.controller !== null && (await caches.keys()).length === 1));
  return (await page.evaluate(() => caches.keys()))[0];
}

// Another build on the step's server, at the same address: a copy of the page's folder whose worker script is
// `change(built)`. Returns the worker's file and the script as built, for the step to write again.
async function serveNewBuild(step, change) {
  const folder = step.scratch('nibbex-new-build-');
  fs.cpSync(webFolder, folder, { recursive: true });
  const file = path.join(folder, 'sw.js');
  const built = fs.readFileSync(file, 'utf8');
  fs.writeFileSync(file, change(built));
  await step.server.stop();
  await step.server.start(folder);
  return { file, built };
}

// No step runs longer than this, the demo's own wait and a slow start on a busy machine included.
const STEP_LIMIT_SECONDS = DEMO_SECONDS + 60;

// Runs one step in a browser and on a server of its own, from nothing: the browser's profile (storage, service
// worker, caches) and its temp folder are new, and removed with every folder the step asked for, whether it
// passed or failed. Answers whether it passed; a failure is told with the step's name and its screenshot.
async function runStep(part, name, run) {
  const started = Date.now();
  const server = pageServer();
  await server.start(webFolder);
  // The browser's sound library leaves a folder of its own in the temp folder when the session has no runtime
  // folder (as in a chroot or CI): the browser gets a temp folder of its own, removed with it.
  const folders = [fs.mkdtempSync(path.join(os.tmpdir(), 'nibbex-chromium-'))];
  const problems = [];
  let browser = null, page = null, outcome = null;
  try {
    browser = await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      userDataDir: path.join(folders[0], 'profile'),
      env: { ...process.env, TMPDIR: folders[0] },
      // The browser's own rule for sound stands: none before a gesture. Muted, so the machine stays quiet. No
      // sandbox and no /dev/shm needed: the tests may run as root, in a container or a chroot.
      args: ['--no-sandbox', '--disable-dev-shm-usage', '--mute-audio'],
    });
    // No step's click leaves a file anywhere unless the step says where.
    await (await browser.target().createCDPSession()).send('Browser.setDownloadBehavior', { behavior: 'deny' });
    page = await browser.newPage();
    await page.setViewport(VIEW);
    // Errors in the console are the step's problems, but for those it expects (step.expectConsoleError) and the
    // browser's own look for a favicon on the storage-seeding stylesheet page, which is not the game's.
    const expected = [/\/favicon\.ico$/];
    page.on('console', (m) => {
      const where = m.location().url || '';
      if (m.type() === 'error' && !expected.some((e) => e.test(where))) problems.push(`console: ${m.text()} (${where})`);
    });
    const expectedPageErrors = [];
    page.on('pageerror', (e) => {
      if (!expectedPageErrors.some((x) => x.test(e.message))) problems.push(`page error: ${e.message}`);
    });
    await page.evaluateOnNewDocument(countSounds);
    await page.evaluateOnNewDocument(standInGamepads);
    const step = {
      page, browser, server, url: server.url, cdp: await page.createCDPSession(), problems,
      // An error the console is to show for an address the step asks for on purpose, by that address.
      expectConsoleError(address) {
        expected.push(address);
      },
      // An error a page is to throw while the step has it go away under its own feet, by its message.
      expectPageError(message) {
        expectedPageErrors.push(message);
      },
      // A folder of the step's own in the temp folder, removed when the step ends.
      scratch(prefix) {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
        folders.push(folder);
        return folder;
      },
    };
    let timer = null;
    const limit = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error(`the step ran over ${STEP_LIMIT_SECONDS} s`)), STEP_LIMIT_SECONDS * 1000);
    });
    try {
      outcome = await Promise.race([run(step), limit]);
    } finally {
      clearTimeout(timer);
    }
    const error = await page.evaluate(() => (typeof nibbexPage === 'undefined' ? null : nibbexPage.error));
    if (error) problems.push(`shown on the page: ${error}`);
    if (problems.length > 0) throw new Error(problems.join('; '));
    console.log(`ok   ${part}: ${name} (${Date.now() - started} ms${outcome ? `; ${outcome}` : ''})`);
    return true;
  } catch (error) {
    console.log(`FAIL ${part}: ${name}: ${error.message}`);
    if (page !== null) {
      const shot = failureShot(name);
      try {
        await page.screenshot({ path: shot });
        console.log(`     the page as it was: ${shot}`);
      } catch (shotError) {
        console.log(`     no screenshot: ${shotError.message}`);
      }
    }
    return false;
  } finally {
    if (browser !== null) await browser.close().catch(() => {});
    await server.stop();
    for (const folder of folders) fs.rmSync(folder, { recursive: true, force: true });
  }
}

async function main() {
  const chosen = steps.filter(([part]) => !onlyPart || part === onlyPart);
  if (chosen.length === 0) throw new Error(`no step in the part '${onlyPart}'`);
  let failed = 0;
  for (const [part, name, run] of chosen) {
    if (!(await runStep(part, name, run))) ++failed;
  }
  console.log(`${chosen.length - failed} passed, ${failed} failed`);
  process.exit(failed > 0 ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAIL ${error.stack}`);
  process.exit(1);
});
