'use strict';
// The program's page before start (argument: the renderer): the user's own files, chosen or
// dropped, are kept by name for data/; a start without the program built into the page says so.
const assert = require('node:assert/strict');
const path = require('node:path');
const { test, before, after, beforeEach } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');

const renderer = harness.rendererFromCommandLine();
let server;
let browser;
let page;
before(async () => {
  server = await harness.startServer(path.join(__dirname, '..', '..', 'web'));
  browser = await harness.launch(renderer);
  page = browser.page;
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});
beforeEach(() => page.goto(server.url));

const givenFiles = () => page.evaluate(() => [...window.corvellePage.given].map(([name, b]) => [name, Array.from(b)]));

test(`${renderer}: files chosen and dropped are kept whole by name, the later one of a name winning`, async () => {
  const settings = new TextEncoder().encode('width 640\nheight 480\nfullscreen 0\n');
  const texture = Uint8Array.from({ length: 64 }, (_, i) => 255 - i);
  await harness.files.choose(page, '#files', [{ name: 'init.txt', bytes: Uint8Array.of(1, 2, 3) }]);
  await page.waitForFunction(() => window.corvellePage.given.size === 1);
  await harness.files.drop(page, '#setup', [{ name: 'init.txt', bytes: settings }, { name: 'wood.bmp', bytes: texture }]);
  await page.waitForFunction(() => window.corvellePage.given.size === 2 && window.corvellePage.given.get('init.txt').length > 3);
  assert.deepEqual(await givenFiles(), [['init.txt', [...settings]], ['wood.bmp', [...texture]]]);
  assert.deepEqual(await page.locator('#given li').allTextContents(),
                   [`init.txt (${settings.length} bytes)`, 'wood.bmp (64 bytes)']);
});

test(`${renderer}: a name that is not one file in data/ is refused and said`, async () => {
  await harness.files.drop(page, '#setup', [{ name: '../init.txt', bytes: Uint8Array.of(1) },
                                            { name: 'font.bmp', bytes: Uint8Array.of(2) }]);
  await page.waitForFunction(() => window.corvellePage.given.size === 1);
  assert.deepEqual(await givenFiles(), [['font.bmp', [2]]]);
  assert.match(await page.textContent('#status'), /Not a file name for data\/: \.\.\/init\.txt/);
});

test(`${renderer}: Start without the program in the page says so and keeps the set-up`, async () => {
  await page.click('#start');
  // 'Loading Corvelle…' comes first; the failure once the script's load has failed.
  await page.waitForFunction(() => window.corvellePage.state === 'failed');
  assert.match(await page.textContent('#status'), /the program is not part of this page \(no corvelle\.js beside it\)/);
  assert.equal(await page.isVisible('#setup'), true);
  assert.equal(await page.isVisible('#canvas'), false);
});

test(`${renderer}: a wait for a state the failed page can no longer reach ends at once, with its state and error`, async () => {
  await page.click('#start');
  await program.reaches(page, 'failed');
  // A wait that ran out instead would end in its time-out's message.
  await assert.rejects(program.reaches(page, 'running'),
                       /^Error: the page did not reach running \(state failed, 0 frames, error "the program is not part of this page \(no corvelle\.js beside it\)", .*\)$/);
});
