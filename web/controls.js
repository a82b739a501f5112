// The page's layout and its on-screen controls: the canvas fitted to the window (logic.pageLayout), and on a touch
// screen a direction pad, PAUSE, MENU and a full-screen button in the room the game leaves, below it in portrait,
// beside it in landscape. The pad's arrows are held as the arrow keys are; tests read window.nibbexPage.controls.
'use strict';
(function () {
  const logic = window.nibbexLogic;
  const input = window.nibbexInput;
  const page = window.nibbexPage;
  const { EVENT, KEY } = logic;
  const canvas = document.getElementById('screen');
  const keysLine = document.getElementById('keys');
  const body = document.body;

  // The keys line's two wordings: the short one where the long one would wrap.
  const WORDINGS = { full: keysLine.textContent, short: 'Arrows or WASD steer \u00b7 P pause \u00b7 Esc menu' };

  // ---- The controls, built here so that the page's markup stays the game's.
  const pad = document.createElement('div');
  pad.id = 'pad';
  pad.setAttribute('aria-label', 'Direction pad');
  // The pad's four arrows in a three by three grid, the middle cell and the corners empty; the style sheet draws
  // each arrow's triangle.
  const ARROWS = [[KEY.UP, 'up'], [KEY.LEFT, 'left'], [KEY.RIGHT, 'right'], [KEY.DOWN, 'down']];
  const arrowCells = new Map();
  for (const [key, name] of ARROWS) {
    const cell = document.createElement('div');
    cell.className = 'arrow ' + name;
    pad.appendChild(cell);
    arrowCells.set(key, cell);
  }
  const buttons = document.createElement('div');
  buttons.id = 'buttons';
  function button(id, label) {
    const b = document.createElement('button');
    b.type = 'button';
    b.id = id;
    b.textContent = label;
    b.tabIndex = -1;  // Return and space stay the game's keys, never a press of a control
    buttons.appendChild(b);
    return b;
  }
  const pauseButton = button('pause-button', 'PAUSE');
  const menuButton = button('menu-button', 'MENU');
  const fullScreenButton = button('full-screen', 'FULL SCREEN');
  canvas.after(pad, buttons);

  // ---- Keys the controls hold: a key is down while any finger holds it, whether on the pad or a button.
  const holders = new Map();  // game key -> how many fingers hold it
  // How a control looks follows the keys just after the touch's own task, never in it: a page that changes while
  // the browser handles a touch has the browser hold back the page's timers, the game's frames among them, until
  // its next paint (up to a frame late, at every touch).
  const looks = new Map([...arrowCells, [KEY.PAUSE, pauseButton], [KEY.MENU, menuButton]]);
  let lookDue = false;
  function showHeldSoon() {
    if (lookDue) return;
    lookDue = true;
    setTimeout(() => {
      lookDue = false;
      for (const [key, control] of looks) control.classList.toggle('held', (holders.get(key) || 0) > 0);
    }, 0);
  }
  function press(key) {
    const n = holders.get(key) || 0;
    holders.set(key, n + 1);
    if (n > 0) return;
    input.held.add(key);
    input.push(EVENT.KEY_PRESS, key);
    showHeldSoon();
  }
  function release(key) {
    const n = holders.get(key) || 0;
    if (n === 0) return;
    holders.set(key, n - 1);
    if (n > 1) return;
    input.held.delete(key);
    input.push(EVENT.KEY_RELEASE, key);
    showHeldSoon();
  }

  // Each finger on the pad steers by the arrow under it, and slides from one arrow to the next without lifting.
  const fingers = new Map();  // pointerId -> the arrow it holds, or 0
  function padFinger(event) {
    const box = pad.getBoundingClientRect();
    const arrow = logic.padArrow(event.clientX - (box.left + box.width / 2), event.clientY - (box.top + box.height / 2),
      box.width);
    const was = fingers.get(event.pointerId) || 0;
    if (arrow === was) return;
    fingers.set(event.pointerId, arrow);
    if (arrow !== 0) press(arrow);
    if (was !== 0) release(was);
  }
  pad.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    pad.setPointerCapture(event.pointerId);  // the finger keeps the pad as it slides past its edge
    fingers.set(event.pointerId, 0);
    padFinger(event);
  });
  pad.addEventListener('pointermove', (event) => {
    if (fingers.has(event.pointerId)) padFinger(event);
  });
  function padFingerGone(event) {
    const arrow = fingers.get(event.pointerId);
    if (arrow === undefined) return;
    fingers.delete(event.pointerId);
    if (arrow !== 0) release(arrow);
  }
  pad.addEventListener('pointerup', padFingerGone);
  pad.addEventListener('pointercancel', padFingerGone);
  pad.addEventListener('lostpointercapture', padFingerGone);

  // PAUSE and MENU are the game's Pause and Menu keys, down while pressed.
  for (const [b, key] of [[pauseButton, KEY.PAUSE], [menuButton, KEY.MENU]]) {
    const down = new Set();
    b.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      b.setPointerCapture(event.pointerId);
      down.add(event.pointerId);
      press(key);
    });
    const up = (event) => {
      if (down.delete(event.pointerId)) release(key);
    };
    b.addEventListener('pointerup', up);
    b.addEventListener('pointercancel', up);
    b.addEventListener('lostpointercapture', up);
  }

  // Full screen, where the browser allows it and the page is not there already (an installed page may start so):
  // at a finger's lift (its touch makes no click, see below) or a mouse's click.
  function goFullScreen() {
    const request = document.documentElement.requestFullscreen({ navigationUI: 'hide' });
    if (request) request.catch((error) => console.warn('Nibbex: full screen refused:', error.message));
  }
  fullScreenButton.addEventListener('pointerup', (event) => {
    if (event.pointerType !== 'mouse') goFullScreen();
  });
  fullScreenButton.addEventListener('click', (event) => {
    if (event.pointerType !== 'touch' && event.pointerType !== 'pen') goFullScreen();
  });
  function fullScreenOffered() {
    return document.fullscreenEnabled === true && document.fullscreenElement === null &&
      !window.matchMedia('(display-mode: fullscreen)').matches;
  }

  // ---- When the controls show: on a touch screen, until a key or a gamepad is used; the next touch brings them
  // back.
  const state = { shown: navigator.maxTouchPoints > 0 };
  function showControls(shown) {
    if (state.shown === shown) return;
    state.shown = shown;
    if (!shown) {
      // Fingers still down let go of what they hold: the keys take over.
      for (const [id, arrow] of fingers) {
        fingers.delete(id);
        if (arrow !== 0) release(arrow);
      }
    }
    layOut();
  }
  // The game's pages speak of taps, not keys, while the controls show.
  input.byTouch = () => state.shown;
  window.addEventListener('keydown', () => showControls(false), true);
  window.addEventListener('gamepadconnected', () => showControls(false));
  window.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') showControls(true);
  }, true);

  // ---- The layout: the canvas's size, where the controls go and the keys line's wording, fitted again whenever
  // the window, its orientation, its full screen or the controls change.
  function measure(text) {
    const probe = document.createElement('span');
    probe.className = 'probe';
    probe.textContent = text;
    body.appendChild(probe);
    const width = probe.getBoundingClientRect().width;
    probe.remove();
    return Math.ceil(width) + 2;
  }
  let keysWidths = null;
  function layOut() {
    if (keysWidths === null) keysWidths = [measure(WORDINGS.full), measure(WORDINGS.short)];
    // The view inside the screen's safe areas (notches, rounded corners): the body's padding keeps them.
    const style = getComputedStyle(body);
    const width = window.innerWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const height = window.innerHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    const ratio = window.devicePixelRatio || 1;
    const layout = logic.pageLayout(width, height, ratio, state.shown, keysWidths);
    const root = document.documentElement.style;
    root.setProperty('--canvas-width', layout.canvasWidth + 'px');
    root.setProperty('--canvas-height', layout.canvasHeight + 'px');
    root.setProperty('--pad', layout.pad + 'px');
    body.classList.toggle('controls-below', layout.side === 'below');
    body.classList.toggle('controls-beside', layout.side === 'beside');
    canvas.classList.toggle('smooth', layout.smooth);
    keysLine.hidden = layout.keys === 'none' || page.ended;
    if (layout.keys !== 'none') keysLine.textContent = WORDINGS[layout.keys];
    fullScreenButton.hidden = !fullScreenOffered();
    page.controls = layout.side;
    page.layout = layout;
  }
  window.addEventListener('resize', layOut);
  window.addEventListener('orientationchange', layOut);
  document.addEventListener('fullscreenchange', layOut);
  layOut();

  // No long-press menu anywhere on the page (the style sheet keeps text from being selected and the page from
  // scrolling or zooming). No touch is the browser's, on the controls or beside them, but a touch on a link, a
  // label, the offer of a new version or the end's button, whose tap makes their click: a touch the browser may
  // still make a gesture of holds back the page's timers, the game's frames among them, for about 100 ms.
  document.addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('touchstart', (event) => {
    if (!event.cancelable) return;  // not while the page goes to or from full screen
    if (event.target instanceof Element && event.target.closest('a, label, input, #update, #ended') !== null) return;
    event.preventDefault();
  }, { passive: false });
})();
