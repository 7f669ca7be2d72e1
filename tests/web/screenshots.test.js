'use strict';
// S in the page (argument: the renderer): each press offers the next screenNN.raw as a download,
// screen00.raw to screen98.raw over what the page has offered since it was loaded; the hundredth
// press offers nothing and says why, as the desktop program does; a page loaded again starts at
// screen00.raw. (That a download holds the frame shown, byte for byte, is parity.test.js's.)
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');

const renderer = harness.rendererFromCommandLine();
const Width = 16;
const Height = 12;

let server;
let browser;
before(async () => {
  server = await harness.startServer(program.requirePage());
  browser = await harness.launch(renderer);
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

const settings = { 'init.txt': `width=${Width}\nheight=${Height}\nfullscreen=n\n` };

// One press of S, in a frame of its own.
async function pressS(page) {
  await harness.keys.tap(page, 's');
  await page.evaluate(() => window.corvellePage.runFrames(1));
}

test(`${renderer}: 99 names, then none, and a page loaded again starts at screen00.raw`, async () => {
  const { page, console: lines } = await program.startProgram(browser, server, { given: settings });
  await program.reaches(page, 'running');
  const names = [];
  const allDownloaded = new Promise((done) => page.on('download', (download) => {
    names.push(download.suggestedFilename());
    if (names.length === 99) done();
  }));
  await program.hold(page);
  for (let press = 0; press < 100; ++press) await pressS(page);
  const offered = await page.evaluate(() => window.corvellePage.offered);
  const expected = Array.from({ length: 99 }, (_, n) => `screen${String(n).padStart(2, '0')}.raw`);
  assert.deepEqual(offered.map((file) => file.name), expected);
  assert.ok(offered.every((file) => file.size === Width * Height * 3));
  await allDownloaded;
  assert.deepEqual(names, expected);
  assert.ok(lines.some((line) => line.includes('corvelle: no screenshot saved: screen00.raw to screen98.raw all exist')),
            'the hundredth press was not reported');
  await page.close();

  const again = await program.startProgram(browser, server, { given: settings });
  await program.reaches(again.page, 'running');
  const file = await harness.download(again.page, () => harness.keys.tap(again.page, 's'));
  assert.equal(file.name, 'screen00.raw');
  assert.equal(file.bytes.length, Width * Height * 3);
  await again.page.close();
});
