'use strict';
// The page on a phone (argument: the renderer): a 390 x 844 touch screen. Start is a tap; the
// picture, drawn at the settings' size, is shown inside the screen; every control of the program's
// table has its button in the control strip, named by its key.
//
// Every control's button does what its key does (held while touched, one press per tap, several
// fingers together for Shift and a pair, a chord of the table as one button): two pages in the
// same state, one driven by the keyboard and the mouse, the other by its strip, show the same
// picture after each control, pixel for pixel, and the control changes it. A drag on the picture
// is the locked mouse's movement and a two-finger drag the camera's keys held: each gives the
// picture the same page shows after that movement or those keys.
//
// What goes with the frames' timing (a speed gained per second held, the camera's travel) would
// differ from one run of frames to the next with the frames' own times, so from the still frame on
// the pages' clocks step by the same time with every frame (stepClock).
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test, before, after } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');

const renderer = harness.rendererFromCommandLine();
const Phone = { width: 390, height: 844 };
const Width = 320;
const Height = 240;
const Small = { 'init.txt': `width=${Width}\nheight=${Height}\ncolorbit=24\nfullscreen=n\nlanguage=0\n` };
const Measured = { x: 0, y: 0, width: 92, height: 14 };
const Controls = JSON.parse(fs.readFileSync(path.join(program.requirePage(), 'controls.json'), 'utf8'));
// Milliseconds of the program's clock per frame in the stepped pages: 10 frames a second, a phone's
// rate under load, at which one frame of a camera key or three of a speed key show.
const FrameMs = 100;

let server;
let browser;
before(async () => {
  server = await harness.startServer(program.requirePage());
  browser = await harness.launch(renderer, { viewport: Phone, hasTouch: true, isMobile: true });
});
after(async () => {
  try {
    if (browser) await browser.close();
  } finally {
    if (server) await server.close();
  }
});

const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const button = (page, name) => page.getByRole('button', { name: new RegExp(`^${escaped(name)} \\(`) });
const control = (name) => {
  const found = Controls.find((row) => row.name === name);
  if (!found) throw new Error(`no control "${name}" in controls.json`);
  return found;
};
const apart = (a, b) => program.differences(a, b, Width, Height, Measured);

async function startOnPhone(given) {
  const started = await program.startProgram(browser, server, { given, tap: true });
  await program.reaches(started.page, 'running');
  await started.page.waitForFunction(() => document.getElementById('strip').dataset.ready === 'true');
  return started;
}

// From here on the page's clock stands still but for FrameMs at each frame the program shows.
const stepClock = (page) => page.evaluate((frameMs) => {
  const shell = window.corvellePage;
  let now = performance.now();
  performance.now = () => now;
  const shown = shell.frameShown;
  shell.frameShown = (...args) => {
    now += frameMs;
    return shown(...args);
  };
}, FrameMs);

// The canvas as the page shows it, as RGB rows: a screenshot of its place in the page, which a page
// behind another is given as fast as the one in front (an element's own screenshot waits there).
async function pictureOf(page) {
  const clip = await page.locator('#canvas').boundingBox();
  const png = await page.screenshot({ clip, animations: 'disabled', caret: 'initial' });
  return program.rgbOf(harness.decodePng(png));
}

// The middle of an element, in the viewport, once it is scrolled into view.
async function middle(locator) {
  await locator.scrollIntoViewIfNeeded();
  const box = await locator.boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

test(`${renderer}: a tap starts the program at the settings' size, shown inside the phone's screen, with a button for every control`, async () => {
  const { page } = await startOnPhone({});
  assert.deepEqual(await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]),
                   [800, 600]);
  const box = await page.locator('#canvas').boundingBox();
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= Phone.width + 0.5 && box.y + box.height <= Phone.height + 0.5,
            `the picture at ${JSON.stringify(box)}`);
  assert.ok(Math.abs(box.width / box.height - 800 / 600) < 0.01, `shown at ${box.width} x ${box.height}`);
  assert.equal(await page.evaluate(() => document.querySelector('meta[name=viewport]').content),
               'width=device-width, initial-scale=1');
  for (const row of Controls) assert.equal(await button(page, row.name).count(), 1, row.name);
  await page.close();
});

// The keyboard's names of the table's virtual keys, and its mouse buttons.
const KeyboardKeys = {
  27: 'Escape', 112: 'F1', 17: 'Control', 16: 'Shift', 32: 'Space', 107: 'NumpadAdd', 109: 'NumpadSubtract',
  38: 'ArrowUp', 40: 'ArrowDown', 36: 'Home', 35: 'End', 45: 'Insert', 46: 'Delete', 39: 'ArrowRight',
  37: 'ArrowLeft', 34: 'PageDown', 33: 'PageUp',
};
const MouseButtons = { 1: 'left', 2: 'right' };
const keysOf = (row) => (row.with ? [row.with, row.key] : [row.key]);

