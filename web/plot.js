// The two figures, drawn with uPlot from velnor-table's columns as the core
// prints them: energies, and crater and dust, against the diameter on log
// axes, with the sample asteroids and the current diameter marked.  The
// values shown are the core's, to four significant digits; the pointer, a
// finger dragged along the plot, or the arrow keys on the focused plot
// choose the diameter they are read at.

// What each figure draws: columns of velnor-table, with their looks; the
// colours are the stylesheet's, for the light or dark scheme.  The columns
// and the words (the curves' labels, the axes, what each shows) are the
// core's (takeColumns).
export const figures = [
  {
    id: "plot-energy",
    sampleColumn: "vaporization_per_charge_mt",
    series: [
      { colour: "--plot-red" },
      { colour: "--plot-red", dash: [6, 4] },
      { colour: "--plot-blue" },
      { colour: "--plot-green", dash: [8, 4] },
      { colour: "--plot-purple", dash: [2, 3] },
    ],
    bands: [[2, 1, "--plot-red"]],
  },
  {
    id: "plot-crater",
    sampleColumn: "crater_radius_max_km",
    series: [
      { colour: "--plot-blue" },
      { colour: "--plot-blue", dash: [6, 4] },
      { colour: "--plot-orange" },
      { colour: "--plot-orange", dash: [6, 4] },
    ],
    bands: [[2, 1, "--plot-blue"], [4, 3, "--plot-orange"]],
  },
  {
    id: "plot-dust",
    sampleColumn: "dust_layer_max_m",
    series: [
      { colour: "--plot-green" },
      { colour: "--plot-green", dash: [6, 4] },
    ],
    bands: [[2, 1, "--plot-green"]],
  },
];

// Each figure's series take the columns the core says it draws, in its
// legend's order (texts: the plots' texts, ID.columns).
export function takeColumns(texts) {
  for (const f of figures) {
    const columns = texts[`${f.id}.columns`].split(",");
    if (columns.length !== f.series.length)
      throw new Error(`${f.id}: the core draws ${columns.length} curves, the page has looks for ${f.series.length}`);
    f.series.forEach((s, i) => { s.column = columns[i]; });
  }
}

// The columns the figures need, for the core's rows.
export function plotColumns() {
  const names = new Set(["diameter_m"]);
  for (const f of figures) for (const s of f.series) names.add(s.column);
  return [...names].join(",");
}

// The core's columns of a sweep computed piece by piece, as one.
export function joinColumns(pieces) {
  const column = {};
  for (const name of Object.keys(pieces[0])) {
    column[name] = { raw: pieces.flatMap((p) => p[name].raw), values: pieces.flatMap((p) => p[name].values) };
  }
  return column;
}

// The plots draw each value's power of ten, log10 of it, on linear
// scales: uPlot's own log axes lose their lines past 1e32 and below 1e-32,
// and loop for ever on some ranges below 1e-22, which sweeps of huge or
// tiny asteroids reach.  A value that is not positive has no point.
const power = (v) => (v > 0 ? Math.log10(v) : null);

// A scale: the whole decades around the powers drawn.
function decades(u, min, max) {
  if (min == null || max == null) return [0, 1];
  const lo = Math.floor(min), hi = Math.ceil(max);
  return hi > lo ? [lo, hi] : [lo - 1, hi + 1];
}

// A sweep of less than two decades on an axis: its lines at 1 to 9 times
// each power of ten, and labels at 1, 2 and 5 times.
const narrow = (min, max) => max - min < 2 + 1e-9;

// The lines of an axis: each power of ten, with 2 to 9 times it where a
// decade has room for them, else every so many powers so that some sixty
// lines remain.
function powerSplits(u, axis, min, max) {
  const length = (axis === 0 ? u.bbox.width : u.bbox.height) / (devicePixelRatio || 1);
  const step = Math.max(1, Math.ceil((max - min) / 60));
  const times = narrow(min, max) || length / (max - min) >= 40 ? [1, 2, 3, 4, 5, 6, 7, 8, 9] : [1];
  const splits = [];
  for (let e = Math.floor(min / step) * step; e <= max; e += step) {
    for (const t of times) {
      const p = e + Math.log10(t);
      if (p >= min - 1e-9 && p <= max + 1e-9) splits.push(p);
    }
  }
  return splits;
}

// A line's place as a digit and a power of ten: "5e-4" for 5 × 10⁻⁴.
function tickName(p) {
  const e = Math.floor(p + 1e-9);
  return `${Math.round(10 ** (p - e))}e${e}`;
}

