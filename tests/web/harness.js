'use strict';
// Corvelle's pages in headless Chromium: a static server on the loopback, Debian's chromium driven
// through playwright-core (trusted input, dialogs, downloads), in one of two software renderers.

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { inflateSync } = require('node:zlib');
const { spawn } = require('node:child_process');

function loadPlaywright() {
  try {
    return require('playwright-core');
  } catch (error) {
    throw new Error(`playwright-core is not installed in ${__dirname} (run "npm ci" there): ${error.message}`);
  }
}

// --ignore-gpu-blocklist: Chromium lists Mesa's llvmpipe as a blocked GPU and would give the page
// no WebGL through it.
const RENDERERS = {
  llvmpipe: { args: ['--use-gl=angle', '--use-angle=gl-egl', '--ignore-gpu-blocklist'], expect: /llvmpipe/i },
  swiftshader: { args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'], expect: /swiftshader/i },
};

const COMMON_ARGS = [
  '--headless=new',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--no-default-browser-check',
  '--hide-scrollbars',
  '--mute-audio',
  '--force-device-scale-factor=1',
];

const CONTENT_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
};

// The browser: CORVELLE_CHROMIUM if set, else chromium or chromium-browser on the PATH.
function findChromium(env = process.env) {
  if (env.CORVELLE_CHROMIUM) {
    if (!isExecutable(env.CORVELLE_CHROMIUM)) {
      throw new Error(`CORVELLE_CHROMIUM=${env.CORVELLE_CHROMIUM} is not an executable file`);
    }
    return env.CORVELLE_CHROMIUM;
  }
  for (const dir of (env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (dir && isExecutable(candidate)) return candidate;
    }
  }
  throw new Error('No Chromium found: install Debian\'s chromium (scripts/install-deps.sh) ' +
                  'or set CORVELLE_CHROMIUM to the browser\'s executable');
}

