'use strict';
// The harness's own failures: no browser, a browser that is not one, an unknown renderer, and a
// page whose WebGL is not the renderer asked for — each a clear error, never a test that passes
// on the wrong thing.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const harness = require('./harness');

test('the browser is found through CORVELLE_CHROMIUM or the PATH, and its absence said', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'corvelle-harness-'));
  try {
    const fake = path.join(folder, 'chromium');
    fs.writeFileSync(fake, '#!/bin/sh\n', { mode: 0o755 });
    const notExecutable = path.join(folder, 'browser.txt');
    fs.writeFileSync(notExecutable, '', { mode: 0o644 });
    const cases = [
      [{ PATH: folder }, fake],
      [{ PATH: folder, CORVELLE_CHROMIUM: fake }, fake],
      [{ PATH: '' }, /No Chromium found: install Debian's chromium .* or set CORVELLE_CHROMIUM/],
      [{ PATH: folder, CORVELLE_CHROMIUM: notExecutable }, /CORVELLE_CHROMIUM=.*browser\.txt is not an executable file/],
      [{ PATH: folder, CORVELLE_CHROMIUM: path.join(folder, 'missing') }, /is not an executable file/],
    ];
    for (const [env, expected] of cases) {
      if (typeof expected === 'string') assert.equal(harness.findChromium(env), expected);
      else assert.throws(() => harness.findChromium(env), expected);
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('an unknown renderer is refused before any browser starts', async () => {
  await assert.rejects(harness.launch('vulkan'), /unknown renderer "vulkan" \(llvmpipe, swiftshader\)/);
});

test('a page whose WebGL is another renderer than the one asked for is an error', async () => {
  const browser = await harness.launch('swiftshader');
  try {
    await assert.rejects(harness.requireRenderer(browser.page, 'llvmpipe'),
                         /Chromium's WebGL renderer is ".*SwiftShader.*", not llvmpipe/);
  } finally {
    await browser.close();
  }
});
