'use strict';
// F1 in the page (argument: the renderer): asked in the key handler, the browser's full screen,
// where the canvas keeps the Settings size and is scaled to the screen; F1 again, the window; and
// so on, each switch building the program's window and Scene again, with no box.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');

const renderer = harness.rendererFromCommandLine();
const Viewport = { width: 1024, height: 768 };

let server;
let browser;
before(async () => {
  server = await harness.startServer(program.requirePage());
  browser = await harness.launch(renderer, { viewport: Viewport });
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

const canvasSize = (page) => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);

test(`${renderer}: F1 switches to full screen and back, again and again`, async () => {
  const { page, dialogs } = await program.startProgram(browser, server, {
    given: { 'init.txt': 'width=320\nheight=240\nfullscreen=n\n' },
  });
  await program.reaches(page, 'running');
  for (const round of [1, 2]) {
    await harness.keys.tap(page, 'F1');
    await harness.fullscreen.waitFor(page, true);
    assert.equal(await harness.fullscreen.elementId(page), 'canvas', `round ${round}`);
    await program.frames(page, 3);
    assert.deepEqual(await canvasSize(page), [320, 240]);
    // The 320 x 240 picture scaled to the 1024 x 768 screen: the whole page is the canvas now.
    const box = await page.locator('#canvas').boundingBox();
    assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, Viewport.width, Viewport.height]);

    await harness.keys.tap(page, 'F1');
    await harness.fullscreen.waitFor(page, false);
    await program.frames(page, 3);
    const framed = await page.locator('#canvas').boundingBox();
    assert.deepEqual([framed.width, framed.height], [320, 240], `round ${round}`);
  }
  assert.equal(await page.evaluate(() => window.corvellePage.state), 'running');
  assert.deepEqual(dialogs, []);
  await page.close();
});

test(`${renderer}: full screen left by the browser on its own takes the program back to its window`, async () => {
  const { page, dialogs } = await program.startProgram(browser, server, {
    given: { 'init.txt': 'width=320\nheight=240\nfullscreen=n\n' },
  });
  await program.reaches(page, 'running');
  await harness.keys.tap(page, 'F1');
  await harness.fullscreen.waitFor(page, true);
  await program.frames(page, 3);
  // As the browser's own Escape or a change of tab does.
  await page.evaluate(() => document.exitFullscreen());
  await harness.fullscreen.waitFor(page, false);
  await program.frames(page, 3);
  // The program is in its window again: the next F1 is full screen, not a switch to what is shown.
  await harness.keys.tap(page, 'F1');
  await harness.fullscreen.waitFor(page, true);
  await program.frames(page, 3);
  assert.deepEqual(await canvasSize(page), [320, 240]);
  assert.equal(await page.evaluate(() => window.corvellePage.state), 'running');
  assert.deepEqual(dialogs, []);
  await page.close();
});
