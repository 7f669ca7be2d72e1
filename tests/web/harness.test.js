'use strict';
// The harness itself in one renderer (argument: llvmpipe or swiftshader), on a fixture page that
// does what the program's page will do: what it reports is what the page saw.
const assert = require('node:assert/strict');
const path = require('node:path');
const { test, before, after, beforeEach } = require('node:test');
const harness = require('./harness');

const renderer = harness.rendererFromCommandLine();
let server;
let browser;
let page;
let dialogs;
let answerWith = true;

before(async () => {
  server = await harness.startServer(path.join(__dirname, 'fixtures'));
  browser = await harness.launch(renderer);
  page = browser.page;
  dialogs = harness.recordDialogs(page, () => answerWith);
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});
beforeEach(async () => {
  dialogs.length = 0;
  await page.goto(`${server.url}input.html`);
});

const seen = () => page.evaluate(() => window.seen);

test(`${renderer}: keys arrive trusted with the desktop's virtual-key codes`, async () => {
  // Browser key name, and the code the page reads (the same as the Windows virtual key).
  const table = [['Escape', 27], ['F1', 112], ['Space', 32], ['KeyF', 70], ['KeyH', 72], ['Digit0', 48],
                 ['NumpadAdd', 107], ['NumpadSubtract', 109], ['ArrowLeft', 37],
                 ['PageUp', 33], ['PageDown', 34], ['Home', 36], ['End', 35], ['Insert', 45], ['Delete', 46],
                 ['ShiftLeft', 16], ['ControlRight', 17]];
  for (const [key] of table) await harness.keys.tap(page, key);
  const keys = (await seen()).keys;
  assert.equal(keys.length, table.length * 2);
  table.forEach(([key, keyCode], i) => {
    assert.deepEqual(keys.slice(2 * i, 2 * i + 2).map((k) => [k.type, k.code, k.keyCode, k.trusted]),
                     [['down', key, keyCode, true], ['up', key, keyCode, true]]);
  });
});

test(`${renderer}: the keypad's digits come as with Num Lock off: the page must read their code`, async () => {
  await harness.keys.tap(page, 'Numpad7');
  assert.deepEqual((await seen()).keys.map((k) => [k.code, k.keyCode]), [['Numpad7', 36], ['Numpad7', 36]]);
});

test(`${renderer}: a quick tap is a down and an up with nothing between, and Ctrl+L a chord`, async () => {
  await harness.keys.tap(page, 'KeyS');
  await harness.keys.chord(page, 'Control', 'KeyL');
  const keys = (await seen()).keys.map((k) => `${k.type} ${k.code}${k.ctrl ? ' ctrl' : ''}`);
  assert.deepEqual(keys, ['down KeyS', 'up KeyS', 'down ControlLeft ctrl', 'down KeyL ctrl', 'up KeyL ctrl',
                          'up ControlLeft']);
});

test(`${renderer}: pointer lock asked in the key handler, and movement read under it`, async () => {
  await harness.pointer.focus(page, 600, 400);
  await harness.keys.tap(page, 'KeyP');
  await harness.pointer.waitForLock(page);
  assert.equal(await harness.pointer.lockedElementId(page), 'screen');
  await harness.pointer.move(page, 30, -20);
  await page.waitForFunction(() => window.seen.movement[0] === 30 && window.seen.movement[1] === -20).catch(() => {});
  assert.deepEqual((await seen()).movement, [30, -20]);
  await harness.keys.tap(page, 'KeyU');
  await harness.pointer.waitForLock(page, false);
});

test(`${renderer}: full screen asked in the key handler, and left again`, async () => {
  await harness.keys.tap(page, 'F1');
  await harness.fullscreen.waitFor(page);
  assert.equal(await harness.fullscreen.elementId(page), 'screen');
  await harness.keys.tap(page, 'F1');
  await harness.fullscreen.waitFor(page, false);
});

test(`${renderer}: modal questions recorded with their text and answered`, async () => {
  for (const answer of [true, false]) {
    answerWith = answer;
    await harness.keys.tap(page, 'KeyQ');
  }
  await harness.keys.tap(page, 'KeyA');
  await page.waitForFunction(() => window.seen.answers.length === 2).catch(() => {});
  assert.deepEqual(dialogs, [
    { type: 'confirm', message: 'Question\n\nRun in full screen?' },
    { type: 'confirm', message: 'Question\n\nRun in full screen?' },
    { type: 'alert', message: 'Note\n\nSomething to say.' },
  ]);
  assert.deepEqual((await seen()).answers, [true, false]);
});

test(`${renderer}: a download of bytes from memory arrives byte for byte`, async () => {
  const got = await harness.download(page, () => harness.keys.tap(page, 'KeyS'));
  assert.equal(got.name, 'screen00.raw');
  assert.deepEqual([...got.bytes], Array.from({ length: 300 }, (_, i) => (i * 7) & 0xff));
});

test(`${renderer}: files chosen and dropped reach the page whole`, async () => {
  const all = Uint8Array.from({ length: 256 }, (_, i) => i);
  const text = new TextEncoder().encode('width 640\nheight 480\n');
  await harness.files.choose(page, '#choose', [{ name: 'init.txt', bytes: text }]);
  await harness.files.drop(page, '#drop', [{ name: 'wood.bmp', bytes: all }]);
  await page.waitForFunction(() => window.seen.files.length === 2);
  const received = (await seen()).files;
  assert.deepEqual(received, [{ name: 'init.txt', bytes: [...text] }, { name: 'wood.bmp', bytes: [...all] }]);
});

test(`${renderer}: a WebGL canvas read as the page shows it`, async () => {
  const shown = await harness.elementPixels(page, '#screen');
  assert.deepEqual([shown.width, shown.height], [200, 100]);
  // Top-left red, top-right green, bottom-left blue, bottom-right white (GL's y runs upwards).
  const table = [[50, 25, [255, 0, 0]], [150, 25, [0, 255, 0]], [50, 75, [0, 0, 255]], [150, 75, [255, 255, 255]]];
  for (const [x, y, rgb] of table) assert.deepEqual(shown.at(x, y).slice(0, 3), rgb, `(${x}, ${y})`);
});

test(`${renderer}: the server serves its folder only`, async () => {
  const status = async (url) => (await page.request.get(url)).status();
  assert.equal(await status(`${server.url}input.html`), 200);
  assert.equal(await status(`${server.url}missing.html`), 404);
  assert.equal(await status(`${server.url}..%2f..%2fharness.js`), 404);
  assert.equal(await status(`${server.url}%2e%2e/harness.js`), 404);
});

test(`${renderer}: a server's headers go with its answers: a policy of no full screen has the browser refuse it`, async () => {
  const refusing = await harness.startServer(path.join(__dirname, 'fixtures'), 0, { 'Permissions-Policy': 'fullscreen=()' });
  try {
    const answer = await page.request.get(`${refusing.url}input.html`);
    assert.equal(answer.headers()['permissions-policy'], 'fullscreen=()');
    await page.goto(`${refusing.url}input.html`);
    assert.equal(await page.evaluate(() => document.fullscreenEnabled), false);
    await page.goto('about:blank');
  } finally {
    await refusing.close();
  }
});
