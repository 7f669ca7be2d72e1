'use strict';
// The page's meter (bench.html) from the command line: the program in fill-rate mode and the
// minimal WebGL fill page, round by round in turns, in headless Chromium on one software renderer.
// Prints the page's report and writes its JSON (window.corvelleMeter) to the results file.
//   node bench/web_meter.js <page folder> <llvmpipe|swiftshader> <results.json> [query]
// query: bench.html's options, e.g. "timeLimit=60&precision=2&width=800&height=600" (rounds=N for a
// fixed count). The page waits for its Start button, which is clicked here as a user clicks it.
const fs = require('node:fs');
const path = require('node:path');
const harness = require(path.join(__dirname, '..', 'tests', 'web', 'harness'));

async function main([folder, renderer, resultsFile, query = '']) {
  if (!folder || !renderer || !resultsFile) {
    console.error('usage: node bench/web_meter.js <page folder> <llvmpipe|swiftshader> <results.json> [query]');
    process.exit(2);
  }
  const server = await harness.startServer(folder);
  const browser = await harness.launch(renderer, { viewport: { width: 1700, height: 700 } });
  try {
    const { page } = browser;
    await page.goto(`${server.url}bench.html?${query}`);
    await page.waitForFunction(() => window.corvelleMeter && window.corvelleMeter.state !== 'loading', null,
                               { timeout: 0, polling: 200 });
    if (await page.evaluate(() => window.corvelleMeter.state === 'ready')) await page.click('#start');
    await page.waitForFunction(() => ['done', 'failed'].includes(window.corvelleMeter.state), null,
                               { timeout: 0, polling: 200 });
    const meter = await page.evaluate(() => window.corvelleMeter);
    console.log(await page.textContent('#report'));
    fs.writeFileSync(resultsFile, JSON.stringify(meter, null, 2) + '\n');
    if (meter.state !== 'done') process.exitCode = 1;
  } finally {
    await browser.close();
    await server.close();
  }
}

main(process.argv.slice(2)).catch((error) => {
  console.error(`web_meter: ${error.message}`);
  process.exit(1);
});
