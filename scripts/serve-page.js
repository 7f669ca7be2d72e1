'use strict';
// Serves a folder of the page (build-web/page, or the unpacked web zip) on the loopback only, with
// the types a browser needs for the program's wasm, until interrupted.
//   node scripts/serve-page.js <folder> [port]
const path = require('node:path');
const { startServer } = require(path.join(__dirname, '..', 'tests', 'web', 'harness'));

async function main([folder, portText = '8080']) {
  const port = Number(portText);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node scripts/serve-page.js <folder> [port]');
    process.exit(2);
  }
  const server = await startServer(folder, port);
  console.log(`Corvelle's page: ${server.url} (the meter: ${server.url}bench.html); Ctrl+C ends the server`);
  // Open keep-alive connections would hold a closing server; nothing is left to finish.
  const stop = () => process.exit(0);
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}

main(process.argv.slice(2)).catch((error) => {
  console.error(`serve-page: ${error.message}`);
  process.exit(1);
});
