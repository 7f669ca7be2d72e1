'use strict';
// A hidden page is idle (argument: the renderer): with its window minimized (or another tab in
// front) the program draws no frame and the page's main thread does next to nothing, as Chromium's
// own count of the time its tasks took says (CDP Performance.getMetrics, TaskDuration); shown
// again, it draws on, and its clock has left the hidden time out, so the next frame measures only
// itself. The browser runs without the driver's focus emulation, which would keep the page visible.
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');

const renderer = harness.rendererFromCommandLine();
// "Idle": under 5 % of a core while hidden. The page's own share is next to nothing; the measure
// also counts the test's two questions to the page, whatever the machine's load.
const HiddenSeconds = 3;
const IdleShare = 0.05;

let server;
let browser;
before(async () => {
  server = await harness.startServer(program.requirePage());
  browser = await harness.launchAttached(renderer);
});
after(async () => {
  try {
    if (browser) await browser.close();
  } finally {
    if (server) await server.close();
  }
});

const taskSeconds = async (session) => {
  const { metrics } = await session.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'TaskDuration').value;
};
const shown = (page) => page.evaluate(() => ({
  frames: window.corvellePage.frames, idle: window.corvellePage.idle, state: window.corvellePage.state,
  visibility: document.visibilityState, hiddenMs: window.Module.corvelleHiddenTime || 0,
}));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polled from here: the hidden page's own timers are throttled, and its animation frames stopped.
// A page that never gets there fails after minutes, with what it shows.
async function until(page, what, check, timeout = 240000) {
  const end = Date.now() + timeout;
  for (;;) {
    const seen = await shown(page);
    if (check(seen)) return seen;
    if (seen.state !== 'running' || Date.now() > end) throw new Error(`waiting for ${what}: ${JSON.stringify(seen)}`);
    await sleep(50);
  }
}

const Ways = [
  { name: 'its window minimized', hide: () => browser.minimize(), show: () => browser.restore() },
  {
    name: 'another tab in front',
    hide: async () => {
      const { targetId } = await browser.session.send('Target.createTarget', { url: 'about:blank', newWindow: false });
      Ways[1].other = targetId;
    },
    show: () => browser.session.send('Target.closeTarget', { targetId: Ways[1].other }),
  },
];

test(`${renderer}: a hidden page draws nothing and idles, then draws on`, async (t) => {
  const { page } = await program.startProgram(browser, server, {
    page: browser.page, query: '?start', given: { 'init.txt': 'width=320\nheight=240\nfullscreen=n\n' },
  });
  await program.reaches(page, 'running');
  await browser.session.send('Performance.enable');
  for (const way of Ways) {
    await program.frames(page, 3);
    await way.hide();
    const asleep = await until(page, 'the program to wait', (seen) => seen.idle);
    assert.equal(asleep.visibility, 'hidden', way.name);
    const busyBefore = await taskSeconds(browser.session);
    await sleep(HiddenSeconds * 1000);
    const busy = (await taskSeconds(browser.session)) - busyBefore;
    const later = await shown(page);
    t.diagnostic(`${way.name}: ${later.frames - asleep.frames} frames, tasks ${(busy * 1000).toFixed(1)} ms in ${HiddenSeconds} s`);
    assert.equal(later.frames, asleep.frames, `${way.name}: frames drawn while hidden`);
    assert.ok(busy < IdleShare * HiddenSeconds,
              `${way.name}: the hidden page's tasks took ${busy.toFixed(3)} s in ${HiddenSeconds} s`);
    await way.show();
    const awake = await until(page, 'frames after the page is shown', (seen) => seen.frames >= later.frames + 3);
    assert.equal(awake.visibility, 'visible');
    assert.equal(awake.idle, false);
    // The program's clock stood still for as long as it waited.
    assert.ok(awake.hiddenMs - asleep.hiddenMs >= HiddenSeconds * 1000,
              `${way.name}: the clock left out ${awake.hiddenMs - asleep.hiddenMs} ms`);
  }
});
