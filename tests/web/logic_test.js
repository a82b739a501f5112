// Unit tests of the page's pure rules (web/logic.js): the whole scale, the page's layout with and without the
// on-screen controls, taps at any scale, swipes, the direction pad's arrows, keys, W A S D's places, gamepads; and
// the addresses the page's server (web/serve.js) answers, then that server itself, which no address may end.
//   node tests/web/logic_test.js BUILD/web-numbers/numbers.js
'use strict';
const assert = require('assert');
const { spawnSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
// The numbers the page shares with the game, written from its headers (numbers.js, which the page loads first).
globalThis.nibbexNumbers = require(path.resolve(process.argv[2]));
const logic = require('../../web/logic.js');
const server = require('../../web/serve.js');

const { KEY } = logic;
let failures = 0;
function check(name, actual, expected) {
  try {
    assert.deepStrictEqual(actual, expected);
  } catch (error) {
    failures += 1;
    console.log(`FAIL ${name}: got ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
  }
}

// [view width, view height, reserved, device pixel ratio, factor]
const scales = [
  [240, 320, 0, 1, 1],        // exactly one screen
  [239, 800, 0, 1, 1],        // too small still shows the screen once
  [800, 800, 48, 1, 2],       // 752 high: two screens of 320, not three
  [1920, 1080, 48, 1, 3],     // a desktop: bound by the height
  [720, 2000, 48, 1, 3],      // a tall phone: bound by the width
  [360, 640, 48, 3, 4],       // a phone of 3 device pixels per css pixel: 1080 x 1776 device pixels
  [1280, 720, 48, 1.25, 2],   // 1.25: whole device pixels, 840 of 840 high fit
  [1280, 700, 48, 1.25, 2],   // 815 device pixels high: still 2
  [480, 688, 48, 1, 2],       // exactly two screens with the keys line
  [480, 687, 48, 1, 1],       // one pixel short of that
];
for (const [width, height, reserved, ratio, factor] of scales) {
  check(`fitScale(${width}, ${height}, ${reserved}, ${ratio})`, logic.fitScale(width, height, reserved, ratio), factor);
}

// [view width, view height, device pixel ratio, controls wanted, expected layout]: the keys line's two wordings
// are 470 and 230 css pixels wide.
const KEYS_WIDTHS = [470, 230];
const layouts = [
  // A desktop window: the keys line in full under two screens.
  [800, 760, 1, false, { side: 'none', scale: 2, smooth: false, canvasWidth: 480, canvasHeight: 640, keys: 'full', pad: 0 }],
  // A phone in portrait (390 x 844 at 3): four device pixels a game pixel, the pad under the game.
  [390, 844, 3, true, { side: 'below', scale: 4, smooth: false, canvasWidth: 320, canvasHeight: 1280 / 3, keys: 'none', pad: 216 }],
  // The same phone in landscape: three device pixels, the controls beside, the pad as large as it gets.
  [844, 390, 3, true, { side: 'beside', scale: 3, smooth: false, canvasWidth: 240, canvasHeight: 320, keys: 'none', pad: 216 }],
  // That phone with a keyboard used: no controls, the keys line in its short wording (the long one would wrap).
  [390, 844, 3, false, { side: 'none', scale: 4, smooth: false, canvasWidth: 320, canvasHeight: 1280 / 3, keys: 'short', pad: 0 }],
  // A small phone: the pad as wide as the buttons leave it.
  [320, 560, 2, true, { side: 'below', scale: 2, smooth: false, canvasWidth: 240, canvasHeight: 320, keys: 'none', pad: 160 }],
  // The screen's own size: the keys line gives way before the game shrinks.
  [240, 320, 1, false, { side: 'none', scale: 1, smooth: false, canvasWidth: 240, canvasHeight: 320, keys: 'none', pad: 0 }],
  // Too low for the screen at one pixel: scaled down smoothly to show it whole, no keys line.
  [300, 200, 1, false, { side: 'none', scale: 0.625, smooth: true, canvasWidth: 150, canvasHeight: 200, keys: 'none', pad: 0 }],
  [100, 400, 1, false, { side: 'none', scale: 100 / 240, smooth: true, canvasWidth: 100, canvasHeight: 400 / 3, keys: 'none', pad: 0 }],
  // A touch screen too small for controls beside the game at half its size: left out, swipes still steer.
  [240, 320, 1, true, { side: 'none', scale: 1, smooth: false, canvasWidth: 240, canvasHeight: 320, keys: 'none', pad: 0 }],
  // Wide enough for the short wording only, and room for it under the screen.
  [300, 400, 1, false, { side: 'none', scale: 1, smooth: false, canvasWidth: 240, canvasHeight: 320, keys: 'short', pad: 0 }],
  // The keys line kept at a smaller whole factor, as it always was; only below one does it give way.
  [480, 687, 1, false, { side: 'none', scale: 1, smooth: false, canvasWidth: 240, canvasHeight: 320, keys: 'full', pad: 0 }],
  [240, 340, 1, false, { side: 'none', scale: 1, smooth: false, canvasWidth: 240, canvasHeight: 320, keys: 'none', pad: 0 }],
  // A narrow phone: the pad at its least (three fingertips) and the buttons side by side need 304 css pixels.
  [303, 700, 2, true, { side: 'none', scale: 2, smooth: false, canvasWidth: 240, canvasHeight: 320, keys: 'short', pad: 0 }],
  [304, 700, 2, true, { side: 'below', scale: 2, smooth: false, canvasWidth: 240, canvasHeight: 320, keys: 'none', pad: 144 }],
];
for (const [width, height, ratio, controls, layout] of layouts) {
  check(`pageLayout(${width}, ${height}, ${ratio}, ${controls})`,
    logic.pageLayout(width, height, ratio, controls, KEYS_WIDTHS), layout);
}
// In every window, with or without controls, the whole screen fits in the view and the controls are fingertip
// sized.
let windowsSwept = 0;
for (let width = 100; width <= 1000; width += 37) {
  for (let height = 100; height <= 1000; height += 41) {
    for (const controls of [false, true]) {
      const l = logic.pageLayout(width, height, 2, controls, KEYS_WIDTHS);
      windowsSwept += 1;
      // Beside: the pad's strip on one side, the buttons' (narrower) on the other. Below: the pad's strip beside
      // the buttons'.
      const across = l.side === 'beside' ? l.canvasWidth + 2 * (l.pad + 24)
        : Math.max(l.canvasWidth, l.side === 'below' ? l.pad + 24 + 112 + 12 : 0);
      const down = l.canvasHeight + (l.side === 'below' ? l.pad + 24 : 0) + (l.keys === 'none' ? 0 : 48);
      const fits = across <= width + 1e-9 && down <= height + 1e-9 && (l.side === 'none' || l.pad >= 144) &&
        (l.smooth || Number.isInteger(l.scale));
      if (!fits) check(`pageLayout(${width}, ${height}, 2, ${controls}) fits`, l, 'the screen and controls inside');
    }
  }
}

// [dx, dy from the pad's centre in css pixels, the pad 150 across, arrow or 0]
const padArrows = [
  [0, 0, 0],
  [24, 0, 0],              // inside the middle's inner part: no way meant
  [25, 0, KEY.RIGHT],
  [-50, 10, KEY.LEFT],
  [10, -50, KEY.UP],
  [-10, 60, KEY.DOWN],
  [40, 40, 0],             // on a diagonal: no way
  [60, -59, KEY.RIGHT],    // just off it, into the right arrow's quarter
  [300, 20, KEY.RIGHT],    // slid past the pad's edge, still held
];
for (const [dx, dy, arrow] of padArrows) check(`padArrow(${dx}, ${dy}, 150)`, logic.padArrow(dx, dy, 150), arrow);

// A canvas box at (100, 50) scaled 3 times, and one scaled by 2.5 (a window that is no whole multiple).
const box3 = { left: 100, top: 50, width: 720, height: 960 };
const box25 = { left: 10, top: 0, width: 600, height: 800 };
const taps = [
  [box3, 100, 50, { x: 0, y: 0 }],
  [box3, 102.9, 52.9, { x: 0, y: 0 }],       // still in the first game pixel
  [box3, 103, 53, { x: 1, y: 1 }],           // the next one
  [box3, 100 + 35 * 3 + 1, 50 + 305 * 3 + 2, { x: 35, y: 305 }],  // the MENU spot
  [box3, 819.9, 1009.9, { x: 239, y: 319 }], // the last pixel
  [box3, 820, 1010, { x: 239, y: 319 }],     // the border: kept on the screen
  [box3, 50, 20, { x: 0, y: 0 }],            // outside, above and left
  [box25, 10 + 120 * 2.5, 160 * 2.5, { x: 120, y: 160 }],
  [box25, 10 + 120 * 2.5 - 0.1, 160 * 2.5 - 0.1, { x: 119, y: 159 }],
];
for (const [box, x, y, pixel] of taps) {
  check(`screenPixel(${x}, ${y}) in a ${box.width} box`, logic.screenPixel(x, y, box), pixel);
}

// [dx, dy in game pixels, arrow or 0 for no swipe yet]
const swipes = [
  [0, 0, 0],
  [11, 0, 0],             // short of two cells: a tap
  [12, 0, KEY.RIGHT],
  [-12, 0, KEY.LEFT],
  [0, 12, KEY.DOWN],      // the screen's y grows downward
  [0, -30, KEY.UP],
  [30, -20, KEY.RIGHT],   // mostly across
  [-5, 40, KEY.DOWN],     // mostly down
  [20, 20, 0],            // as far across as down: no direction
  [-20, -20, 0],
];
for (const [dx, dy, arrow] of swipes) check(`swipeDirection(${dx}, ${dy})`, logic.swipeDirection(dx, dy), arrow);

// [KeyboardEvent.key, the game's key]
const keys = [
  ['ArrowUp', KEY.UP], ['ArrowDown', KEY.DOWN], ['ArrowLeft', KEY.LEFT], ['ArrowRight', KEY.RIGHT],
  ['F1', KEY.F1], ['F2', KEY.F2], ['F3', KEY.F3], ['F4', KEY.F4],
  ['Enter', KEY.RETURN], ['Escape', KEY.ESCAPE], ['Backspace', KEY.BACKSPACE], ['Pause', KEY.PAUSE],
  ['ContextMenu', KEY.MENU],
  ['p', 'p'.charCodeAt(0)], ['P', 'p'.charCodeAt(0)],  // letters as their lower-case symbols
  ['5', '5'.charCodeAt(0)], ['-', '-'.charCodeAt(0)], [' ', 32],
  ['F5', 0], ['Tab', 0], ['Shift', 0], ['é', 0], ['!', 0], ['', 0], ['constructor', 0], ['toString', 0],
];
for (const [name, key] of keys) check(`gameKeyOf(${JSON.stringify(name)})`, logic.gameKeyOf(name), key);

// [KeyboardEvent.code, the arrow its key holds]: W A S D by their place, whatever letter the layout prints there.
const places = [
  ['KeyW', KEY.UP], ['KeyA', KEY.LEFT], ['KeyS', KEY.DOWN], ['KeyD', KEY.RIGHT],
  ['KeyQ', 0], ['KeyZ', 0], ['ArrowUp', 0], ['', 0], ['constructor', 0],
];
for (const [code, arrow] of places) check(`steeringPlace(${JSON.stringify(code)})`, logic.steeringPlace(code), arrow);

// [what, buttons down by their number in the browser's standard layout, axes, the keys held and pressed]
const { PAD } = globalThis.nibbexNumbers;
const t = PAD.stickThreshold;
const gamepads = [
  ['at rest', [], [0, 0, 0, 0], { held: [], pressed: [] }],
  ['south, Back and Start press Return, Menu and Pause', [0, 8, 9], [0, 0],
    { held: [], pressed: [KEY.RETURN, KEY.MENU, KEY.PAUSE] }],
  ['the d-pad holds its arrows', [12, 15], [0, 0], { held: [KEY.UP, KEY.RIGHT], pressed: [] }],
  ['the d-pad down and left', [13, 14], [0, 0], { held: [KEY.DOWN, KEY.LEFT], pressed: [] }],
  ['east, west, north, the shoulders, triggers and guide do nothing', [1, 2, 3, 4, 5, 6, 7, 10, 11, 16], [0, 0],
    { held: [], pressed: [] }],
  ['the stick full left and down (y grows downward)', [], [-1, 1], { held: [KEY.DOWN, KEY.LEFT], pressed: [] }],
  ['the stick up and right', [], [0.7, -0.7], { held: [KEY.UP, KEY.RIGHT], pressed: [] }],
  ['the stick drifting at the threshold', [], [t, -t], { held: [], pressed: [] }],
  ['the stick just past it', [], [t + 0.001, -t - 0.001], { held: [KEY.UP, KEY.RIGHT], pressed: [] }],
  ['the right stick steers nothing', [], [0, 0, 1, -1], { held: [], pressed: [] }],
  ['the d-pad and the stick on the same arrow hold it once', [14], [-1, 0], { held: [KEY.LEFT], pressed: [] }],
];
for (const [what, down, axes, expected] of gamepads) {
  const buttons = Array.from({ length: 17 }, (_, i) => ({ pressed: down.includes(i), value: Number(down.includes(i)) }));
  check(`gamepadKeys: ${what}`, logic.gamepadKeys(buttons, axes), expected);
}

// [what, the pad's keys before and now (gamepadKeys), the events queued]
const { EVENT } = logic;
const padChanges = [
  ['nothing changed', [[KEY.UP], [KEY.RETURN]], [[KEY.UP], [KEY.RETURN]], []],
  ['an arrow pushed, then a second beside it', [[KEY.UP], []], [[KEY.UP, KEY.RIGHT], []],
    [[EVENT.KEY_PRESS, KEY.RIGHT]]],
  ['both pushed at once from rest', [[], []], [[KEY.DOWN, KEY.LEFT], []],
    [[EVENT.KEY_PRESS, KEY.DOWN], [EVENT.KEY_PRESS, KEY.LEFT]]],
  ['the d-pad moved from up to left: up let go first', [[KEY.UP], []], [[KEY.LEFT], []],
    [[EVENT.KEY_RELEASE, KEY.UP], [EVENT.KEY_PRESS, KEY.LEFT]]],
  ['Start down, then up', [[], []], [[], [KEY.PAUSE]], [[EVENT.KEY_PRESS, KEY.PAUSE]]],
  ['Start up', [[], [KEY.PAUSE]], [[], []], [[EVENT.KEY_RELEASE, KEY.PAUSE]]],
];
for (const [what, [heldBefore, pressedBefore], [held, pressed], expected] of padChanges) {
  check(`padKeyChanges: ${what}`, logic.padKeyChanges({ held: heldBefore, pressed: pressedBefore }, { held, pressed }),
    expected);
}

// [address, the file served within /srv/page, or the status answered]
const addresses = [
  ['/', '/srv/page/index.html'],
  ['/nibbex.js?v=2', '/srv/page/nibbex.js'],
  ['/a%20b.png', '/srv/page/a b.png'],
  ['/%E0', 400],                   // a broken escape: decoding it throws
  ['/%', 400],
  ['/a%00.js', 400],               // a NUL, which the file system refuses by throwing
  ['/../etc/passwd', '/srv/page/etc/passwd'],  // the address's own dots stop at its root,
  ['/%2e%2e/etc/passwd', '/srv/page/etc/passwd'],  // escaped or not,
  ['/..%2F..%2Fetc%2Fpasswd', 404],  // but escaped slashes lead outside the folder
  ['/a/..%2F..%2F..%2Fpage', 404],
];
for (const [address, expected] of addresses) {
  const answer = server.fileOf('/srv/page', address);
  check(`fileOf(${JSON.stringify(address)})`, answer.file || answer.status, expected);
}

// The server itself, on a folder of its own: a bad address answered, and the server still up for the next. Only
// regular files inside the folder are served: not a FIFO (which no request may wait on: five of them at once,
// then a file), nor a folder, nor a link that leads outside the folder, while a link within it is followed.
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'nibbex-serve-'));
const outside = fs.mkdtempSync(path.join(os.tmpdir(), 'nibbex-outside-'));
fs.writeFileSync(path.join(folder, 'page.txt'), 'the page\n');
fs.writeFileSync(path.join(outside, 'secret.txt'), 'not the page\n');
fs.mkdirSync(path.join(folder, 'folder'));
fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(folder, 'outside.txt'));
fs.symlinkSync('page.txt', path.join(folder, 'inside.txt'));
fs.symlinkSync(outside, path.join(folder, 'away'));
const fifo = spawnSync('mkfifo', [path.join(folder, 'pipe')]).status === 0;
if (!fifo) console.log('(no mkfifo here: the FIFO rows are left out)');
function get(base, address) {
  return new Promise((resolve) => {
    const request = http.get(base + address.slice(1), (response) => {
      response.resume();
      response.on('end', () => resolve(response.statusCode));
    }).on('error', (error) => resolve(error.code));
    request.setTimeout(5000, () => {
      request.destroy();
      resolve('no answer');
    });
  });
}
// [addresses asked at once, the status each is answered with]
const requests = [
  [['/%E0'], 400], [['/..%2F..%2Fweb%2Fserve.js'], 404], [['/a%00'], 400], [['/page.txt'], 200],
  ...(fifo ? [[Array(5).fill('/pipe'), 404]] : []),
  [['/page.txt'], 200], [['/inside.txt'], 200], [['/outside.txt'], 404], [['/away/secret.txt'], 404],
  [['/folder'], 404], [['/missing.txt'], 404],
];
server.serve(folder, 0, async (listening, base) => {
  for (const [asked, status] of requests) {
    const answers = await Promise.all(asked.map((address) => get(base, address)));
    check(`GET ${asked.join(', ')}`, answers, asked.map(() => status));
  }
  listening.close();
  fs.rmSync(folder, { recursive: true, force: true });
  fs.rmSync(outside, { recursive: true, force: true });
  const total = scales.length + layouts.length + windowsSwept + taps.length + swipes.length + padArrows.length +
    keys.length + places.length + gamepads.length + addresses.length + requests.length;
  console.log(failures === 0 ? `ok   ${total} cases` : `${failures} of ${total} cases failed`);
  process.exit(failures === 0 ? 0 : 1);
});