// The same input to two pages: the keyboard page by its keys and mouse, the touch page by its
// strip's buttons (a finger for each control named) and its picture's drags. Both pages are held
// between frames; each input goes in while they wait.
async function twoPages() {
  const keyboard = await startOnPhone(Small);
  const touched = await startOnPhone(Small);
  const touch = harness.touchScreen(touched.page);
  const pages = [keyboard.page, touched.page];
  // The keyboard page's mouse over its picture, for the mouse buttons.
  const picture = await middle(keyboard.page.locator('#canvas'));
  await keyboard.page.mouse.move(picture.x, picture.y);
  const fingersDown = [];
  const keyboardDown = async (row, down) => {
    for (const key of down ? keysOf(row) : keysOf(row).reverse()) {
      if (MouseButtons[key]) await keyboard.page.mouse[down ? 'down' : 'up']({ button: MouseButtons[key] });
      else await keyboard.page.keyboard[down ? 'down' : 'up'](KeyboardKeys[key] || String.fromCharCode(key).toLowerCase());
    }
  };
  const two = {
    keyboard: keyboard.page,
    touched: touched.page,
    touch,
    pages,
    async hold() {
      for (const page of pages) await program.hold(page);
    },
    // Both pages' pictures after `frames` frames, from a hold back to a hold.
    async pictures(frames) {
      const shots = [];
      for (const page of pages) {
        await page.evaluate((n) => window.corvellePage.runFrames(n, { finish: true }), frames);
        shots.push(await pictureOf(page));
      }
      return shots;
    },
    async press(names) {
      for (const name of names) {
        await keyboardDown(control(name), true);
        const { x, y } = await middle(button(touched.page, name));
        await touch.down(name, x, y);
        fingersDown.push(name);
      }
    },
    // The controls pressed let go, and a frame on both pages that takes the let-go in.
    async letGo() {
      for (const name of fingersDown.reverse()) {
        await keyboardDown(control(name), false);
        await touch.up(name);
      }
      fingersDown.length = 0;
      for (const page of pages) await page.evaluate(() => window.corvellePage.runFrames(1));
    },
    // The keyboard's keys on both pages (the still frame's), and their release.
    keysDown: async (keys) => { for (const page of pages) await program.down(page, keys); },
    keysUp: async (keys) => { for (const page of pages) await program.up(page, keys); },
    close: async () => { for (const page of pages) await page.close(); },
  };
  await two.hold();
  for (const page of pages) await stepClock(page);
  return two;
}

const offeredFiles = (two) => Promise.all(two.pages.map((page) => page.evaluate(() => window.corvellePage.offered.length)));

const Still = ['W', 'S', 'A', 'D'];

// W, S, A and D held on the keyboard of both pages and R through the strip: nothing spins, the
// model and the camera are at their start. Returns both pages' pictures, held.
async function stillFrame(two) {
  await two.keysDown(Still);
  await two.press(['R']);
  const still = await two.pictures(2);
  await two.letGo();
  assertAlike(still, 'the still frame');
  return still;
}

function assertAlike([byKeyboard, byTouch], what) {
  const off = apart(byKeyboard, byTouch);
  assert.equal(off.difference, 0, `${what}: ${off.difference} levels from the keyboard's picture at (${off.x}, ${off.y})`);
}

// Each step presses the controls named (by the table's names: several are fingers together), for
// `frames` frames (2 unless said: a change of the streaks shows in the frame after), and the
// picture is then: 'changed' from the picture the last lasting step left, 'still' (the still frame
// again), or 'stopped' (a frame more changes nothing). `passing`: the change shows only while the
// controls are held; `offers`: a screenshot is offered (S is also the screenshot's key, once per
// key-down); `letGoStill`: the still frame's keys are let go first, so that the speed keys act.
// Escape and F1 leave the picture and come after.
const Digits = ['1', '2', '3', '4', '5', '6', '8', '9', '0'];
const Camera = ['Up', 'Down', 'Home', 'End', 'Insert', 'Delete', 'Right', 'Left', 'Page Down', 'Page Up',
                'left mouse button', 'right mouse button'];
