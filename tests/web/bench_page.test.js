'use strict';
// The meter page (bench.html) in one renderer (argument: llvmpipe or swiftshader): the program in
// fill-rate mode and the fill page's layers, round by round in turns, with their figures and
// ratio in the page, as JSON and in window.corvelleMeter. No speed is judged here: these are the
// figures' arithmetic and the page's working (the figures themselves are a benchmark's).
const assert = require('node:assert/strict');
const { test, before, after } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');

const renderer = harness.rendererFromCommandLine();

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

async function runMeter(query) {
  const { page } = browser;
  await page.goto(`${server.url}bench.html?${query}`);
  await page.waitForFunction(() => window.corvelleMeter && window.corvelleMeter.state !== 'running', null,
                             { timeout: 480000, polling: 100 });
  return page.evaluate(() => window.corvelleMeter);
}

const close = (a, b) => Math.abs(a - b) <= 1e-9 * Math.max(Math.abs(a), Math.abs(b));

test(`${renderer}: the program and the fill page take turns, and their figures add up`, async () => {
  const meter = await runMeter('width=160&height=120&frames=1&rounds=3&warmup=0');
  assert.equal(meter.state, 'done', meter.error);
  assert.match(meter.renderer, harness.RENDERERS[renderer].expect);
  assert.equal(meter.layers, Math.trunc(100000000 / (160 * 120)));
  assert.equal(meter.rounds.length, 3);
  const texels = meter.layers * 160 * 120;
  meter.rounds.forEach((round, i) => {
    assert.equal(round.first, i % 2 ? 'fill' : 'program');
    for (const side of [round.program, round.fill]) {
      assert.equal(side.frames, 1);
      assert.ok(side.seconds > 0 && close(side.fps, 1 / side.seconds));
      assert.ok(close(side.mtexelsPerSecond, (side.fps * texels) / 1e6));
    }
    assert.ok(close(round.ratio, round.program.fps / round.fill.fps));
  });
  const middle = (values) => [...values].sort((a, b) => a - b)[1];
  assert.equal(meter.median.ratio, middle(meter.rounds.map((r) => r.ratio)));
  assert.equal(meter.median.program.fps, middle(meter.rounds.map((r) => r.program.fps)));
  assert.equal(meter.median.fill.mtexelsPerSecond, middle(meter.rounds.map((r) => r.fill.mtexelsPerSecond)));
  assert.ok(meter.firstFrameMs > 0);
  for (const file of ['corvelle.js', 'corvelle.wasm', 'corvelle.data']) assert.ok(meter.pageWeight[file] > 0, file);
  assert.equal(meter.pageWeight.total, meter.pageWeight['corvelle.js'] + meter.pageWeight['corvelle.wasm'] +
                                       meter.pageWeight['corvelle.data']);
  assert.deepEqual(JSON.parse(await browser.page.textContent('#json')), meter);
  assert.match(await browser.page.textContent('#report'), /median: program [0-9.]+ Mtexel\/s .*ratio [0-9.]+/);
  // The program's picture stands beside the fill page's.
  assert.equal(await browser.page.isVisible('#canvas'), true);
});

test(`${renderer}: a bad option is reported as a failed run`, async () => {
  const meter = await runMeter('rounds=0');
  assert.equal(meter.state, 'failed');
  assert.match(meter.error, /rounds must be a whole number of at least 1/);
  assert.match(await browser.page.textContent('#report'), /failed: rounds must be/);
});
