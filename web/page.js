'use strict';
// The program's page (index.html): the files the user gives before start, the start itself, and
// what the page says while the program loads and after it ends. Options: ?start starts at once;
// ?without=init.txt,wood.bmp starts without those shipped files of data/, as if deleted there.
(function () {
  const page = window.corvellePage;
  const status = (text) => { document.getElementById('status').textContent = text; };

  // A name in data/: one plain file name, as the user's file had it.
  function dataName(name) {
    return name && !/[\\/]/.test(name) && name !== '.' && name !== '..' ? name : null;
  }

  async function take(files) {
    const refused = [];
    for (const file of files) {
      const name = dataName(file.name);
      if (!name) {
        refused.push(file.name);
        continue;
      }
      page.given.set(name, new Uint8Array(await file.arrayBuffer()));
    }
    const list = document.getElementById('given');
    list.replaceChildren(...[...page.given].map(([name, bytes]) => {
      const item = document.createElement('li');
      item.textContent = `${name} (${bytes.length} bytes)`;
      return item;
    }));
    if (refused.length) status(`Not a file name for data/: ${refused.join(', ')}`);
  }

  const setup = document.getElementById('setup');
  setup.addEventListener('dragover', (event) => {
    event.preventDefault();
    setup.classList.add('dragging');
  });
  setup.addEventListener('dragleave', () => setup.classList.remove('dragging'));
  setup.addEventListener('drop', (event) => {
    event.preventDefault();
    setup.classList.remove('dragging');
    take(event.dataTransfer.files);
  });
  document.getElementById('files').addEventListener('change', (event) => take(event.target.files));

  const canvas = document.getElementById('canvas');
  page.listen(() => {
    switch (page.state) {
      case 'loading':
        status('Loading Corvelle\u2026');
        setup.hidden = true;
        break;
      case 'running':
        status('');
        break;
      case 'ended':
        status('Corvelle has ended. Reload the page to start it again.');
        canvas.hidden = true;
        break;
      case 'failed':
        status(`Corvelle could not run: ${page.error}.`);
        // Without the program the set-up stays as it was; a program that stopped is gone.
        setup.hidden = page.loaded;
        canvas.hidden = true;
        break;
    }
  });

  function start() {
    document.getElementById('start').disabled = true;
    page.start();
  }
  document.getElementById('start').addEventListener('click', start);
  const options = new URLSearchParams(location.search);
  for (const name of (options.get('without') || '').split(',')) if (dataName(name)) page.removed.add(name);
  if (options.has('start')) start();
})();
