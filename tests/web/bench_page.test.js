'use strict';
// The meter page (bench.html) in one renderer (argument: llvmpipe or swiftshader): started with one
// click (or a tap on a phone's screen), the program in fill-rate mode and the fill page's layers
// take turns round by round, with their figures, ratio and 95 % intervals in the page, as JSON and
// in window.corvelleMeter; runs end on a fixed count or at their time limit, and say so; results
// files dropped on the page or opened are shown beside the run's, as a table and a picture. No
// speed is judged here: these are the figures' arithmetic and the page's working (the figures
// themselves are a benchmark's).
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test, before, after } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');

const renderer = harness.rendererFromCommandLine();
const Fixtures = path.join(__dirname, '..', 'bench_results');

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

const meterState = () => browser.page.evaluate(() => window.corvelleMeter && window.corvelleMeter.state);

async function openMeter(query) {
  const { page } = browser;
  await page.goto(`${server.url}bench.html?${query}`);
  await page.waitForFunction(() => window.corvelleMeter && window.corvelleMeter.state !== 'loading', null,
                             { timeout: 120000, polling: 100 });
}

async function finished() {
  await browser.page.waitForFunction(() => ['done', 'failed'].includes(window.corvelleMeter.state), null,
                                     { timeout: 480000, polling: 100 });
  return browser.page.evaluate(() => window.corvelleMeter);
}

async function runMeter(query) {
  await openMeter(query);
  assert.equal(await meterState(), 'ready');
  await browser.page.click('#start');
  return finished();
}

const close = (a, b) => Math.abs(a - b) <= 1e-9 * Math.max(Math.abs(a), Math.abs(b));
const sortedMiddle = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