const Steps = [
  { press: ['Ctrl+L'], then: 'changed' }, { press: ['Ctrl+L'], then: 'still' },
  { press: ['L'], then: 'changed' }, { press: ['L'], then: 'still' },
  { press: ['P'], then: 'changed' }, { press: ['P'], then: 'still' },
  { press: ['Space'], then: 'changed' }, { press: ['Space'], then: 'changed' }, { press: ['Space'], then: 'still' },
  { press: ['keypad +'], then: 'changed' }, { press: ['keypad −'], then: 'still' },
  { press: ['keypad −'], then: 'changed' }, { press: ['keypad +'], then: 'still' },
  ...Digits.map((digit) => ({ press: [digit], then: 'changed' })), { press: ['7'], then: 'still' },
  ...['B', 'K', 'T', 'H'].map((name) => ({ press: [name], then: 'changed', passing: true })),
  ...Camera.flatMap((name) => [{ press: [name], frames: 1, then: 'changed' }, { press: ['R'], then: 'still' }]),
  // Shift with Up: a fifth of Up's way (the keyboard page's Shift and Up, two fingers here).
  { press: ['Shift', 'Up'], frames: 1, then: 'changed' }, { press: ['R'], then: 'still' },
  // Each speed key gains speed for three frames; its pair held stops it; R sets the angles back.
  ...[['W', 'W+S'], ['S', 'W+S'], ['A', 'A+D'], ['D', 'A+D'], ['X', 'X+E'], ['E', 'X+E']].flatMap(([key, pair], i) => [
    { press: [key], frames: 3, then: 'changed', letGoStill: i === 0, offers: key === 'S' },
    { press: [pair], frames: 2, then: 'stopped' },
    { press: ['R'], then: 'still' },
  ]),
  // Shift with W: half the speed W gains.
  { press: ['Shift', 'W'], frames: 3, then: 'changed' }, { press: ['W+S'], frames: 2, then: 'stopped' },
  { press: ['R'], then: 'still' },
  { press: ['M'], frames: 3, then: 'changed' }, { press: ['N'], frames: 3, then: 'changed' },
  // One frame: it already shows the count the fill-rate rule sets; the next would lay 1302 layers.
  { press: ['F'], frames: 1, then: 'changed' },
];

test(`${renderer}: every control's button does what its key does`, async () => {
  const two = await twoPages();
  const still = await stillFrame(two);
  let lasting = still;
  const pressed = new Set();
  for (const step of Steps) {
    const what = step.press.join(' with ');
    if (step.letGoStill) await two.keysUp(Still);
    await two.press(step.press);
    step.press.forEach((name) => pressed.add(name));
    const offered = await offeredFiles(two);
    const shots = await two.pictures(step.frames || 2);
    assertAlike(shots, what);
    if (step.offers) {
      const more = (await offeredFiles(two)).map((count, i) => count - offered[i]);
      assert.deepEqual(more, [1, 1], `${what}: screenshots offered by the keyboard's page and the touched one`);
    }
    if (step.then === 'still') {
      assert.equal(apart(shots[1], still[1]).difference, 0, `${what}: not the still frame again`);
    } else if (step.then === 'stopped') {
      const later = await two.pictures(1);
      assert.equal(apart(later[1], shots[1]).difference, 0, `${what}: still moving`);
    } else {
      const moved = apart(shots[1], lasting[1]);
      assert.ok(moved.difference > 16, `${what}: the picture did not change (largest difference ${moved.difference})`);
    }
    await two.letGo();
    if (!step.passing) lasting = shots;
  }
  // F1 through its button: full screen, asked inside the tap; the browser's own leaving takes the
  // program back to its window. Escape through its button ends the program.
  const page = two.touched;
  await program.release(page);
  const tapButton = async (name) => {
    const { x, y } = await middle(button(page, name));
    await two.touch.down(name, x, y);
    await two.touch.up(name);
  };
  await tapButton('F1');
  await harness.fullscreen.waitFor(page, true);
  assert.equal(await harness.fullscreen.elementId(page), 'canvas');
  await page.evaluate(() => document.exitFullscreen());
  await harness.fullscreen.waitFor(page, false);
  await program.frames(page, 3);
  await tapButton('Escape');
  await program.reaches(page, 'ended');
  pressed.add('F1').add('Escape');
  assert.deepEqual(Controls.map((row) => row.name).filter((name) => !pressed.has(name)), [], 'controls never pressed');
  await two.close();
});

// A page that loses the focus lets go of what its strip holds, as of its keyboard's keys: H held
// through its button shows the help box, and once the page is blurred the still frame is back (the
// still keys are let go too, which leaves nothing spinning).
test(`${renderer}: buttons held when the page loses the focus are let go`, async () => {
  const two = await twoPages();
  const still = await stillFrame(two);
  await two.press(['H']);
  const help = await two.pictures(2);
  assertAlike(help, 'H held');
  assert.ok(apart(help[1], still[1]).difference > 16, 'H did not show the help box');
  for (const page of two.pages) await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  const blurred = await two.pictures(2);
  assertAlike(blurred, 'after the blur');
  const left = apart(blurred[1], still[1]);
  assert.equal(left.difference, 0, `the help box stays: ${left.difference} levels off at (${left.x}, ${left.y})`);
  await two.letGo();
  await two.close();
});