function isExecutable(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

// Serves the files under root on 127.0.0.1 at the given port (0: one the system picks); nothing
// outside root. `headers` go with every answer (a page's permissions policy, say).
async function startServer(root, askedPort = 0, headers = {}) {
  const base = fs.realpathSync(root);
  const server = http.createServer((request, response) => {
    const answer = (status, type, body) => {
      response.writeHead(status, { ...headers, 'Content-Type': type, 'Cache-Control': 'no-store' });
      response.end(body);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return answer(405, 'text/plain', 'method not allowed');
    let relative;
    try {
      relative = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    } catch {
      return answer(400, 'text/plain', 'bad path');
    }
    if (relative.endsWith('/')) relative += 'index.html';
    const file = path.resolve(base, '.' + relative);
    let real;
    try {
      real = fs.realpathSync(file);
    } catch {
      return answer(404, 'text/plain', 'not found');
    }
    if (real !== base && !real.startsWith(base + path.sep)) return answer(404, 'text/plain', 'not found');
    fs.readFile(real, (error, bytes) => {
      if (error) return answer(404, 'text/plain', 'not found');
      const type = CONTENT_TYPES[path.extname(real).toLowerCase()] || 'application/octet-stream';
      answer(200, type, request.method === 'HEAD' ? undefined : bytes);
    });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(askedPort, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    // Chromium opens connections ahead of requests it may never make; server.close() alone would
    // wait for those until node's header time-out (about two minutes). A test closes its server
    // once it is done with it, so no answer is owed on any connection.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// Chromium in the named renderer, in a fresh profile folder that close() removes. The page's
// WebGL renderer is checked, so that a test never passes on the wrong one.
// options: viewport; hasTouch and isMobile (a phone's context); withoutWebgl: the browser gives
// no WebGL at all (no GPU and no software rasterizer), and no renderer is checked.
async function launch(rendererName, { viewport = { width: 1024, height: 768 }, hasTouch = false, isMobile = false,
                                      withoutWebgl = false } = {}) {
  const renderer = RENDERERS[rendererName];
  if (!renderer) throw new Error(`unknown renderer "${rendererName}" (${Object.keys(RENDERERS).join(', ')})`);
  const { chromium } = loadPlaywright();
  const executablePath = findChromium();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'corvelle-chromium-'));
  const args = [...COMMON_ARGS, ...(withoutWebgl ? WITHOUT_WEBGL_ARGS : renderer.args)];
  // Chromium's sandbox refuses to start as root.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath,
      headless: false, // --headless=new above, as given
      args,
      viewport,
      hasTouch,
      isMobile,
      acceptDownloads: true,
    });
  } catch (error) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw new Error(`Chromium (${executablePath}) did not start: ${error.message}`);
  }
  const page = context.pages()[0] || (await context.newPage());
  const browser = {
    renderer: rendererName,
    context,
    page,
    async close() {
      await context.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
  try {
    if (!withoutWebgl) await requireRenderer(page, rendererName);
  } catch (error) {
    await browser.close();
    throw error;
  }
  return browser;
}

const WITHOUT_WEBGL_ARGS = ['--disable-gpu', '--disable-software-rasterizer'];

// Chromium in the named renderer as a user runs it, attached to without the driver's defaults:
// playwright emulates the focus of every page it opens, which keeps a page visible whatever
// happens to its window. Here minimizing the window or opening another tab hides the page, as a
// user's do. { context, page, session (CDP, of the page), minimize(), restore(), close() }.
async function launchAttached(rendererName) {
  const renderer = RENDERERS[rendererName];
  if (!renderer) throw new Error(`unknown renderer "${rendererName}" (${Object.keys(RENDERERS).join(', ')})`);
  const { chromium } = loadPlaywright();
  const executablePath = findChromium();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'corvelle-chromium-'));
  const args = [...COMMON_ARGS, ...renderer.args, '--remote-debugging-port=0', `--user-data-dir=${profile}`,
                '--window-size=1024,768'];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  // The browser leads a process group of its own, its helpers (renderers, GPU, zygotes) in it: once
  // the browser has ended, what is left of the group is ended too, so that no helper still writes
  // into the profile while it is removed, nor holds the pipe of its standard error open.
  const child = spawn(executablePath, [...args, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const endGroup = () => {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {
      // the group has ended already
    }
  };
  process.once('exit', endGroup);
  const removeProfile = () => fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  let connected;
  try {
    const endpoint = await new Promise((resolve, reject) => {
      let said = '';
      child.stderr.on('data', (chunk) => {
        said += chunk;
        const found = said.match(/DevTools listening on (ws:\/\/\S+)/);
        if (found) resolve(found[1]);
      });
      child.once('exit', (code) => reject(new Error(`Chromium (${executablePath}) ended with ${code}: ${said.slice(-400)}`)));
      child.once('error', reject);
    });
    connected = await chromium.connectOverCDP(endpoint, { noDefaults: true });
  } catch (error) {
    endGroup();
    await exited;
    removeProfile();
    throw error;
  }
  const context = connected.contexts()[0];
  const page = context.pages()[0] || (await context.newPage());
  const session = await context.newCDPSession(page);
  const { windowId } = await session.send('Browser.getWindowForTarget');
  const windowState = (state) => session.send('Browser.setWindowBounds', { windowId, bounds: { windowState: state } });
  const browser = {
    renderer: rendererName,
    context,
    page,
    session,
    minimize: () => windowState('minimized'),
    restore: () => windowState('normal'),
    // Browser.close ends Chromium as closing its last window does; a browser that cannot be asked
    // any more is killed.
    async close() {
      const asked = await connected.newBrowserCDPSession()
        .then((browserSession) => browserSession.send('Browser.close'))
        .then(() => true, () => false);
      await connected.close().catch(() => {});
      if (!asked) endGroup();
      await exited;
      endGroup();
      process.removeListener('exit', endGroup);
      removeProfile();
    },
  };
  try {
    await requireRenderer(page, rendererName);
  } catch (error) {
    await browser.close();
    throw error;
  }
  return browser;
}

// Touches as a phone's screen gives them (CDP Input.dispatchTouchEvent, through the browser's
// input pipeline): each finger by a name of the test's own, at page coordinates in CSS pixels.
// down() and up() add and lift fingers, move() moves those named; the fingers not named stay.
function touchScreen(page) {
  const fingers = new Map();
  let nextId = 1;
  let session = null;
  const send = async (type) => {
    if (!session) session = await page.context().newCDPSession(page);
    const touchPoints = type === 'touchEnd' ? [] :
      [...fingers.values()].map(({ id, x, y }) => ({ id, x, y, radiusX: 4, radiusY: 4, force: 1 }));
    await session.send('Input.dispatchTouchEvent', { type, touchPoints });
  };
  return {
    async down(name, x, y) {
      fingers.set(name, { id: nextId++, x, y });
      await send('touchStart');
    },
    async move(moves, { steps = 4 } = {}) {
      const from = new Map([...fingers].map(([name, point]) => [name, { ...point }]));
      for (let step = 1; step <= steps; ++step) {
        for (const [name, to] of Object.entries(moves)) {
          const start = from.get(name);
          fingers.set(name, { ...start, x: start.x + ((to.x - start.x) * step) / steps, y: start.y + ((to.y - start.y) * step) / steps });
        }
        await send('touchMove');
      }
    },
    async up(name) {
      fingers.delete(name);
      await send(fingers.size ? 'touchMove' : 'touchEnd');
    },
    // Finger name -> its point, for a move() relative to where it is.
    where: (name) => ({ ...fingers.get(name) }),
  };
}

// The WebGL renderer string of a blank page, or a clear error when there is no WebGL or it is not
// the renderer asked for.
async function requireRenderer(page, rendererName) {
  await page.goto('about:blank');
  const found = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl');
    if (!gl) return null;
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  });
  if (!found) throw new Error(`Chromium gave no WebGL context with the ${rendererName} renderer`);
  if (!RENDERERS[rendererName].expect.test(found)) {
    throw new Error(`Chromium's WebGL renderer is "${found}", not ${rendererName}`);
  }
  return found;
}

