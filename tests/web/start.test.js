'use strict';
// The program's start in the page, and its end (argument: the renderer): the shipped data/ shows
// the effect; without init.txt the start-up question comes, and a full screen the browser refuses
// gets the system's boxes and then a window; files missing or broken get their boxes; the user's
// own files, chosen or dropped before start, are the ones read; Escape ends the program.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');

const renderer = harness.rendererFromCommandLine();

// Whether a browser grants a full screen asked without an input moments before is the browser's
// to decide (headless Chromium on a busy machine sometimes grants it), so the cases of a refusal
// are served by a server whose permissions policy allows no full screen: the browser then refuses
// every request, as it refuses one it does not grant.
let server;
let refusing;
let browser;
before(async () => {
  server = await harness.startServer(program.requirePage());
  refusing = await harness.startServer(program.requirePage(), 0, { 'Permissions-Policy': 'fullscreen=()' });
  browser = await harness.launch(renderer, { viewport: { width: 1024, height: 768 } });
});
after(async () => {
  if (browser) await browser.close();
  if (refusing) await refusing.close();
  if (server) await server.close();
});

// The boxes as the page shows them: the caption, a blank line, the text.
const box = (type, caption, text) => ({ type, message: `${caption}\n\n${text}` });
const Question = box('confirm', 'Start FullScreen?', 'Would You Like To Run In Fullscreen Mode?');
const SlovakQuestion = box('confirm', 'Nastavenie obrazovky (pocas behu pomocou F1)', 'Cela obrazovka?');
const DisplayFailed = box('alert', 'Chyba pri inicializacii grafickeho rezimu',
                          'The display driver failed the specified graphics mode.');
const ContinueInWindow = box('confirm', 'Chyba', 'Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?');
const ProgramEnds = box('alert', 'ERROR', 'Program se uzavrie.');
const SceneFailed = box('alert', 'ERROR', 'Chyba pri vytvarani sceny.');
const notLoaded = (file) => box('alert', file, 'Chyba na\u010D\u00EDtania obr\u00E1zka.');

const fullScreen = (page) => harness.fullscreen.elementId(page);
const canvasSize = (page) => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);

test(`${renderer}: the shipped data/ starts in an 800 x 600 window and shows the effect, spinning`, async () => {
  const { page, dialogs } = await program.startProgram(browser, server);
  await program.reaches(page, 'running');
  assert.deepEqual(await canvasSize(page), [800, 600]);
  assert.equal(await page.title(), 'Corvelle');
  assert.equal(await page.isVisible('#setup'), false);
  const first = await harness.elementPixels(page, '#canvas');
  await program.frames(page, 5);
  const later = await harness.elementPixels(page, '#canvas');
  assert.deepEqual([first.width, first.height], [800, 600]);
  // The model and its streaks light a share of the picture that depends on where the spin has
  // turned the model when the picture is taken, which the frames' timing decides: from a sixth to
  // more than half of the points on a busy machine. A tenth tells the program's picture from an
  // empty canvas or the status rows alone; the parity test judges the picture itself. The spin
  // moves the light.
  const light = (p, x, y) => p.at(x, y).slice(0, 3).reduce((a, b) => a + b);
  let lit = 0;
  let moved = 0;
  let points = 0;
  for (let y = 50; y < 600; y += 10) {
    for (let x = 0; x < 800; x += 10) {
      points += 1;
      lit += light(first, x, y) > 60;
      moved += Math.abs(light(first, x, y) - light(later, x, y)) > 30;
    }
  }
  assert.ok(lit > points / 10, `only ${lit} of ${points} points lit`);
  assert.ok(moved > points / 20, `only ${moved} of ${points} points changed: the model does not spin`);
  assert.deepEqual(dialogs, []);
  await page.close();
});

test(`${renderer}: Escape ends the program, and the page says so`, async () => {
  const { page } = await program.startProgram(browser, server);
  await program.reaches(page, 'running');
  await harness.keys.tap(page, 'Escape');
  await program.reaches(page, 'ended');
  assert.equal(await page.isVisible('#canvas'), false);
  assert.match(await page.textContent('#status'), /Corvelle has ended/);
  await page.close();
});

// The cases marked `refused` are served by the refusing server.
const StartCases = [
  { name: 'without init.txt, No: a window', query: '?without=init.txt', answers: [false],
    dialogs: [Question], state: 'running', fullScreen: null },
  { name: 'without init.txt, Yes, the browser refuses, Yes: a window', query: '?without=init.txt&start', refused: true,
    answers: [true, true], dialogs: [Question, DisplayFailed, ContinueInWindow], state: 'running', fullScreen: null },
  { name: 'without init.txt, Yes, the browser refuses, No: the end', query: '?without=init.txt&start', refused: true,
    answers: [true, false], dialogs: [Question, DisplayFailed, ContinueInWindow, ProgramEnds], state: 'ended' },
  { name: 'fullscreen = m in Slovak: the question in Slovak', given: { 'init.txt': 'fullscreen = m\nlanguage = 1\n' },
    answers: [false], dialogs: [SlovakQuestion], state: 'running', fullScreen: null },
  { name: 'fullscreen = y, the browser refuses, Yes: a window', given: { 'init.txt': 'fullscreen = y\n' }, refused: true,
    query: '?start', answers: [true], dialogs: [DisplayFailed, ContinueInWindow], state: 'running', fullScreen: null },
  { name: 'a missing texture: its box, then the model without it', query: '?without=wood.bmp',
    dialogs: [notLoaded('data/wood.bmp')], state: 'running' },
  { name: 'a texture of the user that is no picture: the decoder\'s box and the program\'s',
    given: { 'wood.bmp': 'not a picture' },
    dialogs: [box('alert', 'Error', 'Unknown DIB file format.'), notLoaded('data/wood.bmp')], state: 'running' },
  { name: 'a missing font: its box, then the scene\'s, and the end', query: '?without=font.bmp',
    dialogs: [notLoaded('data/font.bmp'), SceneFailed], state: 'ended' },
];

for (const start of StartCases) {
  test(`${renderer}: ${start.name}`, async () => {
    const answers = [...(start.answers || [])];
    const { page, dialogs } = await program.startProgram(browser, start.refused ? refusing : server, {
      given: start.given, query: start.query, answer: () => answers.shift(),
    });
    await program.reaches(page, start.state);
    assert.deepEqual(dialogs, start.dialogs);
    if ('fullScreen' in start) assert.equal(await fullScreen(page), start.fullScreen);
    await page.close();
  });
}

// The user's settings as a user gives them, through the page's own set-up: a smaller window.
for (const way of ['chosen', 'dropped']) {
  test(`${renderer}: an init.txt ${way} before start is the one read`, async () => {
    const page = await browser.context.newPage();
    const dialogs = harness.recordDialogs(page);
    await page.goto(server.url);
    const settings = { name: 'init.txt', bytes: new TextEncoder().encode('width = 320\nheight = 200\nfullscreen = n\n') };
    if (way === 'chosen') await harness.files.choose(page, '#files', [settings]);
    else await harness.files.drop(page, '#setup', [settings]);
    await page.waitForFunction(() => window.corvellePage.given.has('init.txt'));
    await page.click('#start');
    await program.reaches(page, 'running');
    assert.deepEqual(await canvasSize(page), [320, 200]);
    assert.deepEqual(dialogs, []);
    await page.close();
  });
}
