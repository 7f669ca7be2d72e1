'use strict';
// The program in a page: window.corvellePage, through which the page and the program's
// window-system layer (platform/web/web_page.cpp, platform/files/files_web.cpp) talk, and start(), which
// loads the program (corvelle.js, emscripten's output) with the page's canvas (id "canvas").
//
// The layer reads `given` once at start and calls frameShown() after every presented frame,
// fileOffered() for each download and programEnded() when main returns; programIdle() around its
// wait while the page is hidden, programLanguage() with the language of its texts,
// mouseLookWanted() as it hides and shows its cursor and pointerRefused() when the browser refuses
// the pointer lock. The rest is for the page,
// its tests and the meter (bench.html): the frame count, and holding the program between frames
// (pause, resume, runFrames, pauseAfterOffer), which the program sees as a long frame.
(function () {
  const ProgramScript = 'corvelle.js';
  const listeners = new Set();
  const frameWaiters = [];
  let holdWanted = false;
  let framesToRun = 0;
  let offeredThisFrame = false;
  let release = null;
  let onHeld = [];
  let finishOnHold = false;

  const page = {
    given: new Map(), // file name in data/ -> bytes: the user's own files, written over data/ at start
    removed: new Set(), // shipped files of data/ to start without, as if deleted (init.txt: the start-up question)
    state: 'set-up', // then 'loading', 'running', 'ended' or 'failed'
    loaded: false, // the program's script is in the page
    error: '',
    frames: 0, // frames the program has presented
    firstFrameAt: null, // performance.now() at the first
    lastFrameAt: null,
    offered: [], // { name, size } of each file offered as a download, in order
    held: false, // the program waits between two frames
    pauseAfterOffer: false, // hold after each frame that offered a file (tests)
    idle: false, // the program waits for the hidden page to be shown again
    language: null, // 'en' or 'sk': the program's texts, once it has said (its settings, then Ctrl+L)
    lookWanted: false, // the program has hidden its cursor: it wants mouse look
    lockRefused: false, // the browser refused the pointer lock since the page last held it

    // Called with the page object whenever the state, the frames or the downloads change.
    listen(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },

    // Loads the program. options.script: another name than corvelle.js.
    start(options = {}) {
      if (page.state !== 'set-up') return;
      setState('loading');
      window.Module = {
        canvas: document.getElementById('canvas'),
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
        onAbort: (what) => fail(`the program stopped: ${what}`),
      };
      const script = document.createElement('script');
      script.src = options.script || ProgramScript;
      script.onload = () => {
        page.loaded = true;
        if (page.state === 'loading') setState('running');
      };
      script.onerror = () => fail(`the program is not part of this page (no ${script.src.split('/').pop()} beside it)`);
      document.body.appendChild(script);
    },

    // Resolves once the program has presented `count` frames since it started.
    waitForFrames(count) {
      if (page.frames >= count) return Promise.resolve(page.frames);
      return new Promise((resolve) => frameWaiters.push({ count, resolve }));
    },

    // Holds the program after its next frame; resolves once it waits. options.finish: that frame
    // is also drawn to its end (read back) before the promise resolves.
    pause(options = {}) {
      if (page.held) return Promise.resolve();
      holdWanted = true;
      finishOnHold = Boolean(options.finish);
      return new Promise((resolve) => onHeld.push(resolve));
    },

    resume() {
      if (!page.held) return;
      page.held = false;
      const go = release;
      release = null;
      go();
    },

    // From a hold: lets the program draw `frames` frames and holds it again; resolves with the
    // seconds from the release to the end of the last. options.finish: the last frame is also
    // drawn to its end (read back), as the fill page finishes each of its frames.
    runFrames(frames, options = {}) {
      return new Promise((resolve) => {
        framesToRun = frames;
        finishOnHold = Boolean(options.finish);
        const start = performance.now();
        onHeld.push(() => resolve((page.lastFrameAt - start) / 1000));
        page.resume();
      });
    },

    // ---- called by the program's layer ----
    frameShown() {
      const now = performance.now();
      page.frames += 1;
      if (page.firstFrameAt === null) page.firstFrameAt = now;
      page.lastFrameAt = now;
      for (let i = frameWaiters.length - 1; i >= 0; --i) {
        if (page.frames >= frameWaiters[i].count) frameWaiters.splice(i, 1)[0].resolve(page.frames);
      }
      let holdNow = holdWanted || (page.pauseAfterOffer && offeredThisFrame);
      if (framesToRun > 0 && --framesToRun === 0) holdNow = true;
      offeredThisFrame = false;
      if (!holdNow) return undefined;
      holdWanted = false;
      if (finishOnHold) {
        finishOnHold = false;
        finishDrawing();
        page.lastFrameAt = performance.now();
      }
      page.held = true;
      const hold = new Promise((resolve) => { release = resolve; });
      const waiting = onHeld;
      onHeld = [];
      waiting.forEach((resolve) => resolve());
      tell();
      return hold;
    },

    fileOffered(name, size) {
      page.offered.push({ name, size });
      offeredThisFrame = true;
      tell();
    },

    programEnded() {
      setState('ended');
    },

    programIdle(idle) {
      page.idle = idle;
      tell();
    },

    programLanguage(language) {
      page.language = language;
      tell();
    },

    mouseLookWanted(wanted) {
      page.lookWanted = wanted;
      tell();
    },

    pointerRefused() {
      page.lockRefused = true;
      tell();
    },
  };

  // A pixel read back waits until the GPU has drawn everything before it.
  function finishDrawing() {
    const gl = window.Module && window.Module.ctx;
    if (gl && typeof gl.readPixels === 'function') gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
  }

  function tell() {
    for (const listener of listeners) listener(page);
  }

  function setState(state) {
    page.state = state;
    tell();
  }

  function fail(message) {
    page.error = message;
    setState('failed');
  }

  window.corvellePage = page;
})();