// Keys, as the browser's key names ('F1', 'Space', 'KeyL', 'ArrowUp', 'Escape', 'a'...). Every
// event goes through the browser's input pipeline, so the page sees trusted events.
const keys = {
  // Down and up with nothing in between: shorter than any frame.
  tap: (page, key) => page.keyboard.down(key).then(() => page.keyboard.up(key)),
  // Held while the given promise-returning action runs (for instance, waiting for frames).
  async hold(page, key, whileHeld) {
    await page.keyboard.down(key);
    try {
      return await whileHeld();
    } finally {
      await page.keyboard.up(key);
    }
  },
  // A chord: every key down in order, then up in reverse ('Control', 'KeyL' for Ctrl+L).
  async chord(page, ...chordKeys) {
    for (const key of chordKeys) await page.keyboard.down(key);
    for (const key of [...chordKeys].reverse()) await page.keyboard.up(key);
  },
};

// Pointer: the element that holds the pointer lock, and relative movement in small steps (under
// the lock the page reads movementX/movementY).
// Headless Chromium refuses pointer lock (WrongDocumentError) until the page has had a click:
// focus(page, x, y) clicks where the page has nothing to act on, as a user clicks into a page.
// move(page, dx, dy) moves the mouse by that much from where it is, in small steps; under the lock
// the page reads the steps as movementX/movementY.
const mousePositions = new WeakMap();
const pointer = {
  async focus(page, x, y) {
    await page.mouse.click(x, y);
    mousePositions.set(page, { x, y });
  },
  lockedElementId: (page) => page.evaluate(() => (document.pointerLockElement ? document.pointerLockElement.id : null)),
  waitForLock: (page, locked = true) =>
    page.waitForFunction((want) => (document.pointerLockElement !== null) === want, locked),
  async move(page, dx, dy, { steps = 4 } = {}) {
    const from = mousePositions.get(page) || { x: 0, y: 0 };
    const to = { x: from.x + dx, y: from.y + dy };
    await page.mouse.move(to.x, to.y, { steps });
    mousePositions.set(page, to);
  },
};

const fullscreen = {
  elementId: (page) => page.evaluate(() => (document.fullscreenElement ? document.fullscreenElement.id : null)),
  waitFor: (page, on = true) => page.waitForFunction((want) => (document.fullscreenElement !== null) === want, on),
};

// Modal dialogs (alert, confirm, prompt): each is recorded as { type, message } and answered by
// answer(record) — true accepts (OK, Yes), false dismisses (Cancel, No). Alerts are accepted.
function recordDialogs(page, answer = () => true) {
  const seen = [];
  page.on('dialog', async (dialog) => {
    const record = { type: dialog.type(), message: dialog.message() };
    seen.push(record);
    const yes = record.type === 'alert' ? true : await answer(record);
    await (yes ? dialog.accept() : dialog.dismiss());
  });
  return seen;
}

