// The page around the game: turns keys, gamepads, taps, drags, swipes and a hidden tab into the game's events, keeps
// the data folder in the browser's storage, plays and records demos, and shows errors and the end in words (its
// layout and on-screen controls are controls.js's). The game's C++ reaches it through Module.nibbex (platform/web/page.cpp); tests read
// window.nibbexPage.
'use strict';
(function () {
  const logic = window.nibbexLogic;
  const { EVENT, KEY } = logic;
  const canvas = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const errorLine = document.getElementById('error');
  const ended = document.getElementById('ended');
  // Where the game keeps its volumes and records: the data folder beside its program (platform/web/path.cpp).
  const DATA_FOLDER = '/nibbex/data';
  // How many of the game's waits are remembered for the frame-pace figures.
  const WAITS_KEPT = 4096;

  // What tests and the benchmark read.
  const page = (window.nibbexPage = {
    storage: 'loading',  // 'kept' once the browser's storage answered, 'unavailable' when it cannot keep data
    saves: 0,            // how many times the data folder was handed to the storage
    records: { asked: 0, answers: 0, done: false, said: '', saved: null },  // Save records and Load records
    kept: () => false,   // whether the storage holds the data folder as it is now, with no write under way
    ended: false,
    error: null,
    waits: new Float64Array(WAITS_KEPT),        // performance.now() at each of the game's delays, a ring
    waitLengths: new Float64Array(WAITS_KEPT),  // and how long each delay was asked to be
    waitCount: 0,
    waitsCut: 0,  // frame waits a press of MENU or PAUSE ended early
    lines: [],        // the game's lines on how the sitting went (a demo's summary, a bad demo), as shown
    leftOut: [],      // the entries of the browser's storage the page could not read, by name, left out
    refused: false,   // whether the demo the page was asked for could not be played
    recorded: null,   // the demo recorded on the page, as bytes, once the game ended
  });

  // The game draws a small screen with many small blits: drawn by the processor, in the page's own process, it
  // needs no round trip to a graphics process each frame (SDL's layer then gets this same context).
  canvas.getContext('2d', { willReadFrequently: true });

  // The canvas's size and the on-screen controls are controls.js's: it lays the page out.

  // ---- Input: the game's events, queued for platform/web/events.cpp.
  const queue = [];
  const held = new Set();    // game keys held down
  const swipes = new Set();  // arrows a swipe pressed that the play loop has not read yet
  let lastDrag = null;  // the drag queued last, while a later one may take its place
  let wake = null;  // ends the game's wait for an event, while it waits
  function push(kind, key, x, y) {
    if (page.ended || page.error !== null) return;  // the game reads no more
    queue.push([kind, key || 0, x || 0, y || 0]);
    lastDrag = null;
    if (wake !== null) wake();
  }
  // Only where a drag is now matters: one still last in the queue moves on to here, as the desktop's reader hands
  // on a run of moves as one. A touch's first drag, where the finger went down, keeps its place (`kept`).
  function pushDrag(at, kept) {
    if (!kept && lastDrag !== null && queue[queue.length - 1] === lastDrag) {
      lastDrag[2] = at.x;
      lastDrag[3] = at.y;
      return;
    }
    push(EVENT.DRAG, 0, at.x, at.y);
    if (!kept) lastDrag = queue[queue.length - 1] || null;
  }

  // W A S D steer by their place on the keyboard, whatever letters the layout prints there: held, each is its arrow
  // held (by KeyboardEvent.code), while its press is still the letter it types, for the name entry.
  const places = new Map();  // code -> the arrow its key holds
  window.addEventListener('keydown', (event) => {
    // The browser's own shortcuts (reload, tabs, zoom) stay the browser's, and every key once the game is over
    // (Return on the Play again button). The name field's keys are its own (below).
    if (event.ctrlKey || event.altKey || event.metaKey || page.ended || page.error !== null) return;
    if (event.target === nameField) return;
    const key = logic.gameKeyOf(event.key);
    const place = logic.steeringPlace(event.code);
    if (key === 0 && place === 0) return;
    event.preventDefault();  // no scrolling on arrows or space, no help page on F1, no search on F3
    if (event.repeat) return;  // the game steers by held keys; a held key is one press
    if (place !== 0) places.set(event.code, place);
    if (key === 0) return;
    held.add(key);
    push(EVENT.KEY_PRESS, key);
  });
  window.addEventListener('keyup', (event) => {
    places.delete(event.code);
    const key = logic.gameKeyOf(event.key);
    if (key === 0 || !held.has(key)) return;
    event.preventDefault();
    held.delete(key);
    push(EVENT.KEY_RELEASE, key);
  });
  // A key let go in another window never comes back here as released.
  window.addEventListener('blur', () => {
    held.clear();
    places.clear();
  });
  function placeHolds(key) {
    for (const arrow of places.values()) if (arrow === key) return true;
    return false;
  }

  // The phone's own keyboard for the name entry: while the game asks for a name on a touch screen, a field over the
  // page takes it, held to what a name holds (letters, digits and '-', 15 at most, in capitals); whatever changes in
  // it goes to the game as the key presses that type it there (Backspace for what went), so that the game's name box
  // shows it as it is typed. Its Enter finishes the entry, as DONE does.
  const nameField = document.getElementById('name-field');
  let nameSent = '';
  function pressKey(key) {
    push(EVENT.KEY_PRESS, key);
    push(EVENT.KEY_RELEASE, key);
  }
  nameField.addEventListener('input', () => {
    const name = nameField.value.toUpperCase().replace(/[^A-Z0-9-]/g, '').slice(0, 15);
    if (nameField.value !== name) nameField.value = name;
    let same = 0;
    while (same < name.length && same < nameSent.length && name[same] === nameSent[same]) same += 1;
    for (let i = nameSent.length; i > same; --i) pressKey(KEY.BACKSPACE);
    for (const c of name.slice(same)) pressKey(c >= 'A' && c <= 'Z' ? c.toLowerCase().charCodeAt(0) : c.charCodeAt(0));
    nameSent = name;
  });
  nameField.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    pressKey(KEY.F3);  // as DONE: the name as it stands, an empty one too
    nameField.blur();
  });
  function offerNameField(open) {
    nameSent = '';
    nameField.value = '';
    nameField.hidden = !(open && typeof input.byTouch === 'function' && input.byTouch());
    if (nameField.hidden) nameField.blur();
  }

  // Gamepads in the browser's standard layout play as on the desktop, by the game's table of the layout
  // (logic.gamepadKeys): the browser is asked how each pad stands at most once a few milliseconds, when the game
  // reads its events or its held keys; a button going down, or an arrow newly held by the d-pad or the stick, is a
  // key press in the queue, and its going up a key release (logic.padKeyChanges); the arrows are held while the pad
  // holds them. A pad plugged in at any time is found at the next look; one unplugged lets go of all it held.
  const PAD_LOOK_MS = 4;
  const pads = new Map();  // the Gamepad's index -> its keys at the last look, { held, pressed }
  let padLook = -Infinity;
  function lookAtPads() {
    const now = performance.now();
    if (now - padLook < PAD_LOOK_MS || typeof navigator.getGamepads !== 'function') return;
    padLook = now;
    const seen = new Set();
    for (const pad of navigator.getGamepads()) {
      if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
      seen.add(pad.index);
      const keys = logic.gamepadKeys(pad.buttons, pad.axes);
      const before = pads.get(pad.index) || { held: [], pressed: [] };
      for (const [kind, key] of logic.padKeyChanges(before, keys)) push(kind, key);
      pads.set(pad.index, keys);
    }
    for (const index of pads.keys()) if (!seen.has(index)) pads.delete(index);
  }
  window.addEventListener('gamepaddisconnected', (event) => pads.delete(event.gamepad.index));
  function padHolds(key) {
    for (const keys of pads.values()) if (keys.held.includes(key)) return true;
    return false;
  }
  // For the tests: the keys the pads hold now, and the buttons' keys they press now.
  page.padsHold = () => [...pads.values()].flatMap((keys) => keys.held);
  page.padsPress = () => [...pads.values()].flatMap((keys) => keys.pressed);

  // A mouse's press is a tap at once, and its moves while a button is held are drags. A finger's touch waits:
  // moved far enough it is a swipe, the arrow press of its direction (and the next stretch of the same touch may
  // swipe again); lifted before, it is a tap. From its first swipe on, a touch is also a drag: the game hears
  // first where it went down, then where it is after each move, and a release where it is lifted. Play passes
  // drags and releases over; on the volume page a touch put down on the track takes the knob along.
  let touch = null;  // { id, start: screen pixel, x, y: where the current stretch began, swiped, at: screen pixel }
  function pixelOf(event) {
    return logic.screenPixel(event.clientX, event.clientY, canvas.getBoundingClientRect());
  }
  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    canvas.focus({ preventScroll: true });
    const at = pixelOf(event);
    if (event.pointerType === 'mouse') {
      push(EVENT.TAP, 0, at.x, at.y);
      return;
    }
    if (touch !== null) return;  // a second finger is not a second stylus
    touch = { id: event.pointerId, start: at, x: event.clientX, y: event.clientY, swiped: false, at };
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerType === 'mouse') {
      if (event.buttons !== 0) pushDrag(pixelOf(event), false);
      return;
    }
    if (touch === null || event.pointerId !== touch.id) return;
    event.preventDefault();
    const box = canvas.getBoundingClientRect();
    const perPixel = box.width / logic.SCREEN_WIDTH;
    const arrow = logic.swipeDirection((event.clientX - touch.x) / perPixel, (event.clientY - touch.y) / perPixel);
    // The drag comes before the swipe's arrow: the volume page then knows the knob is held and leaves the arrow.
    if (arrow !== 0 && !touch.swiped) pushDrag(touch.start, true);
    if (arrow !== 0 || touch.swiped) {
      touch.at = pixelOf(event);
      pushDrag(touch.at, false);
    }
    if (arrow === 0) return;
    swipes.add(arrow);
    push(EVENT.KEY_PRESS, arrow);
    push(EVENT.KEY_RELEASE, arrow);
    touch.x = event.clientX;
    touch.y = event.clientY;
    touch.swiped = true;
  });
  function endTouch(event, cancelled) {
    if (touch === null || event.pointerId !== touch.id) return;
    event.preventDefault();
    if (!touch.swiped && !cancelled) {
      push(EVENT.TAP, 0, touch.start.x, touch.start.y);
      push(EVENT.TAP_UP, 0, touch.start.x, touch.start.y);
    }
    if (touch.swiped) push(EVENT.TAP_UP, 0, touch.at.x, touch.at.y);  // the drag let go
    touch = null;
  }
  canvas.addEventListener('pointerup', (event) => {
    if (event.pointerType === 'mouse') {
      const at = pixelOf(event);
      push(EVENT.TAP_UP, 0, at.x, at.y);
      return;
    }
    endTouch(event, false);
  });
  canvas.addEventListener('pointercancel', (event) => endTouch(event, true));
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // No scrolling, zooming or text selection for a touch meant for the game.
  for (const type of ['touchstart', 'touchmove', 'touchend']) {
    canvas.addEventListener(type, (event) => event.preventDefault(), { passive: false });
  }

  // ---- The browser's storage: the data folder kept in IndexedDB. The folder the game reads and writes is this tab's
  // own copy, read before the game starts; other tabs of the game keep copies of their own and save into the same
  // storage. So a save that changed the folder first reads it in again as the storage holds it now, then the game
  // merges its records with it and writes, and the folder is handed back (platform/web/storage.cpp): one tab at a
  // time, under a lock of the browser's. A private window or a full quota leaves the game playing with a notice.
  const STORAGE_LOCK = 'nibbex-data';  // the lock's name, the same in every tab of the page's site
  let lastKept = null;  // the data folder's contents as last read from the storage or handed to it
  let saving = null;    // while a save is between its fetch and its hand-back: gives up the lock; else null
  let storageMount = null;  // the data folder's mount, which the storage's file system reads and writes
  // A line of the notice above the game, under those before it.
  function addNotice(text) {
    notice.textContent = notice.textContent === '' ? text : notice.textContent + '\n' + text;
    notice.hidden = false;
  }
  function storageUnavailable(reason) {
    if (page.storage === 'unavailable') return;
    page.storage = 'unavailable';
    console.warn('Nibbex: the browser\'s storage cannot be used:', reason);
    addNotice('This browser will not keep your records and volumes (its storage is not available here, as in a ' +
      'private window or when it is full). The game plays on.');
  }
  // Whether the page can read an entry of the storage back into the data folder: a path inside the folder, a
  // "timestamp" that is a date, and a folder's mode, or a file's with its contents as bytes. Anything else (written
  // by hand, by another page of the site, or damaged) would stop the storage's file system at every start. (The
  // storage keeps the game's files as Int8Array, the page's own writes as Uint8Array.)
  function readableEntry(path, entry) {
    if (typeof path !== 'string' || !path.startsWith(DATA_FOLDER + '/')) return false;
    if (path.slice(DATA_FOLDER.length + 1).split('/').some((name) => name === '' || name === '.' || name === '..')) {
      return false;
    }
    if (entry === null || typeof entry !== 'object' || typeof entry.mode !== 'number') return false;
    if (!(entry.timestamp instanceof Date) || Number.isNaN(entry.timestamp.getTime())) return false;
    const bytes = ArrayBuffer.isView(entry.contents) && entry.contents.BYTES_PER_ELEMENT === 1;  // as the game's own
    return Module.FS.isDir(entry.mode) || (Module.FS.isFile(entry.mode) && bytes);
  }
  // Before each read of the storage: an entry the page cannot read is taken out of the storage (the next save
  // would drop it anyway, as the tab's folder lacks it) and named on the page; the rest is read as ever.
  function screenStorage(done) {
    const IDBFS = Module.FS.filesystems.IDBFS;
    IDBFS.getDB(DATA_FOLDER, (error, db) => {
      if (error) return done();  // the read that follows meets the same error and says so
      const left = [];
      let transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (error) {
        return done();
      }
      transaction.objectStore(IDBFS.DB_STORE_NAME).openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (cursor === null) return;
        if (!readableEntry(cursor.key, cursor.value)) {
          const key = String(cursor.key);
          left.push(key.startsWith(DATA_FOLDER + '/') ? key.slice(DATA_FOLDER.length + 1) : key);
          cursor.delete();
        }
        cursor.continue();
      };
      transaction.oncomplete = () => {
        if (left.length > 0) {
          page.leftOut.push(...left);
          console.warn('Nibbex: left out of the browser\'s storage, as unreadable:', left.join(', '));
          addNotice(`This browser's storage held ${left.length === 1 ? 'an entry' : 'entries'} the game cannot ` +
            `read (${left.join(', ')}): left out, and the rest of your records and volumes kept.`);
        }
        done();
      };
      transaction.onabort = () => done();
    });
  }
  function dataContents() {
    const FS = Module.FS;
    let text = '';
    for (const name of FS.readdir(DATA_FOLDER).sort()) {
      if (name === '.' || name === '..') continue;
      const path = DATA_FOLDER + '/' + name;
      if (FS.isFile(FS.stat(path).mode)) text += name + '\0' + FS.readFile(path, { encoding: 'utf8' }) + '\0';
    }
    return text;
  }
  // Whether the data folder holds what the storage does not have yet (1) or not (0).
  function unsaved() {
    return page.storage === 'kept' && dataContents() !== lastKept ? 1 : 0;
  }
  // Reads every file the storage holds in over the tab's own, whatever its time: the storage's file system copies
  // only files whose times differ, and another tab may have written its file in the same millisecond as this one.
  // A file only the tab has goes, as the storage's copy is the truth.
  function bringIn(done) {
    const FS = Module.FS;
    for (const name of FS.readdir(DATA_FOLDER)) {
      const path = DATA_FOLDER + '/' + name;
      if (FS.isFile(FS.stat(path).mode)) FS.utime(path, 0, 0);
    }
    screenStorage(() => FS.filesystems.IDBFS.syncfs(storageMount, true, (error) => {
      // Without the storage's copy a save would write over other tabs' records: nothing is handed back then.
      if (error) storageUnavailable(error);
      else lastKept = dataContents();
      done();
    }));
  }
  // Resolves once this tab holds the storage's lock and has read the data folder in as the storage holds it now.
  function fetchStorage() {
    return new Promise((fetched) => {
      if (page.storage !== 'kept') {
        fetched();
        return;
      }
      if (saving !== null) {
        bringIn(fetched);  // a way out taken inside a save: the lock is held already
        return;
      }
      let held = false;
      const hold = (release) => {
        held = true;
        saving = release;
        bringIn(fetched);
      };
      // Without Web Locks (an older browser, a page not served from a secure origin) every save still merges with
      // the storage's copy; only two tabs saving at the very same moment could then lose one's save.
      if (!navigator.locks) {
        hold(() => {});
        return;
      }
      navigator.locks.request(STORAGE_LOCK, () => new Promise(hold)).catch((error) => {
        console.warn('Nibbex: saving without the storage\'s lock:', error);
        if (!held) hold(() => {});
      });
    });
  }
  // Resolves once the data folder is kept in the storage (when it changed) and the lock given up.
  function keepStorage() {
    return new Promise((kept) => {
      const done = () => {
        const release = saving;
        saving = null;
        if (release !== null) release();
        kept();
      };
      const contents = page.storage === 'kept' ? dataContents() : lastKept;
      if (contents === lastKept) {
        done();
        return;
      }
      Module.FS.filesystems.IDBFS.syncfs(storageMount, false, (error) => {
        if (error) {
          storageUnavailable(error);
        } else {
          lastKept = contents;
          page.saves += 1;
        }
        done();
      });
    });
  }
  page.kept = () => page.storage === 'kept' && saving === null && dataContents() === lastKept;
  function mountStorage() {
    const FS = Module.FS;
    FS.mkdirTree(DATA_FOLDER);
    // Without IndexedDB at all the storage's file system would stop the game: the folder stays in memory.
    let available = false;
    try {
      available = typeof window.indexedDB === 'object' && window.indexedDB !== null;
    } catch (error) {
      available = false;  // some browsers throw on the very look in a private window
    }
    if (!available) {
      storageUnavailable('no IndexedDB');
      return;
    }
    // The storage's file system as this tab mounts it: the game's fsync of a file it wrote hands nothing over by
    // itself (emscripten's would hand the tab's whole copy to the storage, over what other tabs saved meanwhile);
    // the folder goes to the storage only as a save's hand-back, and comes in only as its fetch.
    const IDBFS = FS.filesystems.IDBFS;
    const tabCopy = Object.assign(Object.create(IDBFS), { syncfs: (mount, populate, done) => done(null) });
    storageMount = FS.mount(tabCopy, {}, DATA_FOLDER).mount;
    Module.addRunDependency('nibbex-storage');
    screenStorage(() => IDBFS.syncfs(storageMount, true, (error) => {
      if (error) {
        // The game then keeps its folder in memory, and never asks the storage again.
        storageUnavailable(error);
        FS.unmount(DATA_FOLDER);
      } else {
        page.storage = 'kept';
        lastKept = dataContents();
      }
      Module.removeRunDependency('nibbex-storage');
    }));
  }

  // ---- Records that travel: "Save records" has the game write its records file (the hall of fame, the format of the
  // desktop's --export-records) and hands it to the player as a download; "Load records" hands a chosen file to the
  // game, which checks it, merges it as two copies' records merge and saves (platform/web/storage.cpp). The game
  // takes a request between its looks at the queue.
  const RECORDS_FILE_LIMIT = 4096;  // the game's own limit of a records file, and one byte more to tell it longer
  const recordsSaid = document.getElementById('records-said');
  const recordsChooser = document.getElementById('records-file');
  const records = page.records;
  let recordsBytes = null;  // a chosen file's bytes, until the game takes them
  function askRecords(kind) {
    if (page.ended || page.error !== null || records.asked !== 0) return;
    records.asked = kind;
    recordsSaid.textContent = kind === 1 ? 'saving\u2026' : 'loading\u2026';
  }
  document.getElementById('save-records').addEventListener('click', (event) => {
    event.preventDefault();
    askRecords(1);
  });
  document.getElementById('load-records').addEventListener('click', (event) => {
    event.preventDefault();
    recordsChooser.value = '';
    recordsChooser.click();
  });
  recordsChooser.addEventListener('change', async () => {
    const file = recordsChooser.files[0];
    if (!file) return;
    recordsBytes = new Uint8Array(await file.slice(0, RECORDS_FILE_LIMIT + 1).arrayBuffer());
    askRecords(2);
  });
  // The game's look for a request: the chosen file's bytes are written where it reads them.
  function recordsRequest(path) {
    const kind = records.asked;
    if (kind === 2) Module.FS.writeFile(path, recordsBytes);
    recordsBytes = null;
    records.asked = 0;
    records.path = path;
    records.kind = kind;
    return kind;
  }
  // A link that saves `bytes` as the file `name`: the records saved, the demo recorded.
  function fileLink(bytes, type, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    return link;
  }
  function recordsAnswer(done, problem) {
    records.done = done === 1;
    if (records.kind === 1 && records.done) {
      records.saved = Module.FS.readFile(records.path, { encoding: 'utf8' });
      const link = fileLink(records.saved, 'text/plain', 'nibbex-records.txt');
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }
    records.said = records.done ? (records.kind === 1 ? 'records saved' : 'records loaded') :
      (records.kind === 1 ? 'not saved: ' : 'not loaded: ') + problem;
    recordsSaid.textContent = records.said;
    records.answers += 1;
  }

  // ---- A hidden tab pauses play, as leaving the desktop's window does. (Every save was handed to the storage as
  // it was made: there is nothing left to hand over.)
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') push(EVENT.LEAVE_WINDOW);
  });

  // ---- Demos. ?demo=NAME plays the demo file NAME of the page's own site, and a demo file chosen on the page plays
  // the same way (the page loads afresh for it, the file kept for that one start in the tab's session storage): the
  // game starts as with --playdemo, and its summary, or what is wrong with the file, is written under the game.
  // ?record records the sitting from its first GET READY as --record does, into the page's memory; when the game
  // ends, the file is offered as a download. Either plays in step on the desktop as it does here.
  const DEMO_FOLDER = '/demos';  // in memory only: a demo is no part of the data folder
  const RECORDING = DEMO_FOLDER + '/recording.demo';
  const CHOSEN_DEMO = 'nibbex-chosen-demo';  // the session storage's key for a file chosen on the page
  const demoLines = document.getElementById('demo-lines');
  const query = new URLSearchParams(window.location.search);
  // The file's own name, as the game will say it: no folders, nothing the file system would take as one.
  const demoName = (name) =>
    String(name).replace(/^.*[/\\]/, '').replace(/[^A-Za-z0-9._-]/g, '_').replace(/^\./, '_') || 'demo';
  // The demo to play, or null: { name: its file's name in the page's demo folder, shown: the name the player gave
  // it (the file's, or the ?demo= value), bytes: a promise of its bytes }.
  let demo = null;
  let chosen = null;
  try {
    chosen = JSON.parse(window.sessionStorage.getItem(CHOSEN_DEMO));
    window.sessionStorage.removeItem(CHOSEN_DEMO);  // one start only: Play again, or a reload, plays
  } catch (error) {
    chosen = null;  // no session storage here: nothing was chosen
  }
  if (chosen !== null && typeof chosen.bytes === 'string') {
    const bytes = Uint8Array.from(window.atob(chosen.bytes), (c) => c.charCodeAt(0));
    demo = { name: demoName(chosen.name), shown: String(chosen.name), bytes: () => Promise.resolve(bytes) };
  } else if (query.has('demo')) {
    const asked = query.get('demo');
    demo = {
      name: demoName(asked),
      shown: asked,
      // Any value may stand after ?demo=: one that is no address, or an address of another site, is said in words,
      // as is a file the site does not have.
      bytes: async () => {
        let address = null;
        try {
          address = asked.trim() === '' ? null : new URL(asked, window.location.href);
        } catch (error) {
          address = null;
        }
        if (address === null || address.origin !== window.location.origin) {
          throw new Error('it is not the name or address of a file on this site, and a demo plays from this site only');
        }
        let answer;
        try {
          answer = await fetch(address);
        } catch (error) {
          throw new Error('the site could not be reached for it');
        }
        if (answer.status === 404) throw new Error('this site has no such file');
        if (!answer.ok) throw new Error(`the site would not give it (${answer.status} ${answer.statusText})`.trim());
        return new Uint8Array(await answer.arrayBuffer());
      },
    };
  }
  const gameArguments = demo !== null ? ['--playdemo', DEMO_FOLDER + '/' + demo.name]
    : query.has('record') ? ['--record', RECORDING] : [];
  // Before the game starts: the demo's folder, and the demo to play in it. A demo that cannot be had is said, and
  // the game never starts.
  function loadDemo() {
    Module.FS.mkdirTree(DEMO_FOLDER);
    if (demo === null) return;
    Module.addRunDependency('nibbex-demo');
    demo.bytes().then((bytes) => {
      Module.FS.writeFile(DEMO_FOLDER + '/' + demo.name, bytes);
      Module.removeRunDependency('nibbex-demo');
    }, (error) => refuseDemo(error.message));
  }
  // A line the game says on how the sitting went, under the game: the demo it names by its path in the page's demo
  // folder goes by the name the player gave it.
  function showLine(text) {
    if (demo !== null) text = text.split(DEMO_FOLDER + '/' + demo.name).join(demo.shown);
    page.lines.push(text);
    demoLines.textContent = page.lines.join('\n');
    demoLines.hidden = false;
  }
  // While the sitting is recorded, the line under the game says so, and where the file comes from.
  if (gameArguments[0] === '--record') {
    showLine('Recording a demo of this sitting: EXIT in the menu ends it and offers the file.');
  }
  // At the end of a sitting with a demo: the demo played back says so, and the one recorded, which the game wrote on
  // its way out, is offered as a download.
  function showDemoEnd() {
    // A demo played back changes none of the records this browser keeps: the end says nothing of them.
    if (demo !== null) ended.querySelector('p').textContent = 'The demo has ended.';
    if (gameArguments[0] !== '--record' || !Module.FS.analyzePath(RECORDING).exists) return;
    page.recorded = Module.FS.readFile(RECORDING);
    const link = fileLink(page.recorded, 'application/octet-stream',
      `nibbex-${new Date().toISOString().slice(0, 19).replace(/[-:]/g, '').replace('T', '-')}.demo`);
    link.id = 'recorded';
    link.textContent = 'Download the demo of this sitting';
    const line = document.createElement('p');
    line.appendChild(link);
    ended.insertBefore(line, document.getElementById('again'));
  }
  // The demo the page was asked for cannot be played (`problem`: what is wrong with it, in the words of the game's
  // demo reader, or why the page could not fetch it): said under the game, by the name the player gave it, and the
  // game is offered in its place. Called by the game (platform/web/msgbox.cpp), which then does not start, and by
  // loadDemo.
  function refuseDemo(problem) {
    if (page.ended) return;
    showLine(demo !== null ? `The demo "${demo.shown}" cannot be played: ${problem}.` :
      `This sitting cannot be recorded: its demo ${problem}.`);
    page.refused = true;
    ended.querySelector('p').textContent = demo !== null ? 'The demo was not played.' : 'The game did not start.';
    again.textContent = 'Play the game';
    endPage();
  }
  // A demo file chosen on the page: the page loads afresh and plays it.
  document.getElementById('demo-file').addEventListener('change', (event) => {
    const file = event.target.files[0];
    if (!file) return;
    file.arrayBuffer().then((buffer) => {
      const bytes = new Uint8Array(buffer);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      try {
        window.sessionStorage.setItem(CHOSEN_DEMO, JSON.stringify({ name: file.name, bytes: window.btoa(text) }));
      } catch (error) {
        showLine(`${file.name} cannot be played from a file here (${error.name}): put it beside the page and ` +
          'open the page with ?demo= and its name');
        return;
      }
      window.location.assign(window.location.pathname);
    });
  });

  // ---- Errors and the end, in words on the page.
  function showError(text) {
    if (page.error !== null) return;
    page.error = text;
    errorLine.textContent = 'The game stopped: ' + text;
    errorLine.hidden = false;
  }
  function showEnded() {
    showDemoEnd();
    endPage();
  }
  // The game area gives way to the end's message and its button.
  function endPage() {
    page.ended = true;
    canvas.hidden = true;
    document.getElementById('keys').hidden = true;
    document.getElementById('foot').hidden = true;
    ended.hidden = false;
    again.focus();
  }
  // Play again loads the page afresh, as it was opened; after a demo that was not played, without the demo.
  const again = document.getElementById('again');
  again.addEventListener('click', () => {
    if (page.refused) window.location.assign(window.location.pathname);
    else window.location.reload();
  });
  window.addEventListener('error', (event) => showError(String(event.message || event.error)));

  window.Module = {
    canvas,
    // The page reads the keys itself (above); SDL's own reading would keep them from the browser too.
    doNotCaptureKeyboard: true,
    // The sounds are decoded by the mixer from their bytes, through Web Audio, rather than by <audio> elements.
    noAudioDecoding: true,
    preRun: [mountStorage, loadDemo],
    // The command line of the desktop's game, for a demo; and the program's name its messages begin with.
    arguments: gameArguments,
    thisProgram: 'nibbex',
    onAbort: (what) => showError(String(what)),
    nibbex: {
      // The next queued event as [kind, key, x, y], or undefined.
      takeEvent: () => {
        lookAtPads();
        return queue.shift();
      },
      // The queued event at `index` as [kind, key, x, y], left in the queue; undefined past the last.
      peekEvent: (index) => queue[index],
      // Resolves once more than `queued` events are queued, or after `ms` (platform/web/events.cpp looks again
      // then, at the pads too: they are read, not heard).
      awaitEvent: (ms, queued) => new Promise((resolve) => {
        if (queue.length > queued) return resolve();
        const done = () => {
          clearTimeout(timer);
          wake = null;
          resolve();
        };
        const timer = setTimeout(done, ms);
        wake = done;
      }),
      holds(key) {
        // A swipe's arrow counts as held for one reading, so the play loop takes it as the player's wish; the
        // on-screen pad's arrows, W A S D's places and a gamepad's arrows are held as keys are.
        lookAtPads();
        return held.has(key) || input.held.has(key) || placeHolds(key) || padHolds(key) || swipes.delete(key) ? 1 : 0;
      },
      unsaved,
      fetchStorage,
      keepStorage,
      recordsRequest,
      recordsAnswer,
      noteWait(ms) {
        page.waits[page.waitCount % WAITS_KEPT] = performance.now();
        page.waitLengths[page.waitCount % WAITS_KEPT] = ms;
        page.waitCount += 1;
      },
      noteWaitCut() {
        page.waitsCut += 1;
      },
      showError,
      showLine,
      refuseDemo,
      showEnded,
      nameEntry(open) {
        offerNameField(open !== 0);
      },
      // Whether the system asks for reduced motion: calm flashing is then on until the player chooses on the
      // options page. Read once, at start-up.
      reducedMotion() {
        return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
      },
      // Whether the on-screen controls show (controls.js): the player plays by touch.
      byTouch() {
        return typeof input.byTouch === 'function' && input.byTouch() ? 1 : 0;
      },
    },
  };
  // For the tests' view of the queue and the keys.
  page.KEY = KEY;
  // For the on-screen controls (controls.js): the queue, and the keys they hold down.
  const input = (window.nibbexInput = { push, held: new Set() });
})();
