'use strict';
// The page installed and offline (argument: the renderer): its service worker keeps the page's
// files after one load, so that with the network gone (and the server's folder gone too) the page
// starts again and draws; a new build served in its place takes over at the next load, and the
// old build's files are dropped. The meter and the fill page stay the network's.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const harness = require('./harness');
const program = require('./program_page');
const { writeServiceWorker } = require('../../web/write_service_worker');

const renderer = harness.rendererFromCommandLine();
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'corvelle-offline-'));
const served = path.join(work, 'page');
const away = path.join(work, 'gone');

let server;
let browser;
before(async () => {
  fs.cpSync(program.requirePage(), served, { recursive: true });
  server = await harness.startServer(served);
  browser = await harness.launch(renderer);
});
after(async () => {
  try {
    if (browser) await browser.close();
  } finally {
    if (server) await server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
});

const workerFile = () => fs.readFileSync(path.join(served, 'service-worker.js'), 'utf8');
const cacheName = () => workerFile().match(/const Cache = '([^']+)'/)[1];
const keptFiles = () => workerFile().match(/const Files = '([^']+)'/)[1].split(' ');
const caches = (page) => page.evaluate(() => window.caches.keys());

// The page's title once a load has settled; a page reloading itself meanwhile is waited for.
async function titleOnceItIs(page, title, timeout = 240000) {
  const end = Date.now() + timeout;
  for (;;) {
    const seen = await page.title().catch(() => '');
    if (seen === title) return;
    if (Date.now() > end) throw new Error(`the page's title is "${seen}", not "${title}"`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

test(`${renderer}: loaded once, the page starts and draws with the network and its server's files gone; a new build replaces it`, async () => {
  const page = await browser.context.newPage();
  await page.goto(server.url);
  // Installed: the worker has kept every file of the build and controls the page.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 240000 });
  assert.deepEqual(await caches(page), [cacheName()]);
  const kept = await page.evaluate(async (name) => (await (await window.caches.open(name)).keys())
    .map((request) => new URL(request.url).pathname.slice(1)), cacheName());
  assert.deepEqual(kept.sort(), [...keptFiles()].sort());
  assert.ok(kept.includes('corvelle.wasm') && kept.includes('corvelle.data') && kept.includes('controls.json'));

  await browser.context.setOffline(true);
  fs.renameSync(served, away);
  try {
    const { page: offline, dialogs } = await program.startProgram(browser, server, {
      given: { 'init.txt': 'width=320\nheight=240\nfullscreen=n\n' },
    });
    await program.reaches(offline, 'running');
    await program.frames(offline, 3);
    assert.deepEqual(dialogs, []);
    // The meter is not kept: offline, it is not there.
    const meter = await offline.goto(`${server.url}bench.html`).catch((error) => error);
    assert.ok(meter instanceof Error || !meter.ok(), 'bench.html came from the cache');
    await offline.close();
  } finally {
    fs.renameSync(away, served);
    await browser.context.setOffline(false);
  }

  // A new build in the server's folder: another page, another worker.
  const html = fs.readFileSync(path.join(served, 'index.html'), 'utf8');
  fs.writeFileSync(path.join(served, 'index.html'), html.replace('<title>Corvelle</title>', '<title>Corvelle, rebuilt</title>'));
  const oldCache = cacheName();
  writeServiceWorker(served, 'rebuilt', keptFiles());
  assert.notEqual(cacheName(), oldCache);
  await page.reload();
  await titleOnceItIs(page, 'Corvelle, rebuilt');
  await page.waitForFunction((name) => window.caches.keys().then((names) => names.join() === name), cacheName(),
                             { timeout: 240000 });
  await page.close();
});
