'use strict';
// Results side by side, in the meter page (bench.html) and under node: the runs of any results
// file — corvelle-bench's JSON, this meter's (window.corvelleMeter), or a collection of both
// ({ kind: 'corvelle-results', results: [{ name, result }] }, as bench/run_web_meter.sh writes) —
// as rows of machine, driver, size, program and floors, each figure a median with its 95 %
// interval; as a table and as one SVG picture. tools/compare_results.py reads the same files.
(function (root) {
  // { median, low, high }: low and high null where there were too few rounds for an interval.
  const figure = (interval) => {
    if (!interval || typeof interval !== 'object') {
      return { median: typeof interval === 'number' ? interval : null, low: null, high: null };
    }
    const number = (value) => (typeof value === 'number' && Number.isFinite(value) ? value : null);
    return { median: number(interval.median), low: number(interval.low), high: number(interval.high) };
  };

  function browserName(userAgent = '') {
    const found = /(HeadlessChrome|Chromium|Chrome|Firefox|Safari)\/([\d.]+)/.exec(userAgent);
    return found ? `${found[1]} ${found[2].split('.')[0]}` : 'a browser';
  }

  function deskRows(result, name) {
    const m = result.machine || {};
    const machine = [m.host, m.processors ? `${m.processors} × ${m.processor || 'processors'}` : m.processor]
      .filter(Boolean).join(', ') || 'unknown machine';
    return (result.runs || []).map((run) => {
      const perRound = (side, key) => figure((side.per_round || {})[key] || side[key]);
      const sides = [{ name: 'program', mtexel: perRound(run.program, 'mtexel_per_s') }];
      const ratios = [];
      for (const [key, side, floor] of [['minimal_ratio', 'minimal', 'minimal floor'], ['ratio', 'ideal', 'ideal loop']]) {
        if (!run[side]) continue;
        sides.push({ name: floor, mtexel: perRound(run[side], 'mtexel_per_s') });
        const ratio = run[key] || {};
        ratios.push({ name: `program / ${floor}`, interval: figure(ratio.interval || ratio.round_median), main: run.main_ratio === key });
      }
      return {
        name: name || `corvelle-bench ${result.date || ''}`.trim(),
        source: 'desktop',
        machine,
        renderer: result.renderer || 'unknown',
        size: `${result.width}x${result.height}`,
        what: `${run.mode}, ${run.layers} layers`,
        sides,
        ratios,
        rounds: run.stop ? run.stop.rounds : null,
        stop: run.stop ? run.stop.reason : '',
      };
    });
  }

  function meterRows(meter, name) {
    const m = meter.machine || {};
    const intervals = meter.intervals || {};
    const side = (key) => figure((intervals[key] || {}).mtexelsPerSecond || ((meter.median || {})[key] || {}).mtexelsPerSecond);
    return [{
      name: name || `page meter ${meter.date || ''}`.trim(),
      source: 'page',
      machine: [m.processors ? `${m.processors} processors` : '', browserName(m.userAgent)].filter(Boolean).join(', '),
      renderer: meter.renderer || 'unknown',
      size: `${meter.width}x${meter.height}`,
      what: `fill, ${meter.layers} layers`,
      sides: [{ name: 'program', mtexel: side('program') }, { name: 'fill page', mtexel: side('fill') }],
      ratios: [{ name: 'program / fill page', interval: figure(intervals.ratio || (meter.median || {}).ratio), main: true }],
      rounds: (meter.rounds || []).length,
      stop: meter.stop ? meter.stop.reason : '',
    }];
  }

  // The rows of one parsed results file; an Error for anything else.
  function rowsOf(result, name = '') {
    if (!result || typeof result !== 'object') throw new Error('not a results object');
    if (result.kind === 'corvelle-results' && Array.isArray(result.results)) {
      return result.results.flatMap((entry) => rowsOf(entry.result, entry.name || name));
    }
    if (result.kind === 'corvelle-meter' || (Array.isArray(result.rounds) && 'renderer' in result && !result.runs)) {
      if (result.state && result.state !== 'done') throw new Error(`a meter run that ${result.state}${result.error ? `: ${result.error}` : ''}`);
      return meterRows(result, name);
    }
    if (Array.isArray(result.runs)) return deskRows(result, name);
    throw new Error('neither corvelle-bench results nor the meter\'s');
  }

  function intervalText(f, digits) {
    if (f.median === null) return '—';
    const text = f.median.toFixed(digits);
    return f.low === null ? `${text} [too few rounds]` : `${text} [${f.low.toFixed(digits)}, ${f.high.toFixed(digits)}]`;
  }

  // The table as plain cells: a header and one line per row.
  function table(rows) {
    const header = ['results', 'machine', 'driver (GL_RENDERER)', 'size', 'run', 'program Mtexel/s', 'floors Mtexel/s',
                    'ratios', 'rounds'];
    const lines = rows.map((r) => [
      r.name, r.machine, r.renderer, r.size, r.what, intervalText(r.sides[0].mtexel, 1),
      r.sides.slice(1).map((s) => `${s.name} ${intervalText(s.mtexel, 1)}`).join('; '),
      r.ratios.map((q) => `${q.name} ${intervalText(q.interval, 3)}${q.main ? ' (main)' : ''}`).join('; '),
      `${r.rounds === null ? '?' : r.rounds}${r.stop ? ` (${r.stop})` : ''}`,
    ]);
    return { header, lines };
  }

  const escape = (text) => String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
  const Colours = { program: '#c82828', 'minimal floor': '#289628', 'fill page': '#289628', 'ideal loop': '#2850c8' };

  // One picture: per row, a bar of Mtexel/s for the program and each floor with its interval as a
  // whisker, and the main ratio with its interval on a scale of its own around 1. Bars carry
  // data-median/-low/-high, whiskers data-low/-high, for whoever reads the picture's numbers.
  function chartSvg(rows) {
    const left = 300, barWidth = 360, ratioLeft = left + barWidth + 40, ratioWidth = 240, right = 20;
    const barHeight = 14, gap = 4, rowGap = 18, top = 40;
    const width = ratioLeft + ratioWidth + right;
    const most = Math.max(1, ...rows.flatMap((r) => r.sides.map((s) => Math.max(s.mtexel.high || 0, s.mtexel.median || 0))));
    const ratioValues = rows.flatMap((r) => r.ratios.filter((q) => q.main).flatMap((q) => [q.interval.low, q.interval.high, q.interval.median]))
      .filter((v) => v !== null);
    const ratioLow = Math.min(0.8, ...ratioValues), ratioHigh = Math.max(1.1, ...ratioValues);
    const x = (value) => left + (value / most) * barWidth;
    const rx = (value) => ratioLeft + ((value - ratioLow) / (ratioHigh - ratioLow)) * ratioWidth;
    const parts = [];
    let y = top;
    rows.forEach((r, index) => {
      const height = r.sides.length * (barHeight + gap);
      parts.push(`<g data-row="${index}">`);
      parts.push(`<text x="4" y="${y + 11}" font-size="12">${escape(r.name)}</text>`);
      parts.push(`<text x="4" y="${y + 26}" font-size="10" fill="#555">${escape(`${r.renderer}, ${r.size}`)}</text>`);
      r.sides.forEach((s, i) => {
        const by = y + i * (barHeight + gap);
        const f = s.mtexel;
        if (f.median === null) return;
        parts.push(`<rect class="bar" data-side="${escape(s.name)}" data-median="${f.median}" data-low="${f.low}" data-high="${f.high}" ` +
                   `x="${left}" y="${by}" width="${x(f.median) - left}" height="${barHeight}" fill="${Colours[s.name] || '#888'}"/>`);
        if (f.low !== null) {
          parts.push(`<line class="whisker" data-low="${f.low}" data-high="${f.high}" x1="${x(f.low)}" x2="${x(f.high)}" ` +
                     `y1="${by + barHeight / 2}" y2="${by + barHeight / 2}" stroke="#000" stroke-width="2"/>`);
        }
        parts.push(`<text x="${left - 4}" y="${by + 11}" font-size="10" text-anchor="end">${escape(s.name)}</text>`);
      });
      const main = r.ratios.find((q) => q.main);
      if (main && main.interval.median !== null) {
        const my = y + height / 2;
        const f = main.interval;
        if (f.low !== null) {
          parts.push(`<line class="ratio-whisker" data-low="${f.low}" data-high="${f.high}" x1="${rx(f.low)}" x2="${rx(f.high)}" ` +
                     `y1="${my}" y2="${my}" stroke="#000" stroke-width="2"/>`);
        }
        parts.push(`<circle class="ratio" data-median="${f.median}" cx="${rx(f.median)}" cy="${my}" r="4" fill="#c82828"/>`);
      }
      parts.push('</g>');
      y += height + rowGap;
    });
    const height = y + 20;
    const axis = [`<line x1="${left}" x2="${left}" y1="${top - 6}" y2="${y}" stroke="#888"/>`,
                  `<line x1="${rx(1)}" x2="${rx(1)}" y1="${top - 6}" y2="${y}" stroke="#888" stroke-dasharray="4 3"/>`,
                  `<text x="${left}" y="${top - 12}" font-size="12">Mtexel/s (0 to ${most.toFixed(0)}), median of the rounds and its 95 % interval</text>`,
                  `<text x="${ratioLeft}" y="${top - 12}" font-size="12">main ratio (${ratioLow.toFixed(2)} to ${ratioHigh.toFixed(2)}; dashed: 1)</text>`];
    return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}" ` +
           `font-family="sans-serif">${axis.join('')}${parts.join('')}</svg>`;
  }

  const api = { rowsOf, table, chartSvg, intervalText, browserName };
  root.CorvelleResults = api;
  if (typeof module !== 'undefined') module.exports = api;
})(typeof window !== 'undefined' ? window : globalThis);
