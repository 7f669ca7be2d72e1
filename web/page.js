'use strict';
// The page around the program: files the user gives before start, and the start itself, which
// loads the program (corvelle.js, emscripten's output), which finds them in corvellePage.given.
(function () {
  const ProgramScript = 'corvelle.js';
  const given = new Map(); // file name in data/ -> bytes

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
      given.set(name, new Uint8Array(await file.arrayBuffer()));
    }
    const list = document.getElementById('given');
    list.replaceChildren(...[...given].map(([name, bytes]) => {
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

  // emscripten's module object. The user's files stay in corvellePage.given: the program's layer
  // writes them over data/ once the preloaded files are in place (emscripten writes those
  // asynchronously, after the preRun callbacks).
  function programModule() {
    return {
      canvas: document.getElementById('canvas'),
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    };
  }

  function start() {
    document.getElementById('start').disabled = true;
    window.Module = programModule();
    const script = document.createElement('script');
    script.src = ProgramScript;
    script.onload = () => {
      setup.hidden = true;
      document.getElementById('canvas').hidden = false;
    };
    script.onerror = () => status('The program is not part of this page yet (no corvelle.js beside it).');
    document.body.appendChild(script);
  }
  document.getElementById('start').addEventListener('click', start);

  // What tests and the program's own layer read.
  window.corvellePage = { given, start };
})();
