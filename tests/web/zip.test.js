'use strict';
// The page's zip (argument: the renderer): cpack makes corvelle-<version>-web.zip of the web
// build, one folder that a plain static server serves as it is, with the README's links and the
// third-party notices in it, and the program starts from it. The zip is made as `cpack -G ZIP`
// makes it, but without building: the other page tests load the build's program meanwhile
// (cmake/staged_package.cmake).
// Environment: CORVELLE_BUILD (the web build folder), CORVELLE_CMAKE, CORVELLE_VERSION.
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, after } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');

const renderer = harness.rendererFromCommandLine();
const { CORVELLE_BUILD: build, CORVELLE_CMAKE: cmake = 'cmake', CORVELLE_VERSION: version } = process.env;
const StagedPackage = path.join(__dirname, '..', '..', 'cmake', 'staged_package.cmake');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'corvelle-zip-'));
after(() => fs.rmSync(work, { recursive: true, force: true }));

test(`${renderer}: the zip is one folder that a static server serves, and the program starts from it`,
     { skip: build && version ? false : 'CORVELLE_BUILD and CORVELLE_VERSION not given' }, async () => {
  execFileSync(cmake, [`-DBUILD=${path.resolve(build)}`, '-DGENERATOR=ZIP', `-DOUTPUT=${work}`, '-P', StagedPackage],
               { stdio: 'pipe' });
  const zip = path.join(work, `corvelle-${version}-web.zip`);
  assert.ok(fs.existsSync(zip), `${zip} was not made`);
  execFileSync('python3', ['-m', 'zipfile', '-e', zip, path.join(work, 'unpacked')]);
  const folder = path.join(work, 'unpacked', `corvelle-${version}-web`);
  assert.deepEqual(fs.readdirSync(path.join(work, 'unpacked')), [`corvelle-${version}-web`]);
  assert.deepEqual(fs.readdirSync(folder).sort(), [
    'LICENSE.txt', 'README.md', 'THIRD-PARTY-NOTICES.txt', 'bench.html', 'bench.js', 'bench_results.js',
    'controls.json', 'corvelle.data', 'corvelle.js', 'corvelle.wasm', 'docs', 'fill.html', 'fill.js', 'fill_layers.js',
    'font-licence.txt', 'icons', 'index.html', 'manifest.webmanifest', 'meter_stats.js', 'page.css', 'page.js',
    'page_words.js', 'program.js', 'service-worker.js', 'touch.js',
  ]);
  assert.deepEqual(fs.readdirSync(path.join(folder, 'icons')).sort(),
                   ['corvelle-192.png', 'corvelle-32.png', 'corvelle-512.png']);
  // Where a reader opens them: every relative link of the README leads to what the zip holds, and
  // the notices are those of what emscripten linked into the program (the Python checkers the
  // other packages' tests use; each prints what it finds and exits with 1).
  for (const [checker, ...args] of [['readme_links.py', path.join(folder, 'README.md')],
                                    ['package_notices.py', 'web', path.join(folder, 'THIRD-PARTY-NOTICES.txt')]]) {
    const script = path.join(__dirname, '..', 'e2e', checker);
    const result = spawnSync('python3', [script, ...args], { encoding: 'utf8' });
    assert.equal(result.status, 0, `${checker}: ${result.stdout}${result.stderr}`);
  }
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