// Drags on the picture, each against the keyboard's and the locked mouse's input of the same
// page, from the still frame: the page holds the pointer lock (its keyboard's keys asked for it),
// under which a pointer event's point stands still while a touch's follows the finger. The fingers
// go down on the picture (one in its middle, two 60 pixels apart), move together by `by` (CSS
// pixels, which are the picture's here: it is shown at its own size) and stay down for a frame;
// then the locked mouse moves as far (`mouse`), or the keyboard holds the keys named (`keys`), for
// a frame. `then`: 'changed' from the still frame, or 'still'.
const Drags = [
  { name: 'one finger to the right: mouse look', fingers: 1, by: { x: 40, y: 0 }, mouse: true, then: 'changed' },
  { name: 'one finger up: mouse look', fingers: 1, by: { x: 0, y: -30 }, mouse: true, then: 'changed' },
  { name: 'two fingers up: forward', fingers: 2, by: { x: 0, y: -60 }, keys: ['ArrowUp'], then: 'changed' },
  { name: 'two fingers down: back', fingers: 2, by: { x: 0, y: 60 }, keys: ['ArrowDown'], then: 'changed' },
  { name: 'two fingers to the left: to the left', fingers: 2, by: { x: -60, y: 0 }, keys: ['Delete'], then: 'changed' },
  { name: 'two fingers to the right: to the right', fingers: 2, by: { x: 60, y: 0 }, keys: ['Insert'], then: 'changed' },
  { name: 'two fingers up and to the right', fingers: 2, by: { x: 40, y: -40 }, keys: ['ArrowUp', 'Insert'], then: 'changed' },
  { name: 'two fingers moved a little: nothing', fingers: 2, by: { x: 10, y: -10 }, keys: [], then: 'still' },
];

test(`${renderer}: a drag on the picture is mouse look, a two-finger drag moves the camera`, async () => {
  const { page } = await startOnPhone(Small);
  const touch = harness.touchScreen(page);
  // The program's layer hears of the lock (which the click below or the keys get) with the page's
  // next frame, in the same event as this listener, added after its own.
  await page.evaluate(() => document.addEventListener('pointerlockchange', () => {
    window.lockHeard = document.pointerLockElement !== null;
  }));
  // The mouse over the picture: its first movement there is then a movement, not its arrival.
  const centre = await middle(page.locator('#canvas'));
  await harness.pointer.focus(page, centre.x, centre.y);
  await program.hold(page);
  await stepClock(page);
  const still = await program.framesAfter(page, async () => {
    await program.down(page, Still);
    await program.tap(page, 'R');
  });
  await page.waitForFunction(() => window.lockHeard === true);
  // A frame for the release (a key let go still holds for the frame after), then R.
  const backToStill = async (what) => {
    await page.evaluate(() => window.corvellePage.runFrames(1));
    const back = await program.framesAfter(page, () => program.tap(page, 'R'), 1);
    assert.equal(apart(back, still).difference, 0, `${what}: R did not bring back the still frame`);
  };
  for (const drag of Drags) {
    const fingers = drag.fingers === 1 ? { one: centre } :
      { left: { x: centre.x - 30, y: centre.y }, right: { x: centre.x + 30, y: centre.y } };
    const moved = Object.fromEntries(Object.entries(fingers).map(([name, at]) => [name, { x: at.x + drag.by.x, y: at.y + drag.by.y }]));
    const byTouch = await program.framesAfter(page, async () => {
      for (const [name, at] of Object.entries(fingers)) await touch.down(name, at.x, at.y);
      await touch.move(moved);
    }, 1);
    for (const name of Object.keys(fingers)) await touch.up(name);
    await backToStill(`${drag.name}, by touch`);
    const byKeys = await program.framesAfter(page, async () => {
      if (drag.mouse) await harness.pointer.move(page, drag.by.x, drag.by.y);
      else await program.down(page, drag.keys);
    }, 1);
    if (!drag.mouse) await program.up(page, drag.keys);
    await backToStill(`${drag.name}, by the keyboard and the mouse`);
    const off = apart(byTouch, byKeys);
    assert.equal(off.difference, 0, `${drag.name}: ${off.difference} levels from the keyboard's and mouse's picture at (${off.x}, ${off.y})`);
    const change = apart(byTouch, still).difference;
    if (drag.then === 'still') assert.equal(change, 0, `${drag.name}: the picture changed`);
    else assert.ok(change > 16, `${drag.name}: the picture did not change (largest difference ${change})`);
  }
  await page.close();
});
