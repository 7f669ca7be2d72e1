'use strict';
// The fill page: window.corvelleBench holds the run's state and figures, also shown as JSON. The
// same layers in another page (bench.html): CorvelleFill.open(canvas, { width, height, layers })
// gives { renderer, round(frames) -> a promise of the seconds }.
(function () {
  const L = window.CorvelleFillLayers;

  function options(search) {
    const query = new URLSearchParams(search);
    const positive = (name, fallback) => {
      const text = query.get(name);
      if (text === null) return fallback;
      const value = Number(text);
      if (!Number.isInteger(value) || value <= 0) throw new Error(`${name} must be a positive whole number, not "${text}"`);
      return value;
    };
    const width = positive('width', 800);
    const height = positive('height', 600);
    return {
      width,
      height,
      layers: positive('layers', L.layerCount(width, height)),
      frames: positive('frames', 10),
      rounds: positive('rounds', 5),
    };
  }

  const VertexShader = `
    attribute vec2 position;
    attribute vec2 texcoord;
    attribute float alpha;
    uniform vec2 screen;
    varying vec2 uv;
    varying float layerAlpha;
    void main() {
      uv = texcoord;
      layerAlpha = alpha;
      gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
    }`;
  // The fixed-function modulate of an RGB texture by the colour (1, 1, 1, alpha).
  const FragmentShader = `
    precision mediump float;
    uniform sampler2D square;
    varying vec2 uv;
    varying float layerAlpha;
    void main() {
      gl_FragColor = vec4(texture2D(square, uv).rgb, layerAlpha);
    }`;

  function compile(gl, type, source) {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader));
    return shader;
  }

  // Two triangles a layer, corners bottom-left, bottom-right, top-right, top-left as the program's
  // quads: x, y, s, t, alpha per vertex.
  function layerVertices(layerList, width, height) {
    const data = new Float32Array(layerList.length * 6 * 5);
    let i = 0;
    for (const { alpha, s, d } of layerList) {
      const corners = [[0, 0, s, s], [width, 0, d, s], [width, height, d, d], [0, height, s, d]];
      for (const c of [0, 1, 2, 0, 2, 3]) {
        data.set([...corners[c], alpha], i);
        i += 5;
      }
    }
    return data;
  }

  function setUp(canvas, o) {
    canvas.width = o.width;
    canvas.height = o.height;
    const gl = canvas.getContext('webgl', { alpha: false, depth: false, antialias: false, preserveDrawingBuffer: false });
    if (!gl) throw new Error('no WebGL context');
    const program = gl.createProgram();
    gl.attachShader(program, compile(gl, gl.VERTEX_SHADER, VertexShader));
    gl.attachShader(program, compile(gl, gl.FRAGMENT_SHADER, FragmentShader));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
    gl.useProgram(program);

    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, layerVertices(L.layers(o.layers), o.width, o.height), gl.STATIC_DRAW);
    const attribute = (name, size, offset) => {
      const at = gl.getAttribLocation(program, name);
      gl.enableVertexAttribArray(at);
      gl.vertexAttribPointer(at, size, gl.FLOAT, false, 20, offset);
    };
    attribute('position', 2, 0);
    attribute('texcoord', 2, 8);
    attribute('alpha', 1, 16);
    gl.uniform2f(gl.getUniformLocation(program, 'screen'), o.width, o.height);

    // The copy square: linear filtering, edges clamped (WebGL's only clamp).
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, L.SquareSide, L.SquareSide, 0, gl.RGB, gl.UNSIGNED_BYTE, L.copySquare());
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);

    gl.viewport(0, 0, o.width, o.height);
    gl.disable(gl.DEPTH_TEST);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.SRC_ALPHA, gl.ONE);
    gl.clearColor(0, 0, 0, 1);
    return gl;
  }

  // One frame, finished: reading a pixel back waits until the GPU has drawn every layer.
  function frame(gl, o, pixel) {
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.drawArrays(gl.TRIANGLES, 0, o.layers * 6);
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  }

  function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  }

  const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

  // After each frame the browser gets its turn, as the program gives it after each of its frames
  // (platform/web/web_page.cpp): it shows the frame then. A round drawn in one task would show only its
  // last frame and leave out the cost of showing the others. A message through a channel is the
  // next task at once, where timers that follow each other are held back 4 ms.
  const channel = new MessageChannel();
  const waiting = [];
  channel.port1.onmessage = () => waiting.shift()();
  const nextFrameTask = () => new Promise((resolve) => {
    waiting.push(resolve);
    channel.port2.postMessage(0);
  });

  function show(bench) {
    const lines = [`${bench.renderer}`, `${bench.width} x ${bench.height}, ${bench.layers} layers, ` +
                   `${bench.framesPerRound} frames x ${bench.rounds.length} rounds`];
    bench.rounds.forEach((r, i) => lines.push(`round ${i + 1}: ${r.fps.toFixed(2)} fps, ${r.mtexelsPerSecond.toFixed(1)} Mtexel/s`));
    if (bench.median) lines.push(`median: ${bench.median.fps.toFixed(2)} fps, ${bench.median.mtexelsPerSecond.toFixed(1)} Mtexel/s`);
    if (bench.error) lines.push(`failed: ${bench.error}`);
    document.getElementById('report').textContent = lines.join('\n');
    const json = document.getElementById('json');
    json.textContent = JSON.stringify(bench);
    json.hidden = bench.state === 'running';
  }

  function rendererOf(gl) {
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  }

  // The layers set up on `canvas`, one frame drawn (shaders compiled and the texture resident
  // before any clock runs); round(frames) draws that many, each finished and shown, and resolves to
  // the seconds.
  function open(canvas, o) {
    const gl = setUp(canvas, o);
    const pixel = new Uint8Array(4);
    frame(gl, o, pixel);
    return {
      renderer: rendererOf(gl),
      async round(frames) {
        const start = performance.now();
        for (let i = 0; i < frames; ++i) {
          frame(gl, o, pixel);
          await nextFrameTask();
        }
        return (performance.now() - start) / 1000;
      },
      // The composite stays on the page; a WebGL error fails the run.
      finish() {
        const error = gl.getError();
        if (error !== gl.NO_ERROR) throw new Error(`WebGL error 0x${error.toString(16)}`);
        frame(gl, o, pixel);
      },
    };
  }

  async function run() {
    const bench = { state: 'running', renderer: '', rounds: [] };
    window.corvelleBench = bench;
    try {
      const o = options(location.search);
      Object.assign(bench, { width: o.width, height: o.height, layers: o.layers, framesPerRound: o.frames });
      const fill = open(document.getElementById('fill'), o);
      bench.renderer = fill.renderer;
      const texelsPerFrame = o.layers * o.width * o.height;
      for (let round = 0; round < o.rounds; ++round) {
        await nextTask();
        const seconds = await fill.round(o.frames);
        const fps = o.frames / seconds;
        bench.rounds.push({ frames: o.frames, seconds, fps, mtexelsPerSecond: (fps * texelsPerFrame) / 1e6 });
        show(bench);
      }
      bench.median = {
        fps: median(bench.rounds.map((r) => r.fps)),
        mtexelsPerSecond: median(bench.rounds.map((r) => r.mtexelsPerSecond)),
      };
      fill.finish();
      bench.state = 'done';
    } catch (error) {
      bench.state = 'failed';
      bench.error = String(error && error.message ? error.message : error);
    }
    show(bench);
  }

  window.CorvelleFill = { open };
  // The fill page runs at once (its script tag says data-run); bench.html runs rounds of its own.
  if (document.currentScript && 'run' in document.currentScript.dataset) run();
})();
