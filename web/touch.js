'use strict';
// Touch screens: the on-screen control strip and the drags on the picture (window.corvelleTouch,
// attached by page.js on a touch screen). The strip is built from the program's own control table
// (controls.json, written from state/controls.cpp at build time): one button per key or chord of
// the table, named by the key as the README's key tables write it. What a finger does enters the
// program where the keyboard's keys do (platform/web/web_touch.cpp), so every rule of the key
// table holds: a button held is the key held, a tap is a key's press and release, several buttons
// held at once are a chord (Shift with W, A with D), and a chord of the table (Ctrl+L, A+D) is one
// button of its own.
//
// One finger dragged on the picture is mouse look: its movement, in pixels of the picture, moves
// the pointer as the locked mouse does. Two fingers dragged together move the camera: away from
// where they came down by more than a few pixels, up is forward, down back, left and right to
// the sides (the table's Up, Down, Delete and Insert held while they stay there).
(function () {
  const MoveDeadZone = 24; // CSS pixels of a two-finger drag before it moves the camera
  // The controls a two-finger drag holds, by their names in the table.
  const DragControls = { up: 'Up', down: 'Down', left: 'Delete', right: 'Insert' };
  // Their virtual keys, once the table has come.
  let dragKeys = null;

  // How many presses hold each virtual key now: a key goes down with its first and up with its last.
  const holding = new Map();

  function program() {
    const module = window.Module;
    return module && typeof module._corvelle_touch_key === 'function' ? module : null;
  }

  function press(key) {
    const count = holding.get(key) || 0;
    holding.set(key, count + 1);
    const module = program();
    if (count === 0 && module) module._corvelle_touch_key(key, 1);
  }

  function letGo(key) {
    const count = holding.get(key) || 0;
    if (count === 0) return;
    holding.set(key, count - 1);
    const module = program();
    if (count === 1 && module) module._corvelle_touch_key(key, 0);
  }

  // The keys of a row of the table, in the order they go down: the one held with it first.
  const keysOf = (row) => (row.with ? [row.with, row.key] : [row.key]);

  // One button per distinct chord: the table's S of the x speed and S of the screenshot are one key.
  function buttonRows(rows) {
    const seen = new Map();
    for (const row of rows) {
      const chord = keysOf(row).join('+');
      if (!seen.has(chord)) seen.set(chord, { name: row.name, keys: keysOf(row), held: row.press === 'held' });
    }
    return [...seen.values()];
  }

  function makeButton(row, words) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = row.name;
    button.dataset.keys = row.keys.join('+');
    const label = () => `${row.name} (${row.held ? words().hold : words().tap})`;
    button.setAttribute('aria-label', label());
    button.relabel = () => button.setAttribute('aria-label', label());
    const fingers = new Set();
    const down = (event) => {
      event.preventDefault();
      if (fingers.has(event.pointerId)) return;
      fingers.add(event.pointerId);
      if (button.hasPointerCapture && !button.hasPointerCapture(event.pointerId)) {
        try {
          button.setPointerCapture(event.pointerId);
        } catch (error) {
          // a pointer already gone
        }
      }
      if (fingers.size > 1) return;
      button.classList.add('pressed');
      for (const key of row.keys) press(key);
    };
    const up = (event) => {
      if (!fingers.delete(event.pointerId) || fingers.size > 0) return;
      button.classList.remove('pressed');
      for (const key of [...row.keys].reverse()) letGo(key);
    };
    button.addEventListener('pointerdown', down);
    button.addEventListener('pointerup', up);
    button.addEventListener('pointercancel', up);
    button.addEventListener('lostpointercapture', up);
    button.addEventListener('contextmenu', (event) => event.preventDefault());
    return button;
  }

  // Drags on the picture: one finger looks, two move. Followed through touch events, whose points
  // are where the fingers are even while the page holds the pointer lock (a key of an attached
  // keyboard asks for it, as on a desktop); a pointer event's point then stands still.
  function followDrags(canvas) {
    const fingers = new Map(); // Touch.identifier -> { x, y }, CSS pixels of the viewport
    let look = null; // the last point of a one-finger drag, and the part of a pixel not yet sent
    let move = null; // where two fingers came down (their middle), and the keys they hold
    const middle = () => {
      const points = [...fingers.values()];
      return { x: (points[0].x + points[1].x) / 2, y: (points[0].y + points[1].y) / 2 };
    };
    const setMoveKeys = (keys) => {
      for (const key of move.keys) if (!keys.includes(key)) letGo(key);
      for (const key of keys) if (!move.keys.includes(key)) press(key);
      move.keys = keys;
    };
    const endMove = () => {
      if (!move) return;
      setMoveKeys([]);
      move = null;
    };
    const begin = () => {
      endMove();
      look = null;
      if (fingers.size === 1) {
        const [point] = fingers.values();
        look = { x: point.x, y: point.y, restX: 0, restY: 0 };
      } else if (fingers.size === 2) {
        move = { from: middle(), keys: [] };
      }
    };
    const lookTo = (point) => {
      // Pixels of the picture: the canvas may be shown smaller than its drawing buffer.
      const scale = canvas.width / Math.max(1, canvas.getBoundingClientRect().width);
      const dx = (point.x - look.x) * scale + look.restX;
      const dy = (point.y - look.y) * scale + look.restY;
      const whole = { x: Math.trunc(dx), y: Math.trunc(dy) };
      look = { x: point.x, y: point.y, restX: dx - whole.x, restY: dy - whole.y };
      const module = program();
      if (module && (whole.x || whole.y)) module._corvelle_touch_look(whole.x, whole.y);
    };
    const moveBy = () => {
      if (!dragKeys) return;
      const now = middle();
      const dx = now.x - move.from.x;
      const dy = now.y - move.from.y;
      const keys = [];
      if (dy < -MoveDeadZone) keys.push(dragKeys.up);
      if (dy > MoveDeadZone) keys.push(dragKeys.down);
      if (dx < -MoveDeadZone) keys.push(dragKeys.left);
      if (dx > MoveDeadZone) keys.push(dragKeys.right);
      setMoveKeys(keys);
    };
    // Not passive: the page's own use of a touch (scrolling, zooming, the mouse events made up from
    // a tap, which would be clicks of the mouse buttons) is kept from the picture.
    const listen = (type, handle) => canvas.addEventListener(type, (event) => {
      event.preventDefault();
      handle(event.changedTouches);
    }, { passive: false });
    listen('touchstart', (touches) => {
      for (const touch of touches) fingers.set(touch.identifier, { x: touch.clientX, y: touch.clientY });
      begin();
    });
    listen('touchmove', (touches) => {
      for (const touch of touches) {
        if (fingers.has(touch.identifier)) fingers.set(touch.identifier, { x: touch.clientX, y: touch.clientY });
      }
      if (look && fingers.size === 1) lookTo([...fingers.values()][0]);
      else if (move && fingers.size === 2) moveBy();
    });
    const lift = (touches) => {
      let lifted = false;
      for (const touch of touches) lifted = fingers.delete(touch.identifier) || lifted;
      if (lifted) begin();
    };
    listen('touchend', lift);
    listen('touchcancel', lift);
  }

  window.corvelleTouch = {
    attach({ canvas, strip, words }) {
      const page = window.corvellePage;
      followDrags(canvas);
      strip.setAttribute('aria-label', words().keys);
      fetch('controls.json')
        .then((answer) => (answer.ok ? answer.json() : Promise.reject(new Error(`controls.json: ${answer.status}`))))
        .then((rows) => {
          const keyNamed = (name) => (rows.find((row) => row.name === name && !row.with) || {}).key;
          dragKeys = Object.fromEntries(Object.entries(DragControls).map(([way, name]) => [way, keyNamed(name)]));
          strip.replaceChildren(...buttonRows(rows).map((row) => makeButton(row, words)));
          strip.dataset.ready = 'true';
        })
        .catch((error) => console.error(`corvelle: no control strip: ${error.message}`));
      page.listen(() => {
        strip.hidden = page.state !== 'running';
        strip.setAttribute('aria-label', words().keys);
        for (const button of strip.children) button.relabel();
      });
    },
  };
})();
