'use strict';
// What the page says it cannot do (argument: the renderer), in a sentence of its own under the
// picture, in the program's language: opened from file:// it needs a web server, and says how;
// without WebGL it says so and what to try; without the pointer lock (refused, lost, not yet
// given) mouse look is off while the keys work, and a click tries again. The click on Start
// gives the lock.
const assert = require('node:assert/strict');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { test, before, after } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');

const renderer = harness.rendererFromCommandLine();
const Settings = { 'init.txt': 'width=320\nheight=240\nfullscreen=n\n' };
const notice = (page) => page.locator('#notice');

let server;
let browser;
before(async () => {
  server = await harness.startServer(program.requirePage());
  browser = await harness.launch(renderer);
});
after(async () => {
  try {
    if (browser) await browser.close();
  } finally {
    if (server) await server.close();
  }
});

// The page opened from disk, in each language of its set-up.
const FileCases = [
  { language: 'en', says: /cannot start from a file opened on this computer.*web server.*python3 -m http\.server.*unzipped folder/s },
  { language: 'sk', says: /nedá spustiť zo súboru.*webovým serverom.*rozbalenom priečinku.*python3 -m http\.server/s },
];

for (const { language, says } of FileCases) {
  test(`${renderer}: opened from file:// (${language}), the page says it needs a web server and how, and does not start`, async () => {
    const page = await browser.context.newPage();
    await page.goto(pathToFileURL(path.join(program.requirePage(), 'index.html')).href);
    await page.selectOption('#language', language);
    await harness.expectText(notice(page), says);
    assert.equal(await page.isDisabled('#start'), true);
    await page.close();
  });
}

test(`${renderer}: without WebGL the page says so and what to try, and does not start`, async () => {
  const bare = await harness.launch(renderer, { withoutWebgl: true });
  try {
    const page = bare.page;
    const dialogs = harness.recordDialogs(page);
    await page.goto(`${server.url}?start`);
    await harness.expectText(notice(page), /no WebGL.*hardware acceleration.*another browser/s);
    assert.equal(await page.isDisabled('#start'), true);
    assert.equal(await page.evaluate(() => window.corvellePage.state), 'set-up');
    assert.deepEqual(dialogs, []);
  } finally {
    await bare.close();
  }
});

// The lock as the browser gives it and takes it back: each case's sentence, in the program's
// language, then a click into the picture that gets the lock, and the sentence gone.
test(`${renderer}: the click on Start gives the pointer lock; lost, mouse look is off and a click gets it again`, async () => {
  const { page } = await program.startProgram(browser, server, { given: Settings });
  await program.reaches(page, 'running');
  await harness.pointer.waitForLock(page);
  assert.equal(await harness.pointer.lockedElementId(page), 'canvas');
  // The page hears of the lock with the browser's next frame.
  await page.waitForFunction(() => document.getElementById('notice').hidden);
  await page.evaluate(() => document.exitPointerLock());
  await harness.expectText(notice(page), /Mouse look is off: the page has lost the mouse pointer.*keys work.*click the picture/s);
  const box = await page.locator('#canvas').boundingBox();
  await harness.pointer.focus(page, box.x + box.width / 2, box.y + box.height / 2);
  await harness.pointer.waitForLock(page);
  await page.waitForFunction(() => document.getElementById('notice').hidden);
  await page.close();
});

test(`${renderer}: started without an input, the page says in the program's language that mouse look is off; Ctrl+L turns the sentence too`, async () => {
  const { page } = await program.startProgram(browser, server, {
    query: '?start', given: { 'init.txt': `${Settings['init.txt']}language=1\n` },
  });
  await program.reaches(page, 'running');
  await harness.expectText(notice(page), /Rozhliadanie myšou je vypnuté: stránka nedrží kurzor myši/);
  // The key gets the lock as well; taken back, the sentence is in English now.
  await program.tap(page, 'Control+L');
  await harness.pointer.waitForLock(page);
  await page.waitForFunction(() => window.corvellePage.language === 'en');
  await page.evaluate(() => document.exitPointerLock());
  await harness.expectText(notice(page), /Mouse look is off: the page has lost the mouse pointer/);
  await page.close();
});

// An embedding page that does not allow the lock (an iframe sandbox without allow-pointer-lock):
// the browser refuses every request.
test(`${renderer}: a refused pointer lock: mouse look is off, the keys still work`, async () => {
  const page = await browser.context.newPage();
  await page.setContent(`<iframe sandbox="allow-scripts allow-same-origin" style="width:900px;height:700px"
                                 src="${server.url}"></iframe>`);
  const frame = page.frameLocator('iframe');
  const inner = page.frames().find((f) => f !== page.mainFrame());
  await inner.waitForFunction(() => window.corvellePage && document.readyState === 'complete');
  await inner.evaluate((settings) => window.corvellePage.given.set('init.txt', new TextEncoder().encode(settings)),
                       Settings['init.txt']);
  await frame.locator('#start').click();
  await inner.waitForFunction(() => window.corvellePage.state === 'running' && window.corvellePage.frames > 0, null,
                              { timeout: 240000 });
  await harness.expectText(frame.locator('#notice'), /Mouse look is off: the browser refused the page the mouse pointer.*click the picture to try again/s);
  // A key still reaches the program: Escape ends it.
  await frame.locator('#canvas').click();
  await harness.expectText(frame.locator('#notice'), /refused/);
  await page.keyboard.press('Escape');
  await inner.waitForFunction(() => window.corvellePage.state === 'ended', null, { timeout: 240000 });
  await page.close();
});
