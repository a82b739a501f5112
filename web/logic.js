// The page's pure rules, shared by page.js and its unit tests (tests/web/logic_test.js): the canvas's whole
// scale, the screen pixel under a tap, a swipe's direction and the game's key for a browser key.
'use strict';
(function (exports) {
  // The game's screen, in its own pixels.
  const SCREEN_WIDTH = 240;
  const SCREEN_HEIGHT = 320;

  // The game's key symbols (platform/keys.h) and event kinds (platform/events.h), as the C++ reads them.
  const KEY = {
    BACKSPACE: 8, RETURN: 13, PAUSE: 19, ESCAPE: 27,
    UP: 273, DOWN: 274, RIGHT: 275, LEFT: 276,
    F1: 282, F2: 283, F3: 284, F4: 285, MENU: 319,
  };
  const EVENT = { KEY_DOWN: 0, KEY_UP: 1, TAP: 2, TAP_UP: 3, QUIT: 4, LEAVE_WINDOW: 5, REDRAW: 6, DRAG: 7 };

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
  // `reserved` of its height kept for the keys line), at least 1; the css size is then the screen times
  // factor / devicePixelRatio, so that every game pixel is a square of whole device pixels.
  function fitScale(viewWidth, viewHeight, reserved, devicePixelRatio) {
    const ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    const across = Math.floor((viewWidth * ratio) / SCREEN_WIDTH);
    const down = Math.floor((Math.max(0, viewHeight - reserved) * ratio) / SCREEN_HEIGHT);
    return Math.max(1, Math.min(across, down));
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

  Object.assign(exports, { SCREEN_WIDTH, SCREEN_HEIGHT, KEY, EVENT, SWIPE_PIXELS, fitScale, screenPixel,
    swipeDirection, gameKeyOf });
})(typeof module !== 'undefined' ? module.exports : (window.nibbexLogic = {}));
