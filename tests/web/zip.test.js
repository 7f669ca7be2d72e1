'use strict';
// The page's zip (argument: the renderer): cpack makes corvelle-<version>-web.zip of the web
// build, one folder that a plain static server serves as it is, and the program starts from it.
// Environment: CORVELLE_BUILD (the web build folder), CORVELLE_CPACK, CORVELLE_VERSION.
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, after } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');

const renderer = harness.rendererFromCommandLine();
const { CORVELLE_BUILD: build, CORVELLE_CPACK: cpack = 'cpack', CORVELLE_VERSION: version } = process.env;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'corvelle-zip-'));
after(() => fs.rmSync(work, { recursive: true, force: true }));

test(`${renderer}: the zip is one folder that a static server serves, and the program starts from it`,
     { skip: build && version ? false : 'CORVELLE_BUILD and CORVELLE_VERSION not given' }, async () => {
  execFileSync(cpack, ['-G', 'ZIP', '-B', work], { cwd: build, stdio: 'pipe' });
  const zip = path.join(work, `corvelle-${version}-web.zip`);
  assert.ok(fs.existsSync(zip), `${zip} was not made`);
  execFileSync('python3', ['-m', 'zipfile', '-e', zip, path.join(work, 'unpacked')]);
  const folder = path.join(work, 'unpacked', `corvelle-${version}-web`);
  assert.deepEqual(fs.readdirSync(path.join(work, 'unpacked')), [`corvelle-${version}-web`]);
  assert.deepEqual(fs.readdirSync(folder).sort(), [
    'LICENSE.txt', 'README.md', 'bench.html', 'bench.js', 'controls.json', 'corvelle.data', 'corvelle.js',
    'corvelle.wasm', 'fill.html', 'fill.js', 'fill_layers.js', 'font-licence.txt', 'icons', 'index.html',
    'manifest.webmanifest', 'page.css', 'page.js', 'page_words.js', 'program.js', 'service-worker.js', 'touch.js',
  ]);
  assert.deepEqual(fs.readdirSync(path.join(folder, 'icons')).sort(),
                   ['corvelle-192.png', 'corvelle-32.png', 'corvelle-512.png']);
  const server = await harness.startServer(folder);
  const browser = await harness.launch(renderer);
  try {
    const { page, dialogs } = await program.startProgram(browser, server);
    await program.reaches(page, 'running');
    await program.frames(page, 3);
    assert.deepEqual(dialogs, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
