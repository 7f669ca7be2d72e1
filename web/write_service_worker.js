'use strict';
// Writes the page's service worker into its folder: service-worker.in.js with the build's cache
// name, corvelle-<version>-<hash> (the first 16 hex digits of SHA-256 over each file's name and
// bytes), and the names of the files it keeps. Run by the web build once the page's files are in
// place, and by the tests that make a new build of a served copy.
//   node write_service_worker.js <page folder> <version> <file>...
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

function writeServiceWorker(folder, version, files, template = path.join(__dirname, 'service-worker.in.js')) {
  const hash = crypto.createHash('sha256');
  for (const name of files) {
    if (/\s/.test(name)) throw new Error(`a page file's name with a blank: "${name}"`);
    hash.update(`${name}\n`);
    hash.update(fs.readFileSync(path.join(folder, name)));
  }
  const cache = `corvelle-${version}-${hash.digest('hex').slice(0, 16)}`;
  const worker = fs.readFileSync(template, 'utf8')
    .replace('@CORVELLE_CACHE@', cache)
    .replace('@CORVELLE_FILES@', files.join(' '));
  fs.writeFileSync(path.join(folder, 'service-worker.js'), worker);
  return cache;
}

module.exports = { writeServiceWorker };

if (require.main === module) {
  const [folder, version, ...files] = process.argv.slice(2);
  if (!folder || !version || files.length === 0) {
    console.error('usage: node write_service_worker.js <page folder> <version> <file>...');
    process.exit(2);
  }
  try {
    writeServiceWorker(folder, version, files);
  } catch (error) {
    console.error(`write_service_worker: ${error.message}`);
    process.exit(1);
  }
}