// Labels every power of ten drawn, or every second or third when they
// would crowd; within two decades, 2 and 5 times each too.  The core
// writes each label, once.
function tickLabels(labels) {
  return (u, splits, axis) => {
    const whole = (p) => Math.abs(p - Math.round(p)) < 1e-9;
    const min = splits[0], max = splits[splits.length - 1];
    const dense = narrow(min, max);
    const powers = splits.filter(whole);
    const gap = powers.length > 1 ? Math.round(powers[1] - powers[0]) : 1;
    const room = axis === 0 ? u.bbox.width / 48 : u.bbox.height / 22;
    const every = gap * Math.max(1, Math.ceil(powers.length / Math.max(1, room / (devicePixelRatio || 1))));
    const names = splits.map((p) => {
      const name = tickName(p);
      if (whole(p)) return Math.round(p) % every === 0 ? name : "";
      return dense && (name.startsWith("2e") || name.startsWith("5e")) ? name : "";
    });
    const texts = labels(names);
    u.root.dataset[`ticks${axis}`] = JSON.stringify(texts.filter((t) => t !== ""));
    return texts;
  };
}

// The stylesheet's colours now, for the scheme the page is shown in.
function colours() {
  const style = getComputedStyle(document.documentElement);
  return (name) => style.getPropertyValue(name).trim();
}

// A colour of the stylesheet, #rrggbb, made see-through for a band.
function faded(hex, alpha) {
  const n = parseInt(hex.replace("#", ""), 16);
  return `rgba(${n >> 16}, ${(n >> 8) & 255}, ${n & 255}, ${alpha})`;
}

// Two boxes [x, y, w, h] overlap.
const overlap = (a, b) => a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];

// The distance from a point to a box.
function distance([x, y], [bx, by, bw, bh]) {
  const dx = Math.max(bx - x, 0, x - bx - bw), dy = Math.max(by - y, 0, y - by - bh);
  return Math.hypot(dx, dy);
}

// Where a sample's label goes: the first place around its dot where it
// stays inside the plot, clear of every label and dot placed so far, and
// nearer its own dot than any other, nearest first, and first off the
// rising curves' way (below right, above left), then beside, above and
// below; tries the name, then the number alone.  Null if none fits.
function placeLabel(ctx, dot, texts, box, taken, dots, dpr) {
  const h = 12 * dpr;
  const [x, y] = dot;
  for (const text of texts) {
    const w = ctx.measureText(text).width;
    for (const d of [4 * dpr, 10 * dpr, 18 * dpr]) {
      const places = [[x + d, y + d / 2], [x - d - w, y - d / 2 - h], [x + d, y - h / 2], [x - d - w, y - h / 2],
        [x + d, y - d / 2 - h], [x - d - w, y + d / 2], [x - w / 2, y - d - h], [x - w / 2, y + d]];
      for (const [px, py] of places) {
        const r = [px, py, w, h];
        if (px < box[0] || py < box[1] || px + w > box[0] + box[2] || py + h > box[1] + box[3]) continue;
        if (taken.some((t) => overlap(t, r))) continue;
        const own = distance(dot, r);
        if (dots.some((o) => (o[0] !== x || o[1] !== y) && distance(o, r) <= own + 2 * dpr)) continue;
        return { text, r };
      }
    }
  }
  return null;
}

// The marker's own canvas, over the plotting area: moving the marker draws
// it alone, not the whole chart again.
function markerCanvas(u) {
  let c = u.over.querySelector("canvas.marker");
  if (c === null) {
    c = document.createElement("canvas");
    c.className = "marker";
    u.over.prepend(c);
  }
  const dpr = devicePixelRatio || 1;
  const w = Math.round(u.bbox.width), h = Math.round(u.bbox.height);
  if (c.width !== w || c.height !== h) {
    c.width = w;
    c.height = h;
    c.style.width = `${w / dpr}px`;
    c.style.height = `${h / dpr}px`;
  }
  return c;
}