// The next download that trigger() starts: its suggested name and its exact bytes.
async function download(page, trigger) {
  const [started] = await Promise.all([page.waitForEvent('download'), trigger()]);
  const file = await started.path();
  if (!file) throw new Error(`download ${started.suggestedFilename()} failed: ${await started.failure()}`);
  return { name: started.suggestedFilename(), bytes: fs.readFileSync(file) };
}

// Files given to the page as a user gives them: chosen in an <input type=file>, or dropped on an
// element. files: [{ name, bytes }].
const files = {
  choose: (page, inputSelector, list) =>
    page.setInputFiles(
      inputSelector,
      list.map((f) => ({ name: f.name, mimeType: 'application/octet-stream', buffer: Buffer.from(f.bytes) })),
    ),
  async drop(page, targetSelector, list) {
    const payload = list.map((f) => ({ name: f.name, bytes: Array.from(f.bytes) }));
    const transfer = await page.evaluateHandle((given) => {
      const data = new DataTransfer();
      for (const f of given) data.items.add(new File([new Uint8Array(f.bytes)], f.name));
      return data;
    }, payload);
    for (const type of ['dragenter', 'dragover', 'drop']) {
      await page.dispatchEvent(targetSelector, type, { dataTransfer: transfer });
    }
    await transfer.dispose();
  },
};

// What the page shows inside the element, as the browser composites it (a WebGL canvas included,
// whatever its preserveDrawingBuffer): { width, height, at(x, y) -> [r, g, b, a] }, x and y in
// CSS pixels from the element's top-left corner.
async function elementPixels(page, selector) {
  const png = await page.locator(selector).screenshot({ animations: 'disabled', caret: 'initial' });
  return decodePng(png);
}

// PNG as Chromium writes it: 8-bit RGB or RGBA, not interlaced.
function decodePng(bytes) {
  const signature = '89504e470d0a1a0a';
  if (bytes.subarray(0, 8).toString('hex') !== signature) throw new Error('not a PNG');
  let offset = 8;
  let header = null;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12] };
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  if (!header || header.depth !== 8 || header.interlace !== 0 || ![2, 6].includes(header.colour)) {
    throw new Error(`PNG layout not handled: ${JSON.stringify(header)}`);
  }
  const channels = header.colour === 6 ? 4 : 3;
  const stride = header.width * channels;
  const raw = inflateSync(Buffer.concat(data));
  const pixels = Buffer.alloc(stride * header.height);
  for (let y = 0; y < header.height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? out[i - channels] : 0;
      const up = above[i];
      const upLeft = i >= channels ? above[i - channels] : 0;
      out[i] = (line[i] + unfilter(filter, left, up, upLeft)) & 0xff;
    }
  }
  return {
    width: header.width,
    height: header.height,
    at(x, y) {
      const i = (y * header.width + x) * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2], channels === 4 ? pixels[i + 3] : 255];
    },
  };
}

function unfilter(filter, left, up, upLeft) {
  switch (filter) {
    case 0: return 0;
    case 1: return left;
    case 2: return up;
    case 3: return (left + up) >> 1;
    case 4: {
      const p = left + up - upLeft;
      const pa = Math.abs(p - left);
      const pb = Math.abs(p - up);
      const pc = Math.abs(p - upLeft);
      return pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
    }
    default: throw new Error(`PNG filter ${filter}`);
  }
}

// Resolves once the element's text matches `pattern`; a text that never does fails with the text.
async function expectText(locator, pattern, timeout = 240000) {
  const end = Date.now() + timeout;
  let text = '';
  for (;;) {
    text = (await locator.textContent().catch(() => '')) || '';
    if (pattern.test(text) && (await locator.isVisible())) return text;
    if (Date.now() > end) throw new Error(`the text never matched ${pattern}: "${text}"`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The renderer a test runs in: the first command-line argument, or CORVELLE_RENDERER.
function rendererFromCommandLine() {
  const name = process.argv[2] || process.env.CORVELLE_RENDERER;
  if (!RENDERERS[name]) throw new Error(`give the renderer: ${Object.keys(RENDERERS).join(' or ')}`);
  return name;
}

module.exports = {
  RENDERERS,
  findChromium,
  startServer,
  launch,
  launchAttached,
  touchScreen,
  requireRenderer,
  keys,
  pointer,
  fullscreen,
  recordDialogs,
  download,
  files,
  elementPixels,
  expectText,
  decodePng,
  rendererFromCommandLine,
};
