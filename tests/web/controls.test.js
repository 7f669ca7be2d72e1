'use strict';
// Every control of the program, in the page (argument: the renderer): from a still frame (W, S, A
// and D held, so that nothing spins; R), each key, button or movement of the locked pointer changes
// the picture, and where it can be undone (tapped again, let go, R) the picture is the still one
// again, pixel for pixel. Keys go in while the program waits between two frames, so that a tap is
// shorter than any frame. The status rows' measured numbers are left out of every comparison.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');

const renderer = harness.rendererFromCommandLine();
const Width = 320;
const Height = 240;
const Measured = { x: 0, y: 0, width: 92, height: 14 };
const Still = ['W', 'S', 'A', 'D'];

// input: what changes the picture (keys tapped, held, let go of the still ones; the pointer moved);
// undo: what brings the still picture back, or none. Those that cannot be undone come last.
const Controls = [
  { name: 'Ctrl+L (language)', input: { taps: ['Control+L'] }, undo: { taps: ['Control+L'] } },
  { name: 'L (lighting)', input: { taps: ['L'] }, undo: { taps: ['L'] } },
  { name: 'P (wire frame)', input: { taps: ['P'] }, undo: { taps: ['P'] } },
  { name: 'Space (next mode)', input: { taps: ['Space'] }, undo: { taps: ['Space'], thenTaps: ['Space'] } },
  { name: 'keypad + (a layer more)', input: { taps: ['NumpadAdd'] }, undo: { taps: ['NumpadSubtract'] } },
  { name: 'keypad - (a layer less)', input: { taps: ['NumpadSubtract'] }, undo: { taps: ['NumpadAdd'] } },
  { name: 'W (x speed down)', input: { letGo: ['S'] }, undo: { held: ['S'], thenTaps: ['R'] } },
  { name: 'S (x speed up)', input: { letGo: ['W'] }, undo: { held: ['W'], thenTaps: ['R'] } },
  { name: 'A (y speed down)', input: { letGo: ['D'] }, undo: { held: ['D'], thenTaps: ['R'] } },
  { name: 'D (y speed up)', input: { letGo: ['A'] }, undo: { held: ['A'], thenTaps: ['R'] } },
  { name: 'X (z speed down)', input: { held: ['X'] }, undo: { held: ['E'], thenLetGo: ['X', 'E'], thenTaps: ['R'] } },
  { name: 'E (z speed up)', input: { held: ['E'] }, undo: { held: ['X'], thenLetGo: ['X', 'E'], thenTaps: ['R'] } },
  { name: 'B (blue copy)', input: { held: ['B'] }, undo: { letGo: ['B'] } },
  { name: 'K (no base pass)', input: { held: ['K'] }, undo: { letGo: ['K'] } },
  { name: 'T (texture view)', input: { held: ['T'] }, undo: { letGo: ['T'] } },
  { name: 'H (help)', input: { held: ['H'] }, undo: { letGo: ['H'] } },
  ...['1', '2', '3', '4', '5', '6', '8', '9', '0'].map((digit) => (
    { name: `${digit} (texture size)`, input: { taps: [digit] }, undo: { taps: ['7'] } })),
  ...[['Up', 'ArrowUp'], ['Down', 'ArrowDown'], ['Home', 'Home'], ['End', 'End'], ['Insert', 'Insert'],
      ['Delete', 'Delete'], ['Right', 'ArrowRight'], ['Left', 'ArrowLeft'], ['Page Down', 'PageDown'],
      ['Page Up', 'PageUp']].map(([name, key]) => (
    { name: `${name} (camera)`, input: { held: [key] }, undo: { letGo: [key], thenTaps: ['R'] } })),
  { name: 'left button (forward)', input: { button: 'left' }, undo: { thenTaps: ['R'] } },
  { name: 'right button (back)', input: { button: 'right' }, undo: { thenTaps: ['R'] } },
  { name: 'M (more shift)', input: { held: ['M'] }, undo: null },
  { name: 'N (less shift)', input: { held: ['N'] }, undo: null },
  // One frame: it already shows the count the rule sets, and draws no model; the next would lay
  // 1302 layers, which take seconds in SwiftShader.
  { name: 'F (fill rate)', input: { held: ['F'] }, frames: 1, undo: null },
];