// Draws the current diameter: a line, and a dot on each curve.  Where they
// went, in CSS pixels of the chart, is left on the plot's element for the
// page's tests.
function drawMarker(u, state, figure) {
  const c = markerCanvas(u);
  const ctx = c.getContext("2d");
  ctx.clearRect(0, 0, c.width, c.height);
  const { left, top } = u.bbox;
  const dpr = devicePixelRatio || 1;
  const m = state.marker;
  state.el.dataset.markerLeft = "";
  state.el.dataset.markerTops = "[]";
  if (!m || state.outside) return;
  const x = Math.round(u.valToPos(power(m.x), "x", true));
  const r = 4 * dpr;
  ctx.strokeStyle = state.colour("--plot-marker");
  ctx.fillStyle = state.colour("--plot-marker");
  ctx.lineWidth = 2 * dpr;
  ctx.beginPath();
  ctx.moveTo(x - left, 0);
  ctx.lineTo(x - left, c.height);
  ctx.stroke();
  const tops = figure.series.map((curve, i) => {
    if (!(m.y[i] > 0)) return null;
    const y = u.valToPos(power(m.y[i]), "y", true);
    ctx.beginPath();
    ctx.arc(x - left, y - top, r, 0, 2 * Math.PI);
    ctx.fill();
    return y / dpr;
  });
  state.el.dataset.markerLeft = String(x / dpr);
  state.el.dataset.markerTops = JSON.stringify(tops);
}

// Draws the sample asteroids: numbered dots, with their names where they
// fit, the labels clear of each other and of every dot.
function drawSamples(u, state) {
  const samples = state.samples;
  if (!samples) return;
  const ctx = u.ctx;
  const { left, top, width, height } = u.bbox;
  const dpr = devicePixelRatio || 1;
  ctx.font = `${11 * dpr}px system-ui, sans-serif`;
  ctx.textBaseline = "top";
  const dots = [];
  samples.names.forEach((name, i) => {
    if (!(samples.x[i] > 0 && samples.y[i] > 0)) return;
    const x = u.valToPos(power(samples.x[i]), "x", true);
    const y = u.valToPos(power(samples.y[i]), "y", true);
    if (x < left || x > left + width || y < top || y > top + height) return;
    dots.push({ i, x, y, name });
  });
  const r = 3 * dpr;
  const taken = dots.map((d) => [d.x - r, d.y - r, 2 * r, 2 * r]);
  const wide = width / dpr > 500;
  const labels = [];
  const centres = dots.map((d) => [d.x, d.y]);
  ctx.fillStyle = state.colour("--plot-sample");
  for (const d of dots) {
    ctx.beginPath();
    ctx.arc(d.x, d.y, r, 0, 2 * Math.PI);
    ctx.fill();
  }
  // Left to right, so that crowded samples take the places nearest.
  for (const d of [...dots].sort((a, b) => a.x - b.x)) {
    const number = String(d.i + 1);
    const texts = wide ? [`${number} ${d.name}`, number] : [number];
    const placed = placeLabel(ctx, [d.x, d.y], texts, [left, top, width, height], taken, centres, dpr);
    if (placed === null) continue;
    taken.push(placed.r);
    ctx.lineWidth = 3 * dpr;
    ctx.strokeStyle = state.colour("--paper");
    ctx.strokeText(placed.text, placed.r[0], placed.r[1]);
    ctx.fillText(placed.text, placed.r[0], placed.r[1]);
    labels.push({ sample: d.i, text: placed.text, box: placed.r.map((v) => v / dpr) });
  }
  state.el.dataset.samples = JSON.stringify(dots.map((d) => [d.x / dpr, d.y / dpr]));
  state.el.dataset.labels = JSON.stringify(labels);
}

// The marks over the curves: the samples, and on its own canvas the
// current diameter.  Where each dot and label went, in CSS pixels, is left
// on the plot's element for the page's tests.
function drawMarks(u, state, figure) {
  const { left, top, width, height } = u.bbox;
  u.ctx.save();
  u.ctx.beginPath();
  u.ctx.rect(left, top, width, height);
  u.ctx.clip();
  drawSamples(u, state);
  u.ctx.restore();
  drawMarker(u, state, figure);
}

// A curve's dash as a CSS border style: short dashes read as dots.
function legendDash(dash) {
  if (!dash) return "solid";
  return dash[0] <= 3 ? "dotted" : "dashed";
}

// Taller where the page is narrow, so that the drawing keeps its height.
// On paper a little lower, so that two plots share a Letter sheet.
const plotHeight = (width) => (document.documentElement.classList.contains("printing") ? 290 : width < 500 ? 320 : 340);
const axisSize = (width) => (width < 500 ? 38 : 60);
const labelSize = (width) => (width < 500 ? 16 : 30);
// Short ticks where the axis is narrow, so that a label as wide as "0.01"
// stays clear of the axis's name.
const tickSize = (width) => (width < 500 ? 4 : 10);
const tickGap = (width) => (width < 500 ? 3 : 5);

// Row i of the sweep's values, as the core rounds them to four digits:
// only the row under the pointer is asked for, once.
function roundedRow(p, i) {
  const state = p.state;
  if (!state.raw[0] || i >= state.raw[0].length) return null;
  if (state.roundedAt?.i !== i) state.roundedAt = { i, texts: p.round(state.raw.map((c) => c[i])) };
  return state.roundedAt.texts;
}

