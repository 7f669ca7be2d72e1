'use strict';
// The minimal WebGL fill page in one renderer (argument: llvmpipe or swiftshader): it draws the
// program's fill-rate layers, whose composite is checked against a software sum of the same
// layers, and it reports its rounds as JSON.
const assert = require('node:assert/strict');
const path = require('node:path');
const { test, before, after } = require('node:test');
const harness = require('./harness');
const L = require('../../web/fill_layers');

const renderer = harness.rendererFromCommandLine();
const WebRoot = path.join(__dirname, '..', '..', 'web');

// How each renderer adds a layer to the 8-bit frame buffer: SwiftShader multiplies by the layer's
// alpha as given and rounds the sum; llvmpipe blends in 8-bit fixed point, the alpha rounded to a
// multiple of 1/255 first (so that at 208 layers the first 28, below half a step, add nothing).
const Blend = {
  swiftshader: (sum, texel, alpha) => Math.min(255, Math.round(sum + texel * alpha)),
  llvmpipe: (sum, texel, alpha) => Math.min(255, sum + Math.round((Math.round(texel) * Math.round(alpha * 255)) / 255)),
};

// The composite at one screen pixel (x, y from the top-left, as the page shows it): the layers
// added one by one, each sampling the square bilinearly with clamped edges at the pixel's centre.
function modelPixel(x, y, width, height, layerList, square, side, blend) {
  const u = (x + 0.5) / width;
  const v = (height - y - 0.5) / height; // the bottom row is t = 0
  const sum = [0, 0, 0];
  for (const { alpha, s, d } of layerList) {
    const texel = bilinear(square, side, s + (d - s) * u, s + (d - s) * v);
    for (let c = 0; c < 3; ++c) sum[c] = blend(sum[c], texel[c], alpha);
  }
  return sum;
}

function bilinear(square, side, s, t) {
  const fx = s * side - 0.5;
  const fy = t * side - 0.5;
  const x0 = Math.floor(fx);
  const y0 = Math.floor(fy);
  const ax = fx - x0;
  const ay = fy - y0;
  const at = (x, y, c) => {
    const cx = Math.min(side - 1, Math.max(0, x));
    const cy = Math.min(side - 1, Math.max(0, y));
    return square[(cy * side + cx) * 3 + c];
  };
  return [0, 1, 2].map((c) =>
    (at(x0, y0, c) * (1 - ax) + at(x0 + 1, y0, c) * ax) * (1 - ay) +
    (at(x0, y0 + 1, c) * (1 - ax) + at(x0 + 1, y0 + 1, c) * ax) * ay);
}

let server;
let browser;
before(async () => {
  server = await harness.startServer(WebRoot);
  browser = await harness.launch(renderer, { viewport: { width: 800, height: 700 } });
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

async function runPage(query) {
  const { page } = browser;
  await page.goto(`${server.url}fill.html?${query}`);
  await page.waitForFunction(() => window.corvelleBench && window.corvelleBench.state !== 'running', null,
                             { timeout: 240000 });
  return page.evaluate(() => window.corvelleBench);
}

test(`${renderer}: the composite of 208 layers at 800 x 600 is the sum of the layers`, async () => {
  const bench = await runPage('frames=1&rounds=2');
  assert.equal(bench.state, 'done', bench.error);
  assert.equal(bench.layers, 208); // the fill-rate rule at the default settings
  const shown = await harness.elementPixels(browser.page, '#fill');
  assert.deepEqual([shown.width, shown.height], [800, 600]);
  const layerList = L.layers(bench.layers);
  const square = L.copySquare();
  // The centre (every layer's brightest part, saturated), points on the falling edges of the
  // three channels, and a corner, where only the least stretched layers reach anything.
  const points = [[400, 300], [400, 200], [520, 300], [300, 420], [250, 150], [600, 480], [140, 300], [20, 20]];
  for (const [x, y] of points) {
    const expected = modelPixel(x, y, 800, 600, layerList, square, L.SquareSide, Blend[renderer]);
    const got = shown.at(x, y).slice(0, 3);
    const worst = Math.max(...got.map((value, c) => Math.abs(value - expected[c])));
    assert.ok(worst <= 2, `pixel (${x}, ${y}): ${got} shown, ${expected} summed`);
  }
});

test(`${renderer}: the rounds are reported as JSON, in the page and in window.corvelleBench`, async () => {
  const bench = await runPage('width=320&height=240&frames=2&rounds=3');
  assert.equal(bench.state, 'done', bench.error);
  assert.match(bench.renderer, harness.RENDERERS[renderer].expect);
  assert.equal(bench.layers, Math.trunc(100000000 / (320 * 240)));
  assert.equal(bench.framesPerRound, 2);
  assert.equal(bench.rounds.length, 3);
  const texelsPerFrame = bench.layers * 320 * 240;
  for (const round of bench.rounds) {
    assert.equal(round.frames, 2);
    assert.ok(round.seconds > 0 && Number.isFinite(round.fps));
    assert.ok(Math.abs(round.fps - 2 / round.seconds) <= 1e-9 * round.fps);
    assert.ok(Math.abs(round.mtexelsPerSecond - (round.fps * texelsPerFrame) / 1e6) <= 1e-9 * round.mtexelsPerSecond);
  }
  const sortedFps = bench.rounds.map((r) => r.fps).sort((a, b) => a - b);
  assert.equal(bench.median.fps, sortedFps[1]);
  const shownJson = JSON.parse(await browser.page.textContent('#json'));
  assert.deepEqual(shownJson, bench);
  assert.match(await browser.page.textContent('#report'), /median: [0-9.]+ fps, [0-9.]+ Mtexel\/s/);
});

test(`${renderer}: a bad option is reported as a failed run`, async () => {
  const bench = await runPage('frames=0');
  assert.equal(bench.state, 'failed');
  assert.match(bench.error, /frames must be a positive whole number/);
  assert.match(await browser.page.textContent('#report'), /failed: frames must be/);
});