let server;
let browser;
let page;
let still;
before(async () => {
  server = await harness.startServer(program.requirePage());
  browser = await harness.launch(renderer, { viewport: { width: 800, height: 600 } });
  ({ page } = await program.startProgram(browser, server, {
    given: { 'init.txt': `width=${Width}\nheight=${Height}\ncolorbit=24\nfullscreen=n\nlanguage=0\n` },
  }));
  await program.frames(page, 2);
  // A click into the canvas, as a user's: the browser grants the pointer lock now.
  const box = await page.locator('#canvas').boundingBox();
  await harness.pointer.focus(page, box.x + Width / 2, box.y + Height / 2);
  await harness.pointer.waitForLock(page);
  await program.hold(page);
  still = await program.framesAfter(page, async () => {
    await program.down(page, Still);
    await program.tap(page, 'R');
  });
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

const apart = (a, b) => program.differences(a, b, Width, Height, Measured);

async function send(step) {
  await program.taps(page, step.taps || []);
  await program.down(page, step.held || []);
  await program.up(page, step.letGo || []);
  if (step.button) await page.mouse.down({ button: step.button });
}

async function sendAfter(step) {
  if (step.button) await page.mouse.up({ button: step.button });
  await program.up(page, step.thenLetGo || []);
  await program.taps(page, step.thenTaps || []);
}

test(`${renderer}: the still frame stays still`, async () => {
  const again = await program.framesAfter(page, async () => {}, 3);
  assert.equal(apart(again, still).difference, 0);
});

// Where the picture's light is, across: its columns weighted by their brightness.
function brightnessCentre(rgb) {
  let weight = 0;
  let sum = 0;
  for (let y = Measured.height; y < Height; ++y) {
    for (let x = 0; x < Width; ++x) {
      const i = (y * Width + x) * 3;
      const light = rgb[i] + rgb[i + 1] + rgb[i + 2];
      weight += light;
      sum += light * x;
    }
  }
  return sum / weight;
}

test(`${renderer}: the locked pointer turns the view: moved right, the picture goes left; R turns it back`, async () => {
  assert.equal(await harness.pointer.lockedElementId(page), 'canvas');
  const turned = await program.framesAfter(page, async () => {
    await program.release(page);
    await harness.pointer.move(page, 40, 0);
    await program.hold(page);
  });
  const moved = apart(turned, still);
  assert.ok(moved.difference > 16, `the view did not turn (largest difference ${moved.difference})`);
  assert.ok(brightnessCentre(turned) < brightnessCentre(still) - 5,
            `the picture's light at x ${brightnessCentre(turned).toFixed(1)}, was ${brightnessCentre(still).toFixed(1)}`);
  const back = await program.framesAfter(page, () => program.tap(page, 'R'));
  assert.equal(apart(back, still).difference, 0);
});

test(`${renderer}: a tap while the program runs acts once`, async () => {
  const tapped = async () => {
    await program.release(page);
    await program.tap(page, 'P');
    await program.frames(page, 2);
    await program.hold(page);
  };
  const wire = await program.framesAfter(page, tapped, 1);
  assert.ok(apart(wire, still).difference > 16, 'P did not switch the wire frame on');
  const back = await program.framesAfter(page, tapped, 1);
  assert.equal(apart(back, still).difference, 0, 'P did not switch it off again');
});

// A page that loses the focus gets no key-up from the browser for what is let go meanwhile: every
// key still down is let go then, H (the help box) and the still keys alike, which leave nothing
// spinning; the keys pressed again afterwards are the program's again.
test(`${renderer}: keys held when the page loses the focus are let go`, async () => {
  const help = await program.framesAfter(page, () => program.down(page, ['H']));
  assert.ok(apart(help, still).difference > 16, 'H did not show the help box');
  const blurred = await program.framesAfter(page, () => page.evaluate(() => window.dispatchEvent(new FocusEvent('blur'))));
  const left = apart(blurred, still);
  assert.equal(left.difference, 0, `the help box stays: ${left.difference} levels off at (${left.x}, ${left.y})`);
  await program.framesAfter(page, async () => {
    await program.up(page, ['H']);
    await program.down(page, Still);
  });
  const again = await program.framesAfter(page, async () => {});
  assert.equal(apart(again, still).difference, 0, 'not still again with the still keys held');
});

for (const control of Controls) {
  test(`${renderer}: ${control.name}`, async () => {
    const changed = await program.framesAfter(page, () => send(control.input), control.frames);
    const moved = apart(changed, still);
    assert.ok(moved.difference > 16, `the picture did not change (largest difference ${moved.difference})`);
    if (!control.undo) {
      if (control !== Controls[Controls.length - 1]) still = await program.framesAfter(page, () => sendAfter(control.input), 1);
      return;
    }
    await program.framesAfter(page, async () => {
      await sendAfter(control.input);
      await send(control.undo);
    });
    const back = await program.framesAfter(page, () => sendAfter(control.undo));
    const left = apart(back, still);
    assert.equal(left.difference, 0, `not the still picture again: ${left.difference} levels off at (${left.x}, ${left.y})`);
  });
}
