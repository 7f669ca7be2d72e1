'use strict';
// The page's frames beside the native program's (argument: the renderer): the shots of
// parity_shots.json, each taken with S in the page and compared with the native program's
// screenshot of the same state made in the same run (native_frames.py; its folder is
// CORVELLE_NATIVE_FRAMES). Each download must also hold exactly the frame the page showed. A shot
// too far from the native one is left as <shot>.<renderer>.raw in the working folder.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test, before, after } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');

const renderer = harness.rendererFromCommandLine();
const shots = JSON.parse(fs.readFileSync(path.join(__dirname, 'parity_shots.json'), 'utf8'));
const nativeFrames = process.env.CORVELLE_NATIVE_FRAMES;

// Mesa's llvmpipe draws both, in Chromium through ANGLE: every pixel within a few levels (the page
// rounds the layers' alphas to bytes and clamps the copy's edges, where the desktop blends
// GL_CLAMP's border). SwiftShader is another rasterizer: it decides the pixels along the model's
// edges otherwise, and the layers magnify what that changes in the copy; the picture as a whole
// must still be the native one (one pixel of shift already fails it: 3-12 % of the pixels 16
// levels off, a mean of 2-15).
const Agreement = {
  llvmpipe: (d) => (d.difference <= 4 ? '' : `${d.difference} levels off at (${d.x}, ${d.y})`),
  swiftshader: (d) => (d.mean <= 2 && d.share(16) <= 0.02 ? ''
    : `a mean of ${d.mean.toFixed(2)} levels, ${(100 * d.share(16)).toFixed(2)} % of the pixels more than 16 off`),
};

let server;
let browser;
before(async () => {
  server = await harness.startServer(program.requirePage());
  browser = await harness.launch(renderer, { viewport: { width: 800, height: 600 } });
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

const { down, up, taps } = program;
const pressS = async (page) => {
  await page.keyboard.up('s');
  await page.keyboard.down('s');
};

// The file offered after a batch, with the program held after the frame that offered it.
async function offered(page, count) {
  await page.waitForFunction((n) => window.corvellePage.offered.length >= n && window.corvellePage.held, count,
                             { timeout: 120000, polling: 20 });
}

test(`${renderer}: every shot is the native program's frame, and its download is the frame shown`,
     { skip: nativeFrames ? false : 'no native frames (CORVELLE_NATIVE_FRAMES)' }, async () => {
  const { page, dialogs } = await program.startProgram(browser, server,
                                                     { given: { 'init.txt': shots.settings }, pauseAfterOffer: true });
  await program.frames(page, 2);
  const downloads = [];
  const waiting = [];
  page.on('download', (download) => {
    downloads.push(download);
    waiting.splice(0).forEach((wake) => wake());
  });
  const nthDownload = async (n) => {
    while (downloads.length <= n) await new Promise((wake) => waiting.push(wake));
    return downloads[n];
  };
  const size = shots.width * shots.height * 3;
  const results = [];

  await program.hold(page);
  await down(page, ['W', 'S', 'A', 'D']);
  await program.tap(page, 'R');
  await program.release(page);
  await offered(page, 1);
  for (const [number, shot] of shots.shots.entries()) {
    await taps(page, shot.before || []);
    await down(page, shot.held || []);
    await program.tap(page, 'R');
    await pressS(page);
    await page.evaluate(() => window.corvellePage.resume());
    await offered(page, 2 * number + 2);
    await pressS(page);
    await page.evaluate(() => window.corvellePage.resume());
    await offered(page, 2 * number + 3);
    const shown = await harness.elementPixels(page, '#canvas');
    const download = await nthDownload(2 * number + 2);
    const file = { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
    // Still held: these go with the next shot's keys.
    await up(page, shot.held || []);
    await taps(page, shot.after || []);

    assert.equal(file.name, `screen${String(2 * number + 2).padStart(2, '0')}.raw`);
    assert.equal(file.bytes.length, size, `${shot.name}: the file's size`);
    assert.deepEqual([shown.width, shown.height], [shots.width, shots.height]);
    const exact = program.differences(file.bytes, program.rgbOf(shown), shots.width, shots.height);
    assert.equal(exact.difference, 0, `${shot.name}: the download differs from the frame shown at ` +
                                      `(${exact.x}, ${exact.y}) by ${exact.difference}`);

    const native = fs.readFileSync(path.join(nativeFrames, `${shot.name}.raw`));
    const apart = program.differences(file.bytes, native, shots.width, shots.height, shots.measured);
    results.push(`${shot.name} ${apart.difference} (mean ${apart.mean.toFixed(2)})`);
    const fault = Agreement[renderer](apart);
    if (fault) {
      const kept = path.resolve(`${shot.name}.${renderer}.raw`);
      fs.writeFileSync(kept, file.bytes);
      assert.fail(`${shot.name}: not the native frame: ${fault}; the page's frame is in ${kept}`);
    }
  }
  console.log(`${renderer}: largest differences from the native frames: ${results.join(', ')}`);
  assert.deepEqual(dialogs, []);
});