// One uPlot chart for a figure, in the stylesheet's colours now.
function makeChart(uPlot, p, width) {
  const { figure, state, texts } = p;
  const colour = colours();
  state.colour = colour;
  // Under the pointer, the sweep's row there; elsewhere the marked diameter's.
  const shown = (k, i) => (i == null ? state.marker?.rounded[k] : roundedRow(p, i)?.[k]) ?? "\u2014";
  const axis = colour("--plot-axis"), grid = colour("--plot-grid");
  const series = [
    { label: texts["diameter"], value: (u, v, si, i) => shown(0, i) },
    ...figure.series.map((s, k) => ({
      label: texts[s.column], stroke: colour(s.colour), width: 2, dash: s.dash, scale: "y", spanGaps: true,
      value: (u, v, si, i) => shown(k + 1, i),
    })),
  ];
  const logAxis = { splits: powerSplits, values: tickLabels(p.ticks), stroke: axis, grid: { stroke: grid, width: 1 },
    ticks: { stroke: grid, width: 1, size: tickSize(width) }, gap: tickGap(width) };
  const axes = [
    { ...logAxis, label: texts["diameter-axis"], labelSize: labelSize(width) },
    { ...logAxis, label: texts[`${figure.id}.y`], scale: "y", size: axisSize(width), labelSize: labelSize(width) },
  ];
  const scales = { x: { time: false, range: decades }, y: { range: decades } };
  const alpha = Number(colour("--plot-band-alpha"));
  const opts = {
    width, height: plotHeight(width), padding: [12, width < 500 ? 12 : 16, 0, 0],
    series, axes, scales,
    bands: figure.bands.map(([a, b, c]) => ({ series: [a, b], fill: faded(colour(c), alpha) })),
    // A dot on each curve at the cursor, and no line across: a height no
    // curve has would read as a value.
    cursor: { drag: { x: false, y: false }, y: false, points: { size: 9, width: 2 } },
    // The legend's swatches in each curve's dash, as the colours pair up.
    legend: { live: true, markers: { dash: (u, i) => legendDash(u.series[i].dash) } },
    hooks: { draw: [(u) => drawMarks(u, state, figure)] },
  };
  return new uPlot(opts, state.data ?? [[0, 1], ...figure.series.map(() => [0, 1])], p.el);
}

// Both figures, in their containers, with their keyboard and touch
// reading; round(texts) gives velnor-table's texts as the core writes them,
// ticks(names) the axes' labels, texts the words (plotTexts), and read(p,
// text) is told what the keys have chosen.
export function makePlots(doc, uPlot, { round, ticks, texts, read }) {
  const labels = new Map();
  // The axes' labels, each asked of the core once.
  const tick = (names) => {
    const missing = [...new Set(names.filter((n) => n !== "" && !labels.has(n)))];
    if (missing.length > 0) ticks(missing).forEach((text, i) => labels.set(missing[i], text));
    return names.map((n) => (n === "" ? "" : labels.get(n)));
  };
  return figures.map((figure) => {
    const el = doc.getElementById(figure.id);
    const state = { raw: [], roundedAt: null, samples: null, marker: null, outside: false, el, data: null, at: null };
    const p = { figure, state, el, uPlot, u: null, round, read, texts, ticks: tick };
    p.u = makeChart(uPlot, p, Math.max(280, el.clientWidth));
    readByKeys(p);
    readByTouch(p);
    return p;
  });
}

// The legend's text now, for a screen reader: each curve and its value.
function legendText(p) {
  return [...p.el.querySelectorAll(".u-legend .u-series")]
    .map((row) => `${row.querySelector(".u-label")?.textContent ?? ""}: ${row.querySelector(".u-value")?.textContent ?? ""}`)
    .join("; ");
}

// Puts the cursor on row i of the sweep, and the legend with it.
function readAt(p, i) {
  const xs = p.u.data[0];
  if (!xs || xs.length === 0) return;
  p.state.at = Math.max(0, Math.min(xs.length - 1, i));
  const left = p.u.valToPos(xs[p.state.at], "x");
  p.u.setCursor({ left, top: p.u.bbox.height / (devicePixelRatio || 1) / 2 });
  p.read(p, legendText(p));
}

// The row of the sweep nearest the marked diameter, or the first.
function nearest(p) {
  const xs = p.u.data[0];
  const m = p.state.marker && !p.state.outside ? power(p.state.marker.x) : null;
  if (m === null) return 0;
  let best = 0;
  xs.forEach((x, i) => { if (Math.abs(x - m) < Math.abs(xs[best] - m)) best = i; });
  return best;
}

