'use strict';
// The program's page in a test: served from the web build's page folder (build-web/page, or
// CORVELLE_PAGE_DIR), started with the files a test gives it, and driven with the harness's keys.
const fs = require('node:fs');
const path = require('node:path');
const harness = require('./harness');

const PageDir = process.env.CORVELLE_PAGE_DIR || path.join(__dirname, '..', '..', 'build-web', 'page');

function requirePage() {
  if (!fs.existsSync(path.join(PageDir, 'corvelle.js'))) {
    throw new Error(`no program in ${PageDir} (build build-web first, or set CORVELLE_PAGE_DIR)`);
  }
  return PageDir;
}

// The page in a tab of its own, loaded and started: `given` maps names in data/ to their bytes (or
// text), as a user gives them before start; `answer` answers the boxes (harness.recordDialogs),
// which are kept in `dialogs`; the page's console lines in `console`. `query` goes with the page's
// address ("?start": started at once, with no click).
// `page`: a tab of the test's own in place of a new one.
// `tap`: Start is tapped on the touch screen, not clicked.
async function startProgram(browser, server, { given = {}, answer, query = '', pauseAfterOffer = false, page: tab,
                                                tap = false } = {}) {
  const page = tab || (await browser.context.newPage());
  await page.bringToFront();
  const consoleLines = [];
  page.on('console', (message) => consoleLines.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => consoleLines.push(`pageerror: ${error.message}`));
  const dialogs = harness.recordDialogs(page, answer);
  const files = Object.entries(given).map(([name, content]) => [
    name, Array.from(typeof content === 'string' ? Buffer.from(content, 'latin1') : content)]);
  // The files go in as the page defines corvellePage, before anything can start the program (with
  // ?start the page does so at once).
  await page.addInitScript(({ files, pauseAfterOffer }) => {
    let shell;
    Object.defineProperty(window, 'corvellePage', {
      configurable: true,
      get: () => shell,
      set: (value) => {
        shell = value;
        for (const [name, bytes] of files) shell.given.set(name, Uint8Array.from(bytes));
        shell.pauseAfterOffer = pauseAfterOffer;
      },
    });
  }, { files, pauseAfterOffer });
  await page.goto(`${server.url}${query}`);
  // A real click, as a user's: the browser then grants the pointer lock.
  if (!new URLSearchParams(query).has('start')) await (tap ? page.tap('#start') : page.click('#start'));
  return { page, dialogs, console: consoleLines };
}

// Resolves once the program has presented `more` further frames; a program still loading (just
// started, on a busy machine) is waited for.
async function frames(page, more = 1, timeout = 240000) {
  const now = await page.evaluate(() => window.corvellePage.frames);
  await page.waitForFunction((count) => {
    const shell = window.corvellePage;
    return shell.frames >= count || (shell.state !== 'running' && shell.state !== 'loading');
  }, now + more, { timeout, polling: 20 });
  const state = await page.evaluate(() => window.corvellePage.state);
  if (state !== 'running') throw new Error(`the program is ${state}, not running`);
}

// A key of the shots' tables as the harness presses it: "P", "Space", "Control+L".
function harnessKey(name) {
  return name.length === 1 ? name.toLowerCase() : name;
}

function tap(page, name) {
  const parts = name.split('+').map(harnessKey);
  return parts.length > 1 ? harness.keys.chord(page, ...parts) : harness.keys.tap(page, parts[0]);
}

// Holding the program between two frames: what is sent meanwhile, one frame takes whole.
// The frame it is held after is drawn to its end, so that the page shows it at once.
const hold = (page) => page.evaluate(() => window.corvellePage.pause({ finish: true }));
const release = (page) => page.evaluate(() => window.corvellePage.resume());

// Keys pressed, let go and tapped by the shots' names ("P", "Space", "Control+L", "NumpadAdd").
const down = async (page, keys) => { for (const key of keys) await page.keyboard.down(harnessKey(key)); };
const up = async (page, keys) => { for (const key of keys) await page.keyboard.up(harnessKey(key)); };
const taps = async (page, keys) => { for (const key of keys) await tap(page, key); };

// From a hold: `send` runs, the program draws `count` frames, and is held again; the canvas as
// the page then shows it, as RGB rows.
async function framesAfter(page, send, count = 2) {
  await send();
  await page.evaluate((n) => window.corvellePage.runFrames(n, { finish: true }), count);
  return rgbOf(await harness.elementPixels(page, '#canvas'));
}

// How two RGB pictures of width x height (top row first) differ, pixel by pixel (a pixel's difference
// is that of its most different channel), outside the rectangle `skip` ({x, y, width, height}, or
// none): the largest and where it is, the mean, and share(level), the part of the pixels compared
// that differ by more than `level`.
function differences(a, b, width, height, skip) {
  const counts = new Array(256).fill(0);
  let worst = { difference: 0, x: 0, y: 0 };
  let compared = 0;
  let sum = 0;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (skip && x >= skip.x && x < skip.x + skip.width && y >= skip.y && y < skip.y + skip.height) continue;
      const i = (y * width + x) * 3;
      const difference = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
      if (difference > worst.difference) worst = { difference, x, y };
      counts[difference] += 1;
      sum += difference;
      compared += 1;
    }
  }
  return {
    ...worst,
    mean: sum / compared,
    share: (level) => counts.slice(level + 1).reduce((total, count) => total + count, 0) / compared,
  };
}

// The pixels of harness.elementPixels as RGB rows, top row first.
function rgbOf(shown) {
  const bytes = Buffer.alloc(shown.width * shown.height * 3);
  for (let y = 0; y < shown.height; ++y) {
    for (let x = 0; x < shown.width; ++x) {
      const [r, g, b] = shown.at(x, y);
      bytes.set([r, g, b], (y * shown.width + x) * 3);
    }
  }
  return bytes;
}

module.exports = {
  PageDir, requirePage, startProgram, frames, tap, harnessKey, hold, release, down, up, taps, framesAfter, differences, rgbOf,
};

// Resolves once the page is in `state` ('running' with at least one frame presented). A page that
// does not get there fails with what it was doing instead, so that a failure on a busy machine
// says which way it went: at once where it can no longer get there (it failed, or it ended where
// it was to run), else after `timeout` ms.
async function reaches(page, state, timeout = 240000) {
  let outcome;
  try {
    const answer = await page.waitForFunction((want) => {
      const shell = window.corvellePage;
      if (want === 'running' ? shell.state === 'running' && shell.frames > 0 : shell.state === want) return 'reached';
      const final = shell.state === 'failed' || (shell.state === 'ended' && want === 'running');
      return final ? 'never' : false;
    }, state, { timeout, polling: 20 });
    outcome = await answer.jsonValue();
  } catch (error) {
    outcome = error.message;
  }
  if (outcome === 'reached') return;
  const seen = await page.evaluate(() => {
    const shell = window.corvellePage;
    return `state ${shell.state}, ${shell.frames} frames, error "${shell.error}", page ${document.visibilityState}` +
      `${document.hasFocus() ? ' with' : ' without'} the focus, full screen ${Boolean(document.fullscreenElement)}`;
  }).catch((why) => `unreadable: ${why.message}`);
  throw new Error(`the page did not reach ${state} (${seen})${outcome === 'never' ? '' : `: ${outcome}`}`);
}

module.exports.reaches = reaches;
