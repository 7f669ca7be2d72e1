'use strict';
// The program's page (index.html): the files the user gives before start, the start itself, what
// the page says while the program loads and after it ends, and what it cannot do (opened from
// file://, no WebGL, no pointer lock), in the program's language (page_words.js). It keeps its
// files for offline starts through service-worker.js. Options: ?start starts at once;
// ?without=init.txt,wood.bmp starts without those shipped files of data/, as if deleted there.
(function () {
  const page = window.corvellePage;
  const allWords = window.corvelleWords;
  const element = (id) => document.getElementById(id);
  const setup = element('setup');
  const canvas = element('canvas');
  const startButton = element('start');
  const languageChoice = element('language');
  const touchScreen = navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
  const fromFile = location.protocol === 'file:';

  // The set-up's language: the browser's first that the program has, else English.
  const browserLanguages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en'];
  languageChoice.value = browserLanguages.some((tag) => /^(sk|cs)\b/i.test(tag)) ? 'sk' : 'en';
  const language = () => page.language || languageChoice.value;
  const words = () => allWords[language()] || allWords.en;

  // What the page cannot do, found before the program is asked to start.
  const webglMissing = !fromFile && !webglAvailable();
  let status = { key: '', detail: '' }; // words key, and what goes into it
  let newBuild = false;
  // The pointer lock, as the page sees it (the program's layer keeps its own count).
  let lockHeld = false;
  let lockLost = false;

  function webglAvailable() {
    const probe = document.createElement('canvas');
    const gl = probe.getContext('webgl') || probe.getContext('experimental-webgl');
    if (!gl) return false;
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return true;
  }

  function setStatus(key, detail = '') {
    status = { key, detail };
    render();
  }

  // Mouse look wanted by the running program and not to be had: no pointer lock (a touch screen
  // looks around with its drags).
  const lookOff = () => page.state === 'running' && !touchScreen && page.lookWanted && !lockHeld;
  // The one sentence the page shows under the picture, the first whose case holds: why it cannot
  // start, that a new build waits for a reload, or why mouse look is off.
  const Notices = [
    { words: 'fromFile', when: () => fromFile },
    { words: 'noWebgl', when: () => webglMissing },
    { words: 'newBuild', when: () => newBuild },
    { words: 'lookRefused', when: () => lookOff() && page.lockRefused },
    { words: 'lookLost', when: () => lookOff() && lockLost },
    { words: 'lookNotYet', when: lookOff },
  ];

  function notice() {
    const found = Notices.find((entry) => entry.when());
    return found ? words()[found.words] : '';
  }

  function render() {
    const w = words();
    document.documentElement.lang = language();
    element('intro').textContent = w.intro;
    element('touch-intro').textContent = w.touchIntro;
    element('touch-intro').hidden = !touchScreen;
    element('own-files').textContent = w.ownFiles;
    element('language-label').textContent = w.language + ' ';
    startButton.textContent = w.start;
    startButton.disabled = fromFile || webglMissing || page.state !== 'set-up';
    const said = status.key ? w[status.key] : '';
    element('status').textContent = typeof said === 'function' ? said(status.detail) : said;
    const sentence = notice();
    element('notice').textContent = sentence;
    element('notice').hidden = !sentence;
  }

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
    const list = element('given');
    list.replaceChildren(...[...page.given].map(([name, bytes]) => {
      const item = document.createElement('li');
      item.textContent = `${name} (${bytes.length} bytes)`;
      return item;
    }));
    if (refused.length) setStatus('refusedNames', refused.join(', '));
  }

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
  element('files').addEventListener('change', (event) => take(event.target.files));
  languageChoice.addEventListener('change', render);

  let lastState = page.state;
  page.listen(() => {
    if (page.state !== lastState) {
      lastState = page.state;
      switch (page.state) {
        case 'loading':
          setup.hidden = true;
          setStatus('loading');
          break;
        case 'running':
          document.body.classList.add('running');
          setStatus('');
          break;
        case 'ended':
          document.body.classList.remove('running');
          canvas.hidden = true;
          setStatus('ended');
          break;
        case 'failed':
          document.body.classList.remove('running');
          // Without the program the set-up stays as it was; a program that stopped is gone.
          setup.hidden = page.loaded;
          canvas.hidden = true;
          setStatus('failed', page.error);
          break;
      }
    }
    render();
  });

  // Mouse look needs the pointer lock, which the browser gives only to an input: the click on
  // Start asks for it (the canvas is shown for it at once), as does every key and click after.
  // A change that leaves the lock not held is a lock lost, whether or not the page saw it held:
  // the browser may deliver the change to held and the one back together, once both are done (a
  // refusal is pointerlockerror, never a change).
  document.addEventListener('pointerlockchange', () => {
    const held = document.pointerLockElement === canvas;
    if (held) page.lockRefused = false;
    else lockLost = true;
    lockHeld = held;
    render();
  });
  document.addEventListener('pointerlockerror', () => {
    page.lockRefused = true;
    render();
  });

  function start(event) {
    if (startButton.disabled) return;
    startButton.disabled = true;
    canvas.hidden = false;
    if (event && event.pointerType !== 'touch' && !touchScreen) {
      try {
        const request = canvas.requestPointerLock();
        if (request && typeof request.catch === 'function') request.catch(() => {});
      } catch (error) {
        // refused: pointerlockerror says so
      }
    }
    page.start();
  }
  startButton.addEventListener('click', start);

  // Offline starts: the service worker keeps the page's files once they have been loaded. A new
  // build's worker takes over the page at once; a page still in its set-up, with nothing given,
  // loads the new build, any other is told.
  if ('serviceWorker' in navigator && !fromFile) {
    const hadWorker = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!hadWorker) return;
      if (page.state === 'set-up' && page.given.size === 0) {
        location.reload();
        return;
      }
      newBuild = true;
      render();
    });
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }

  if (touchScreen) {
    document.body.classList.add('touch');
    window.corvelleTouch.attach({ canvas, strip: element('strip'), words });
  }
  render();
  const options = new URLSearchParams(location.search);
  for (const name of (options.get('without') || '').split(',')) if (dataName(name)) page.removed.add(name);
  if (options.has('start')) start();
})();
