// The page's pure rules, shared by page.js, controls.js and their unit tests (tests/web/logic_test.js): the canvas's
// whole scale, the page's layout with and without the on-screen controls, the screen pixel under a tap, a swipe's
// direction, the arrow under a finger on the direction pad, the game's key for a browser key, the arrows W A S D
// hold by their place, and the keys a gamepad holds and presses.
'use strict';
(function (exports) {
  // The game's screen in its own pixels, its key symbols (platform/keys.h), event kinds (platform/events.h), the
  // places of W A S D and the pad's layout (platform/gamepad.h), as the C++ reads them: numbers.js, written from
  // the game's headers at build time and loaded before this script (the tests load it first too).
  const NUMBERS = globalThis.nibbexNumbers;
  const { SCREEN_WIDTH, SCREEN_HEIGHT, KEY, EVENT, STEERING_PLACES, PAD } = NUMBERS;

  // Browser key names the game reads that are not a single character.
  const NAMED_KEYS = {
    ArrowUp: KEY.UP, ArrowDown: KEY.DOWN, ArrowLeft: KEY.LEFT, ArrowRight: KEY.RIGHT,
    F1: KEY.F1, F2: KEY.F2, F3: KEY.F3, F4: KEY.F4,
    Enter: KEY.RETURN, Escape: KEY.ESCAPE, Backspace: KEY.BACKSPACE, Pause: KEY.PAUSE, ContextMenu: KEY.MENU,
  };

  // A swipe is a finger's move of at least this many of the game's pixels (two maze cells), mostly along one
  // axis; a shorter move is a tap.
  const SWIPE_PIXELS = 12;

  // The largest whole number of device pixels per game pixel at which the screen fits the view (css pixels,
  // `reserved` of its height kept for the keys line), at least `least` (1 unless given); the css size is then the
  // screen times factor / devicePixelRatio, so that every game pixel is a square of whole device pixels.
  function fitScale(viewWidth, viewHeight, reserved, devicePixelRatio, least = 1) {
    const ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    const across = Math.floor((viewWidth * ratio) / SCREEN_WIDTH);
    const down = Math.floor((Math.max(0, viewHeight - reserved) * ratio) / SCREEN_HEIGHT);
    return Math.max(least, Math.min(across, down));
  }

  // The on-screen controls, in css pixels: no control is smaller than a fingertip's 48 pixels, so the direction pad
  // (three by three of them) is at least 144 across, and PAUSE and MENU are 112 wide (page.css); the strip that
  // holds the controls adds a margin all round.
  const CONTROL_PIXELS = 48;
  const PAD_LEAST = 3 * CONTROL_PIXELS;
  const PAD_MOST = 216;
  const BUTTONS_WIDTH = 112;
  const CONTROLS_MARGIN = 12;
  const CONTROLS_STRIP = PAD_LEAST + 2 * CONTROLS_MARGIN;
  // The keys line's height with the gaps around it, css pixels.
  const KEYS_LINE_HEIGHT = 48;

  // The game's scale in device pixels per game pixel in an area of css pixels: the largest whole number that fits
  // (the keys line's height kept when `keysLine`), or, below one, the fraction that shows the screen whole.
  function areaScale(width, height, ratio, keysLine) {
    const whole = fitScale(width, height, keysLine ? KEYS_LINE_HEIGHT : 0, ratio, 0);
    if (whole >= 1 || keysLine) return whole;
    return Math.min((width * ratio) / SCREEN_WIDTH, (height * ratio) / SCREEN_HEIGHT);
  }

  // The page's layout in a view of width x height css pixels (inside the screen's safe areas) at devicePixelRatio:
  //   controls: whether the on-screen controls are wanted (a touch screen, no key used since the last touch);
  //   keysWidths: [full, short], the css widths of the keys line's two wordings, each on one line.
  // Gives the side the controls take ('below' in portrait, 'beside' in landscape, 'none'), the game's scale in
  // device pixels per game pixel (a whole number when the screen fits at least once, else the fraction that shows
  // it whole, smooth), the canvas's css size, the keys line ('full', 'short' or 'none': the controls say what it
  // would, and it gives way before the game shrinks below a whole factor) and the pad's css size. Called by
  // controls.js whenever the window or the controls change.
  function pageLayout(width, height, devicePixelRatio, controls, keysWidths) {
    const ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    width = Math.max(0, width);
    height = Math.max(0, height);
    const done = (side, scale, keys, pad) => ({ side, scale, smooth: scale < 1, canvasWidth: (SCREEN_WIDTH * scale) / ratio,
      canvasHeight: (SCREEN_HEIGHT * scale) / ratio, keys, pad });
    if (controls) {
      // Portrait: the pad and the buttons side by side under the game. Landscape: the pad on one side of the game,
      // PAUSE and MENU on the other. The pad then fills the room the game leaves, within its least and most.
      const below = height >= width;
      const scale = below ? areaScale(width, height - CONTROLS_STRIP, ratio, false)
        : areaScale(width - 2 * CONTROLS_STRIP, height, ratio, false);
      const canvasWidth = (SCREEN_WIDTH * scale) / ratio, canvasHeight = (SCREEN_HEIGHT * scale) / ratio;
      const room = below ? Math.min(height - canvasHeight, width - BUTTONS_WIDTH - 2 * CONTROLS_MARGIN)
        : Math.min((width - canvasWidth) / 2, height);
      const pad = Math.min(PAD_MOST, Math.floor(room - 2 * CONTROLS_MARGIN));
      // Controls that leave the game less than half its size in css pixels, or find no room, are left out: swipes
      // still steer.
      if (pad >= PAD_LEAST && canvasWidth * 2 >= SCREEN_WIDTH) return done(below ? 'below' : 'beside', scale, 'none', pad);
    }
    for (const [wording, lineWidth] of [['full', keysWidths[0]], ['short', keysWidths[1]]]) {
      if (lineWidth > width) continue;
      const scale = areaScale(width, height, ratio, true);
      if (scale >= 1) return done('none', scale, wording, 0);
      break;
    }
    return done('none', areaScale(width, height, ratio, false), 'none', 0);
  }

  // The arrow key under a finger at (dx, dy) css pixels from the direction pad's centre, the pad `size` across:
  // the arrow of the pad's quarter it is in (split along the diagonals), or 0 in the middle cell's inner part,
  // where no way is meant. Outside the pad the finger keeps steering: a thumb slides past the edge.
  function padArrow(dx, dy, size) {
    const across = Math.abs(dx), down = Math.abs(dy);
    if (Math.max(across, down) < size / 6 || across === down) return 0;
    if (across > down) return dx > 0 ? KEY.RIGHT : KEY.LEFT;
    return dy > 0 ? KEY.DOWN : KEY.UP;
  }

  // The game pixel under a point of the page, given the canvas's box on the page (getBoundingClientRect): the
  // scale comes from the box, so a tap lands right at any size; a point on the border is kept on the screen.
  function screenPixel(clientX, clientY, box) {
    const x = Math.floor(((clientX - box.left) * SCREEN_WIDTH) / box.width);
    const y = Math.floor(((clientY - box.top) * SCREEN_HEIGHT) / box.height);
    return {
      x: Math.min(SCREEN_WIDTH - 1, Math.max(0, x)),
      y: Math.min(SCREEN_HEIGHT - 1, Math.max(0, y)),
    };
  }

  // The arrow key a finger's move of (dx, dy) game pixels stands for, or 0 while it is no swipe: too short, or
  // as far across as down, which says no direction.
  function swipeDirection(dx, dy) {
    const across = Math.abs(dx);
    const down = Math.abs(dy);
    if (Math.max(across, down) < SWIPE_PIXELS || across === down) return 0;
    if (across > down) return dx > 0 ? KEY.RIGHT : KEY.LEFT;
    return dy > 0 ? KEY.DOWN : KEY.UP;
  }

  // The game's key symbol for a KeyboardEvent's key, or 0 for a key the game does not read: letters come as
  // their lower-case symbols, digits, '-' and space as themselves.
  function gameKeyOf(key) {
    if (Object.prototype.hasOwnProperty.call(NAMED_KEYS, key)) return NAMED_KEYS[key];
    if (typeof key !== 'string' || key.length !== 1) return 0;
    const c = key.toLowerCase();
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c === '-' || c === ' ') return c.charCodeAt(0);
    return 0;
  }

  // The arrow a key held steers by its place on the keyboard (KeyboardEvent.code: W A S D on any layout), or 0.
  function steeringPlace(code) {
    return Object.prototype.hasOwnProperty.call(STEERING_PLACES, code) ? STEERING_PLACES[code] : 0;
  }

  // The game's keys a gamepad in the browser's standard layout has down now, from its `buttons` (the Gamepad's,
  // each with `pressed`) and `axes` (-1 to 1, y growing downward), by the game's own table of the layout: `held`,
  // the arrows its d-pad and left stick hold, which steer while held; `pressed`, the keys of its other buttons down
  // (south Return, Start the pause key, Back the menu key), each a press as it goes down. Called by page.js at each
  // look at the pads.
  function gamepadKeys(buttons, axes) {
    const held = [], pressed = [];
    for (const control of PAD.buttons) {
      const b = buttons[control.button];
      if (!b || !b.pressed) continue;
      (control.held ? held : pressed).push(control.key);
    }
    const x = axes[PAD.stickX] || 0, y = axes[PAD.stickY] || 0;
    const stick = [[y < -PAD.stickThreshold, KEY.UP], [y > PAD.stickThreshold, KEY.DOWN],
      [x < -PAD.stickThreshold, KEY.LEFT], [x > PAD.stickThreshold, KEY.RIGHT]];
    for (const [pushed, arrow] of stick) if (pushed && !held.includes(arrow)) held.push(arrow);
    return { held, pressed };
  }

  // What a pad's keys did between two looks (gamepadKeys before and now), as a keyboard sends it: [EVENT, key] for
  // each key let go, then each key newly down. A press and its release both reach the game: the menu redraws at
  // every event, so a press shows at its release. Called by page.js at each look at a pad.
  function padKeyChanges(before, now) {
    const was = [...before.pressed, ...before.held], is = [...now.pressed, ...now.held];
    return [...was.filter((key) => !is.includes(key)).map((key) => [EVENT.KEY_RELEASE, key]),
      ...is.filter((key) => !was.includes(key)).map((key) => [EVENT.KEY_PRESS, key])];
  }

  Object.assign(exports, { SCREEN_WIDTH, SCREEN_HEIGHT, KEY, EVENT, SWIPE_PIXELS, CONTROL_PIXELS, fitScale,
    pageLayout, padArrow, screenPixel, swipeDirection, gameKeyOf, steeringPlace, gamepadKeys, padKeyChanges });
})(typeof module !== 'undefined' ? module.exports : (window.nibbexLogic = {}));