test(`${renderer}: nothing runs before Start; then the sides take turns, and the figures and intervals add up`, async () => {
  await openMeter('width=160&height=120&frames=1&rounds=6&warmup=0');
  // Ready and waiting: the program has not started.
  assert.equal(await browser.page.isEnabled('#start'), true);
  assert.equal(await browser.page.evaluate(() => window.corvellePage.state), 'set-up');
  await browser.page.click('#start');
  const meter = await finished();
  assert.equal(meter.state, 'done', meter.error);
  assert.equal(meter.kind, 'corvelle-meter');
  assert.match(meter.renderer, harness.RENDERERS[renderer].expect);
  assert.equal(meter.layers, Math.trunc(100000000 / (160 * 120)));
  assert.equal(meter.rounds.length, 6);
  assert.deepEqual(meter.stop.reason, 'rounds');
  assert.equal(meter.stop.rounds, 6);
  assert.ok(meter.stop.seconds > 0);
  assert.ok(meter.machine.userAgent && meter.machine.processors > 0);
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
  // Six rounds: the interval of the median is their range.
  const check = (interval, values) => {
    assert.equal(interval.rounds, values.length);
    assert.ok(close(interval.median, sortedMiddle(values)));
    assert.equal(interval.low, Math.min(...values));
    assert.equal(interval.high, Math.max(...values));
    assert.equal(interval.coverage, 1 - 2 / 64);
  };
  check(meter.intervals.ratio, meter.rounds.map((r) => r.ratio));
  check(meter.intervals.program.fps, meter.rounds.map((r) => r.program.fps));
  check(meter.intervals.fill.mtexelsPerSecond, meter.rounds.map((r) => r.fill.mtexelsPerSecond));
  assert.equal(meter.median.ratio, meter.intervals.ratio.median);
  assert.ok(meter.firstFrameMs > 0);
  for (const file of ['corvelle.js', 'corvelle.wasm', 'corvelle.data']) assert.ok(meter.pageWeight[file] > 0, file);
  assert.equal(meter.pageWeight.total, meter.pageWeight['corvelle.js'] + meter.pageWeight['corvelle.wasm'] +
                                       meter.pageWeight['corvelle.data']);
  assert.deepEqual(JSON.parse(await browser.page.textContent('#json')), meter);
  const report = await browser.page.textContent('#report');
  assert.match(report, /ended: 6 rounds as asked, [0-9.]+ s; ratio within ±[0-9.]+ %/);
  assert.match(report, /ratio [0-9.]+ \[[0-9.]+, [0-9.]+\]/);
  // The program's picture stands beside the fill page's; the run's own row in the comparison.
  assert.equal(await browser.page.isVisible('#canvas'), true);
  assert.equal(await browser.page.locator('#comparison table tr').count(), 2);
  assert.match(await browser.page.textContent('#comparison table'), /this run.*program \/ fill page [0-9.]+ \[/);
  // The run's results to keep: the same JSON.
  const { bytes } = await harness.download(browser.page, () => browser.page.$eval('#download', (link) => link.click()));
  assert.deepEqual(JSON.parse(bytes.toString('utf8')), meter);
  assert.equal(await browser.page.isEnabled('#start'), false);
});

test(`${renderer}: a run until precise that cannot be ends at its time limit and says so`, async () => {
  const meter = await runMeter('width=160&height=120&frames=1&warmup=0&precision=0.000001&timeLimit=2');
  assert.equal(meter.state, 'done', meter.error);
  assert.equal(meter.roundsAsked, null);
  assert.equal(meter.timeLimit, 2);
  assert.equal(meter.stop.reason, 'time-limit');
  assert.equal(meter.stop.rounds, meter.rounds.length);
  assert.ok(meter.rounds.length >= 1);
  assert.match(await browser.page.textContent('#report'), /ended: time limit: [0-9.]+ s of 2 s after \d+ rounds/);
});

test(`${renderer}: results files dropped or opened are shown side by side, as a table and a picture`, async () => {
  await openMeter('');
  const fixture = (name) => ({ name, bytes: fs.readFileSync(path.join(Fixtures, name)) });
  await harness.files.drop(browser.page, '#results', [
    fixture('desktop-llvmpipe.json'), fixture('collection.json'),
    { name: 'notes.json', bytes: Buffer.from('{"some": "notes"}') }, { name: 'broken.json', bytes: Buffer.from('{') },
  ]);
  await harness.files.choose(browser.page, '#open', [fixture('page-swiftshader.json')]);
  await browser.page.waitForFunction(() => document.querySelectorAll('#comparison table tr').length === 5);
  const rows = await browser.page.$$eval('#comparison table tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
  assert.deepEqual(rows[0].slice(0, 4), ['results', 'machine', 'driver (GL_RENDERER)', 'size']);
  // The desktop file's one run, the collection's page and desktop runs, the opened page run.
  assert.deepEqual(rows.slice(1).map((r) => r[0]),
                   ['desktop-llvmpipe.json', 'page, llvmpipe', 'desktop, llvmpipe', 'page-swiftshader.json']);
  assert.match(rows[1][2], /^llvmpipe/);
  assert.equal(rows[1][1], 'vm, 15 × AMD EPYC');
  assert.equal(rows[1][3], '800x600');
  assert.equal(rows[1][4], 'fill, 208 layers');
  assert.equal(rows[1][5], '1974.3 [1905.1, 2039.3]');
  assert.equal(rows[1][6], 'minimal floor 2060.2 [1936.1, 2104.0]; ideal loop 2000.0 [1862.9, 2088.4]');
  assert.equal(rows[1][7], 'program / minimal floor 0.976 [0.909, 1.031] (main); program / ideal loop 0.993 [0.952, 1.052]');
  assert.equal(rows[1][8], '8 (rounds)');
  assert.match(rows[2][1], /^15 processors, HeadlessChrome \d+$/);
  assert.match(rows[4][2], /SwiftShader/);
  assert.equal(rows[4][7], 'program / fill page 0.961 [0.911, 1.046] (main)');
  const errors = await browser.page.textContent('#result-errors');
  assert.match(errors, /notes\.json: neither corvelle-bench results nor the meter's/);
  assert.match(errors, /broken\.json: /);
  // The picture: a group per row, a bar per side with its interval's whisker, the main ratio.
  const picture = await browser.page.$$eval('#chart svg g[data-row]', (groups) => groups.map((g) => ({
    bars: [...g.querySelectorAll('rect.bar')].map((r) => [Number(r.dataset.median), Number(r.getAttribute('width'))]),
    whiskers: g.querySelectorAll('line.whisker').length,
    ratio: Number(g.querySelector('circle.ratio').dataset.median),
  })));
  assert.equal(picture.length, 4);
  assert.deepEqual(picture.map((g) => g.bars.length), [3, 2, 3, 2]);
  assert.deepEqual(picture.map((g) => g.whiskers), [3, 2, 3, 2]);
  // Bars on one scale: their lengths in proportion to their medians.
  const scale = picture[0].bars[0][1] / picture[0].bars[0][0];
  for (const g of picture) for (const [median, width] of g.bars) assert.ok(Math.abs(width - median * scale) < 1e-6);
  const desktop = JSON.parse(fs.readFileSync(path.join(Fixtures, 'desktop-llvmpipe.json'), 'utf8'));
  assert.equal(picture[0].ratio, desktop.runs[0].minimal_ratio.interval.median);
  assert.equal(picture[0].bars[0][0], desktop.runs[0].program.per_round.mtexel_per_s.median);
});

test(`${renderer}: on a phone's screen the page fits its width and a tap on Start runs it`, async () => {
  const { page } = browser;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  try {
    await openMeter('width=160&height=120&frames=1&rounds=1&warmup=0');
    // The viewport declaration: the layout is the phone's width, not a desktop's shrunk.
    assert.equal(await page.evaluate(() => document.documentElement.clientWidth), 390);
    const box = await page.locator('#start').boundingBox();
    assert.ok(box.width >= 300 && box.height >= 48, `Start is ${box.width} x ${box.height}`);
    const x = box.x + box.width / 2;
    const y = box.y + box.height / 2;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const meter = await finished();
    assert.equal(meter.state, 'done', meter.error);
    assert.equal(meter.rounds.length, 1);
  } finally {
    await cdp.send('Emulation.clearDeviceMetricsOverride');
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: false });
    await cdp.detach();
  }
});

test(`${renderer}: a bad option is reported as a failed run, and Start stays off`, async () => {
  for (const [query, reason] of [['rounds=0', /rounds must be a whole number of at least 1/],
                                 ['precision=0', /precision must be a number above 0 and at most 100/],
                                 ['timeLimit=soon', /timeLimit must be a number above 0/]]) {
    await openMeter(query);
    const meter = await browser.page.evaluate(() => window.corvelleMeter);
    assert.equal(meter.state, 'failed');
    assert.match(meter.error, reason);
    assert.match(await browser.page.textContent('#report'), /failed: /);
    assert.equal(await browser.page.isEnabled('#start'), false);
  }
});
