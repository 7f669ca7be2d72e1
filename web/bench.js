'use strict';
// The meter (bench.html): the program's fill-rate frames and the minimal fill page's, round by
// round in turns, so that both meet the same browser, the same renderer and the same load.
// window.corvelleMeter holds the run's state and figures, also shown as JSON.
(function () {
  const page = window.corvellePage;
  const L = window.CorvelleFill;

  function options(search) {
    const query = new URLSearchParams(search);
    const positive = (name, fallback, least = 1) => {
      const text = query.get(name);
      if (text === null) return fallback;
      const value = Number(text);
      if (!Number.isInteger(value) || value < least) throw new Error(`${name} must be a whole number of at least ${least}, not "${text}"`);
      return value;
    };
    return {
      width: positive('width', 800),
      height: positive('height', 600),
      frames: positive('frames', 10),
      rounds: positive('rounds', 5),
      warmup: positive('warmup', 3, 0),
    };
  }

  // The program's F, held as a user holds it (the page's keyboard events, which its layer reads).
  const pressF = (type) => window.dispatchEvent(new KeyboardEvent(type, { key: 'f', code: 'KeyF', keyCode: 70 }));

  const figures = (frames, seconds, texelsPerFrame) => {
    const fps = frames / seconds;
    return { frames, seconds, fps, mtexelsPerSecond: (fps * texelsPerFrame) / 1e6 };
  };

  // The program's script, wasm and data as the browser fetched them.
  function pageWeight() {
    const weight = {};
    for (const entry of performance.getEntriesByType('resource')) {
      const name = entry.name.split('/').pop();
      if (/^corvelle\.(js|wasm|data)$/.test(name)) weight[name] = entry.decodedBodySize || entry.encodedBodySize;
    }
    weight.total = Object.values(weight).reduce((sum, bytes) => sum + bytes, 0);
    return weight;
  }

  function show(meter) {
    const lines = [`${meter.renderer || 'renderer not known yet'}`];
    if (meter.layers) {
      lines.push(`${meter.width} x ${meter.height}, ${meter.layers} layers, ${meter.framesPerRound} frames a round`);
    }
    meter.rounds.forEach((r, i) => lines.push(
      `round ${i + 1}: program ${r.program.mtexelsPerSecond.toFixed(1)} Mtexel/s, fill page ` +
      `${r.fill.mtexelsPerSecond.toFixed(1)} Mtexel/s, ratio ${r.ratio.toFixed(3)}`));
    if (meter.median) {
      lines.push(`median: program ${meter.median.program.mtexelsPerSecond.toFixed(1)} Mtexel/s ` +
                 `(${meter.median.program.fps.toFixed(2)} fps), fill page ` +
                 `${meter.median.fill.mtexelsPerSecond.toFixed(1)} Mtexel/s; ratio ${meter.median.ratio.toFixed(3)}`);
      lines.push(`first frame ${meter.firstFrameMs.toFixed(0)} ms after the page's start; ` +
                 `program ${(meter.pageWeight.total / 1024).toFixed(0)} KiB`);
    }
    if (meter.error) lines.push(`failed: ${meter.error}`);
    document.getElementById('report').textContent = lines.join('\n');
    const json = document.getElementById('json');
    json.textContent = JSON.stringify(meter);
    json.hidden = meter.state === 'running';
  }

  async function startProgram(o) {
    const settings = `width=${o.width}\nheight=${o.height}\ncolorbit=24\nfullscreen=n\nlanguage=0\n`;
    page.given.set('init.txt', new TextEncoder().encode(settings));
    const stopped = new Promise((resolve, reject) => page.listen(() => {
      if (page.state === 'failed' || page.state === 'ended') reject(new Error(`the program ${page.state} ${page.error}`));
    }));
    page.start();
    await Promise.race([page.waitForFrames(1), stopped]);
    await page.pause({ finish: true });
    document.getElementById('canvas').hidden = false;
  }

  async function run() {
    const meter = { state: 'running', renderer: '', rounds: [] };
    window.corvelleMeter = meter;
    try {
      const o = options(location.search);
      const layers = window.CorvelleFillLayers.layerCount(o.width, o.height);
      Object.assign(meter, { width: o.width, height: o.height, layers, framesPerRound: o.frames });
      show(meter);
      await startProgram(o);
      meter.firstFrameMs = page.firstFrameAt;
      // The first frame with F takes the fill-rate rule's count; those after it draw it.
      pressF('keydown');
      await page.runFrames(1 + o.warmup, { finish: true });
      const fill = L.open(document.getElementById('fill'), { width: o.width, height: o.height, layers });
      meter.renderer = fill.renderer;
      const texelsPerFrame = layers * o.width * o.height;
      for (let round = 0; round < o.rounds; ++round) {
        await new Promise((resolve) => setTimeout(resolve, 0));
        const measure = {
          program: async () => figures(o.frames, await page.runFrames(o.frames, { finish: true }), texelsPerFrame),
          fill: async () => figures(o.frames, await fill.round(o.frames), texelsPerFrame),
        };
        // The side that goes first swaps every round.
        const order = round % 2 ? ['fill', 'program'] : ['program', 'fill'];
        const taken = {};
        for (const side of order) taken[side] = await measure[side]();
        meter.rounds.push({ ...taken, first: order[0], ratio: taken.program.fps / taken.fill.fps });
        show(meter);
      }
      pressF('keyup');
      fill.finish();
      const medianOf = (side, figure) => L.median(meter.rounds.map((r) => r[side][figure]));
      meter.median = {
        program: { fps: medianOf('program', 'fps'), mtexelsPerSecond: medianOf('program', 'mtexelsPerSecond') },
        fill: { fps: medianOf('fill', 'fps'), mtexelsPerSecond: medianOf('fill', 'mtexelsPerSecond') },
        ratio: L.median(meter.rounds.map((r) => r.ratio)),
      };
      meter.pageWeight = pageWeight();
      meter.state = 'done';
      page.resume();
    } catch (error) {
      meter.state = 'failed';
      meter.error = String(error && error.message ? error.message : error);
    }
    show(meter);
  }

  run();
})();
