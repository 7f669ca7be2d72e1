'use strict';
// The meter (bench.html): the program's fill-rate frames and the minimal fill page's, round by
// round in turns, so that both meet the same browser, the same renderer and the same load. Each
// round's ratio pairs two neighbouring turns; the rounds go on until the 95 % interval of their
// median is within the precision, or until the time limit (or a fixed count), as corvelle-bench's
// do, with its own interval and rule (meter_stats.js). window.corvelleMeter holds the run's state
// and figures, also shown as JSON; the results beside it are CorvelleResults' (bench_results.js).
(function () {
  const page = window.corvellePage;
  const L = window.CorvelleFill;
  const R = window.CorvelleResults;

  function options(search) {
    const query = new URLSearchParams(search);
    const whole = (name, fallback, least = 1) => {
      const text = query.get(name);
      if (text === null) return fallback;
      const value = Number(text);
      if (!Number.isInteger(value) || value < least) throw new Error(`${name} must be a whole number of at least ${least}, not "${text}"`);
      return value;
    };
    const positive = (name, fallback, most) => {
      const text = query.get(name);
      if (text === null) return fallback;
      const value = Number(text);
      if (text.trim() === '' || !(value > 0 && value <= most)) throw new Error(`${name} must be a number above 0 and at most ${most}, not "${text}"`);
      return value;
    };
    return {
      width: whole('width', 800),
      height: whole('height', 600),
      frames: whole('frames', 5),
      rounds: whole('rounds', 0), // 0: until precise or the time limit
      warmup: whole('warmup', 3, 0),
      precision: positive('precision', 2, 100) / 100,
      timeLimit: positive('timeLimit', 60, 86400),
    };
  }

  // The interval and the stopping rule of the desktop bench, through the module's memory.
  const StopReasons = ['', 'rounds', 'precise', 'time-limit'];
  async function loadStats() {
    const m = await window.CorvelleMeterStats();
    const withValues = (values, use) => {
      const at = m._malloc(Math.max(1, values.length) * 8);
      m.HEAPF64.set(values, at / 8);
      try {
        return use(at);
      } finally {
        m._free(at);
      }
    };
    return {
      interval(values) {
        const out = m._malloc(4 * 8);
        try {
          withValues(values, (at) => m._corvelle_median_interval(at, values.length, out));
          const [median, low, high, coverage] = m.HEAPF64.subarray(out / 8, out / 8 + 4);
          const number = (value) => (Number.isNaN(value) ? null : value);
          return { median: number(median), low: number(low), high: number(high), coverage: number(coverage), rounds: values.length };
        } finally {
          m._free(out);
        }
      },
      nextStep(o, ratios, elapsed, longest) {
        return StopReasons[withValues(ratios, (at) =>
          m._corvelle_next_step(o.rounds, o.precision, o.timeLimit, at, ratios.length, elapsed, longest))];
      },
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

  const reach = (interval) => (interval && interval.low !== null && interval.median > 0
    ? `±${((Math.max(interval.high - interval.median, interval.median - interval.low) / interval.median) * 100).toFixed(1)} %`
    : 'no interval yet');

  function endedText(meter) {
    const s = meter.stop;
    const ratio = `ratio within ${reach(meter.intervals.ratio)}`;
    const asked = `(asked ±${meter.precision * 100} %)`;
    if (s.reason === 'rounds') return `${s.rounds} rounds as asked, ${s.seconds.toFixed(1)} s; ${ratio}`;
    if (s.reason === 'precise') return `precise: ${ratio} ${asked} after ${s.rounds} rounds, ${s.seconds.toFixed(1)} s`;
    return `time limit: ${s.seconds.toFixed(1)} s of ${meter.timeLimit} s after ${s.rounds} rounds; ${ratio} ${asked}`;
  }

  function show(meter) {
    const lines = [`${meter.renderer || 'renderer not known yet'}`];
    if (meter.layers) {
      lines.push(`${meter.width} x ${meter.height}, ${meter.layers} layers, ${meter.framesPerRound} frames a turn, ` +
                 (meter.roundsAsked ? `${meter.roundsAsked} rounds` : `until the ratio is within ±${meter.precision * 100} % or ${meter.timeLimit} s`));
    }
    if (meter.state === 'ready') lines.push('Start runs the meter.');
    const last = meter.rounds[meter.rounds.length - 1];
    if (last) {
      lines.push(`round ${meter.rounds.length}: program ${last.program.mtexelsPerSecond.toFixed(1)} Mtexel/s, fill page ` +
                 `${last.fill.mtexelsPerSecond.toFixed(1)} Mtexel/s, ratio ${last.ratio.toFixed(3)}`);
    }
    if (meter.live) lines.push(`ratio so far ${R.intervalText(meter.live, 3)} (${reach(meter.live)})`);
    if (meter.intervals) {
      const i = meter.intervals;
      lines.push(`ended: ${endedText(meter)}`);
      lines.push(`median of the rounds [95 % interval]: program ${R.intervalText(i.program.mtexelsPerSecond, 1)} Mtexel/s ` +
                 `(${R.intervalText(i.program.fps, 2)} fps), fill page ${R.intervalText(i.fill.mtexelsPerSecond, 1)} Mtexel/s; ` +
                 `ratio ${R.intervalText(i.ratio, 3)}`);
      lines.push(`first frame ${meter.firstFrameMs.toFixed(0)} ms after the page's start; ` +
                 `program ${(meter.pageWeight.total / 1024).toFixed(0)} KiB`);
    }
    if (meter.error) lines.push(`failed: ${meter.error}`);
    document.getElementById('report').textContent = lines.join('\n');
    const json = document.getElementById('json');
    json.textContent = JSON.stringify(meter);
    json.hidden = meter.state !== 'done' && meter.state !== 'failed';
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

  async function run(meter, o, stats) {
    const begun = performance.now();
    const secondsSince = (moment) => (performance.now() - moment) / 1000;
    meter.state = 'running';
    meter.date = new Date().toISOString();
    show(meter);
    await startProgram(o);
    meter.firstFrameMs = page.firstFrameAt;
    // The first frame with F takes the fill-rate rule's count; those after it draw it.
    pressF('keydown');
    await page.runFrames(1 + o.warmup, { finish: true });
    const fill = L.open(document.getElementById('fill'), { width: o.width, height: o.height, layers: meter.layers });
    meter.renderer = fill.renderer;
    const texelsPerFrame = meter.layers * o.width * o.height;
    const measure = {
      program: async () => figures(o.frames, await page.runFrames(o.frames, { finish: true }), texelsPerFrame),
      fill: async () => figures(o.frames, await fill.round(o.frames), texelsPerFrame),
    };
    let longest = 0;
    let reason = '';
    while (!reason) {
      const roundBegun = performance.now();
      await new Promise((resolve) => setTimeout(resolve, 0));
      // The side that goes first swaps every round.
      const order = meter.rounds.length % 2 ? ['fill', 'program'] : ['program', 'fill'];
      const taken = {};
      for (const side of order) taken[side] = await measure[side]();
      meter.rounds.push({ ...taken, first: order[0], ratio: taken.program.fps / taken.fill.fps });
      const ratios = meter.rounds.map((r) => r.ratio);
      meter.live = stats.interval(ratios);
      longest = Math.max(longest, secondsSince(roundBegun));
      reason = stats.nextStep(o, ratios, secondsSince(begun), longest);
      show(meter);
    }
    pressF('keyup');
    fill.finish();
    meter.stop = { reason, rounds: meter.rounds.length, seconds: secondsSince(begun) };
    const of = (side, key) => stats.interval(meter.rounds.map((r) => r[side][key]));
    meter.intervals = {
      ratio: meter.live,
      program: { fps: of('program', 'fps'), mtexelsPerSecond: of('program', 'mtexelsPerSecond') },
      fill: { fps: of('fill', 'fps'), mtexelsPerSecond: of('fill', 'mtexelsPerSecond') },
    };
    delete meter.live;
    const medians = (side) => ({ fps: meter.intervals[side].fps.median, mtexelsPerSecond: meter.intervals[side].mtexelsPerSecond.median });
    meter.median = { program: medians('program'), fill: medians('fill'), ratio: meter.intervals.ratio.median };
    meter.pageWeight = pageWeight();
    // The program stays paused on its last frame: a meter that has ended draws nothing more.
  }

  // The comparison: this run's results (once done) and every file given, in the order given.
  const shown = [];
  function showComparison() {
    const rows = [];
    const errors = [];
    for (const { name, result } of shown) {
      try {
        rows.push(...R.rowsOf(result, name));
      } catch (error) {
        errors.push(`${name}: ${error.message}`);
      }
    }
    document.getElementById('result-errors').textContent = errors.join('\n');
    const place = document.getElementById('comparison');
    place.replaceChildren();
    if (!rows.length) return;
    const { header, lines } = R.table(rows);
    const tableElement = document.createElement('table');
    for (const [cells, tag] of [[header, 'th'], ...lines.map((line) => [line, 'td'])]) {
      const tr = tableElement.insertRow();
      for (const text of cells) {
        const cell = document.createElement(tag);
        cell.textContent = text;
        tr.append(cell);
      }
    }
    place.append(tableElement);
    const picture = document.createElement('div');
    picture.id = 'chart';
    picture.innerHTML = R.chartSvg(rows); // every text in it escaped by chartSvg
    place.append(picture);
  }

  async function addFiles(files) {
    for (const file of files) {
      let result;
      try {
        result = JSON.parse(await file.text());
      } catch (error) {
        result = { unreadable: error.message };
      }
      shown.push({ name: file.name, result });
    }
    showComparison();
  }

  function acceptFiles() {
    const area = document.getElementById('results');
    const open = document.getElementById('open');
    open.addEventListener('change', () => addFiles([...open.files]));
    area.addEventListener('dragover', (event) => {
      event.preventDefault();
      area.classList.add('dropping');
    });
    area.addEventListener('dragleave', () => area.classList.remove('dropping'));
    area.addEventListener('drop', (event) => {
      event.preventDefault();
      area.classList.remove('dropping');
      addFiles([...(event.dataTransfer ? event.dataTransfer.files : [])]);
    });
  }

  function offerDownload(meter) {
    const link = document.getElementById('download');
    link.href = URL.createObjectURL(new Blob([JSON.stringify(meter, null, 2) + '\n'], { type: 'application/json' }));
    link.download = `corvelle-meter-${meter.renderer.replace(/[^A-Za-z0-9]+/g, '-').slice(0, 40)}.json`;
    link.hidden = false;
  }

  async function main() {
    const meter = { kind: 'corvelle-meter', state: 'loading', renderer: '', rounds: [] };
    window.corvelleMeter = meter;
    acceptFiles();
    const start = document.getElementById('start');
    try {
      const o = options(location.search);
      Object.assign(meter, {
        width: o.width, height: o.height, layers: window.CorvelleFillLayers.layerCount(o.width, o.height),
        framesPerRound: o.frames, warmup: o.warmup, roundsAsked: o.rounds || null, precision: o.precision,
        timeLimit: o.timeLimit,
        machine: { userAgent: navigator.userAgent, processors: navigator.hardwareConcurrency || null, platform: navigator.platform },
      });
      const stats = await loadStats();
      meter.state = 'ready';
      show(meter);
      start.disabled = false;
      await new Promise((resolve) => start.addEventListener('click', resolve, { once: true }));
      start.disabled = true;
      await run(meter, o, stats);
      // Done once everything about the run is in the page: its figures, its row, its file.
      meter.state = 'done';
      shown.unshift({ name: 'this run', result: meter });
      showComparison();
      offerDownload(meter);
    } catch (error) {
      meter.state = 'failed';
      meter.error = String(error && error.message ? error.message : error);
      start.disabled = true;
    }
    show(meter);
  }

  main();
})();