// The focused plot reads along the sweep with the arrow keys (a step),
// Page Up and Page Down (a tenth of it), Home and End; the first key read
// starts at the marked diameter.
function readByKeys(p) {
  p.el.addEventListener("keydown", (e) => {
    const n = p.u.data[0]?.length ?? 0;
    const first = p.state.at === null;
    const at = first ? nearest(p) : p.state.at;
    const big = Math.max(1, Math.round(n / 10));
    const moves = { ArrowRight: at + 1, ArrowUp: at + 1, ArrowLeft: at - 1, ArrowDown: at - 1,
      PageUp: at + big, PageDown: at - big, Home: 0, End: n - 1 };
    if (n === 0 || !(e.key in moves)) return;
    e.preventDefault();
    readAt(p, first && e.key.startsWith("Arrow") ? at : moves[e.key]);
  });
  p.el.addEventListener("blur", () => {
    p.state.at = null;
    p.u.setCursor({ left: -10, top: -10 });
  });
}

// A finger dragged along the plot moves the values as the pointer does;
// the page still scrolls up and down under it.
function readByTouch(p) {
  const follow = (e) => {
    if (e.pointerType !== "touch") return;
    const box = p.u.over.getBoundingClientRect();
    p.u.setCursor({ left: e.clientX - box.left, top: e.clientY - box.top });
  };
  p.el.addEventListener("pointerdown", follow);
  p.el.addEventListener("pointermove", follow);
}

// Redraws the curves for a sweep and the samples' dots.
export function showSweep(plots, sweep, samples, names) {
  for (const p of plots) {
    p.state.raw = [sweep.diameter_m.raw, ...p.figure.series.map((s) => sweep[s.column].raw)];
    p.state.roundedAt = null;
    p.state.samples = {
      names, x: samples.diameter_m.values, y: samples[p.figure.sampleColumn].values,
    };
    const powers = (column) => column.values.map(power);
    p.state.data = [powers(sweep.diameter_m), ...p.figure.series.map((s) => powers(sweep[s.column]))];
    p.state.at = null;
    p.u.setData(p.state.data);
  }
}

// Moves the marker to the current diameter (row: the core's columns of its
// one row); returns false when the sweep does not reach it.
export function showMarker(plots, row) {
  let inside = true;
  for (const p of plots) {
    const columns = [row.diameter_m, ...p.figure.series.map((s) => row[s.column])];
    const x = columns[0].values[0];
    const xs = p.state.data?.[0] ?? [];
    const lo = Math.min(xs[0], xs[xs.length - 1]), hi = Math.max(xs[0], xs[xs.length - 1]);
    p.state.outside = xs.length > 0 && !(power(x) >= lo && power(x) <= hi);
    inside = inside && !p.state.outside;
    p.state.marker = { x, y: columns.slice(1).map((c) => c.values[0]), rounded: p.round(columns.map((c) => c.raw[0])) };
    drawMarker(p.u, p.state, p.figure);
    // The legend shows the marked diameter's values unless a key, the
    // pointer or a finger is reading the plot.
    if (p.state.at === null && !(p.u.cursor.left >= 0)) p.u.setLegend({ idx: null });
  }
  return inside;
}

// Fits the charts to their containers' widths: made again where the
// axes change size with the width.
export function fitPlots(plots) {
  for (const p of plots) {
    const width = Math.max(280, p.el.clientWidth);
    if (axisSize(width) !== axisSize(p.u.width)) {
      p.u.destroy();
      p.u = makeChart(p.uPlot, p, width);
    } else if (width !== p.u.width) {
      p.u.setSize({ width, height: plotHeight(width) });
    }
  }
}

// Each chart's marker drawn into the chart's own canvas, its canvas
// hidden, for paper: on paper a canvas over another covers it whole.
export function flattenPlots(plots) {
  for (const p of plots) {
    const marker = p.u.over.querySelector("canvas.marker");
    if (!marker) continue;
    p.u.ctx.drawImage(marker, p.u.bbox.left, p.u.bbox.top);
    marker.style.display = "none";
  }
}

// Draws the charts again in the stylesheet's colours, after the scheme
// changed (uPlot keeps its colours from when it was made), as wide as they
// are or as width.
export function restylePlots(plots, width) {
  for (const p of plots) {
    const w = width ?? p.u.width;
    p.u.destroy();
    p.u = makeChart(p.uPlot, p, w);
  }
}
