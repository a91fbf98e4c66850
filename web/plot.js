// The two figures, drawn with uPlot from velnor-table's columns as the core
// computes them: energies, and crater and dust, against the diameter on log
// axes from one end of the sweep to the other, with the sample asteroids in
// the sweep and the current diameter marked.  The values shown are the
// core's, to four significant digits; the pointer, a finger dragged along
// the plot, or the arrow keys on the focused plot choose the diameter they
// are read at.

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

// A sweep's columns to be computed, a Float64Array of rows each by name:
// the core writes into them a piece at a time (core.sweepValues).
export function sweepArrays(rows) {
  return Object.fromEntries(plotColumns().split(",").map((name) => [name, new Float64Array(rows)]));
}

// The plots draw each value's power of ten, log10 of it, on linear
// scales: uPlot's own log axes lose their lines past 1e32 and below 1e-32,
// and loop for ever on some ranges below 1e-22, which sweeps of huge or
// tiny asteroids reach.  A value that is not positive has no point.
const power = (v) => (v > 0 ? Math.log10(v) : null);

// The x scale: from one end of the sweep to the other, From to To.
function sweepEnds(u, min, max) {
  if (min == null || max == null) return [0, 1];
  return max > min ? [min, max] : [min - 1, max + 1];
}

// The y scale: the least value to the largest, with a little room.
function valueRoom(u, min, max) {
  if (min == null || max == null) return [0, 1];
  const room = Math.max((max - min) / 25, 0.02);
  return [min - room, max + room];
}

// Where the page is narrow, the axes' texts are smaller, the value axis's
// name is written across above it rather than up beside it, and a label in
// words takes two lines, so that the drawing keeps its width.
const narrowWidth = (width) => width < 500;
const fontSize = (width) => (narrowWidth(width) ? 11 : 12);
const axisFont = (width) => `${fontSize(width)}px system-ui, sans-serif`;
const axisLabelFont = (width) => `bold ${axisFont(width)}`;
const lineGap = 1.25;
const tickSize = (width) => (narrowWidth(width) ? 3 : 10);
const tickGap = (width) => (narrowWidth(width) ? 2 : 5);
// The space above and right of the drawing: above, for the value axis's
// name where it is written across; right, for half the last label.
const padding = (width) => (narrowWidth(width) ? [20, 6, 0, 0] : [12, 30, 0, 0]);

// A text's width in CSS pixels in a font, its widest line; each measured once.
const widths = new Map();
let measure = null;
function textWidth(text, font) {
  const key = `${font}|${text}`;
  let w = widths.get(key);
  if (w === undefined) {
    measure ??= document.createElement("canvas").getContext("2d");
    measure.font = font;
    w = Math.max(...text.split("\n").map((line) => measure.measureText(line).width));
    widths.set(key, w);
  }
  return w;
}

// Ticks at k × m × 10^e from 10^lo to 10^hi (m 1, 2 or 5): each its number
// for the core ("15e2") and its place, a power; null if there are too many.
function multiples(lo, hi, m, e) {
  const step = m * 10 ** e;
  const first = Math.max(1, Math.ceil((10 ** lo / step) * (1 - 1e-12)));
  const last = Math.floor((10 ** hi / step) * (1 + 1e-12));
  if (!(last - first < 40)) return null;
  const ticks = [];
  for (let k = first; k <= last; k++) ticks.push({ name: `${k * m}e${e}`, at: Math.log10(k * m) + e });
  return ticks;
}

// Ticks at t × 10^p for every power p, a multiple of every, from lo to hi,
// and each t of times.
function perDecade(lo, hi, every, times) {
  const ticks = [];
  for (let p = Math.floor(lo / every) * every; p <= hi + 1e-9; p += every) {
    for (const t of times) {
      const at = p + Math.log10(t);
      if (at >= lo - 1e-9 && at <= hi + 1e-9) ticks.push({ name: `${t}e${p}`, at });
    }
  }
  return ticks;
}

// The ways to tick an axis from lo to hi, finest first: within less than
// a decade or so, round numbers evenly spaced (1,000, 1,500, 2,000...); within
// a few, 1, 2 and 5 times each power of ten; else the powers of ten, every
// one, two, three... of them.
function tickings(lo, hi) {
  const span = hi - lo;
  const all = [];
  if (span < 0.8 && lo > -290 && hi < 290) {
    const even = [];
    for (let e = Math.floor(hi) - 5; e <= Math.ceil(hi); e++) {
      for (const m of [1, 2, 5]) {
        const ticks = multiples(lo, hi, m, e);
        if (ticks !== null && ticks.length >= 2) even.push(ticks);
      }
    }
    all.push(...even.sort((a, b) => b.length - a.length));
  }
  if (span < 3) all.push(perDecade(lo, hi, 1, [1, 2, 5]));
  for (const every of [1, 2, 3, 4, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000]) {
    if (span / every <= 400) all.push(perDecade(lo, hi, every, [1]));
  }
  return all.filter((ticks) => ticks.length > 0);
}

// An axis's lines and labels for the scale from lo to hi: the first of the
// choices (tickings) whose labels fit, none over another or past the ends
// of the axis, with lines between where there is room for them.  text(name)
// is the core's label for a tick; along gives a place in CSS pixels, and
// room the ends of the axis; extent the ends of a label along the axis.
function axisTicks(lo, hi, choices, text, along, room, extent) {
  const fits = (ticks) => {
    const boxes = ticks.map((t) => [...extent(text(t.name), along(t.at)), t.name])
      .filter(([a, b]) => a >= room[0] && b <= room[1]) // past an end: no label there
      .sort((x, y) => x[0] - y[0]);
    if (boxes.some(([a], i) => i > 0 && a < boxes[i - 1][1] + 6)) return null;
    return boxes.length >= 2 ? new Set(boxes.map((b) => b[2])) : null;
  };
  let labelled = null, chosen = choices[choices.length - 1];
  for (const ticks of choices) {
    labelled = fits(ticks);
    if (labelled !== null) {
      chosen = ticks;
      break;
    }
  }
  labelled ??= new Set(chosen.map((t) => t.name));
  // Lines: the finest ticking at least 6 pixels apart, with the labels'.
  const apart = (ticks) => ticks.every((t, i) => i === 0 || Math.abs(along(t.at) - along(ticks[i - 1].at)) >= 6);
  const lines = [...choices.filter((ticks) => ticks.length <= 150).concat([perDecade(lo, hi, 1, [1, 2, 3, 4, 5, 6, 7,
    8, 9])]).filter(apart).sort((a, b) => b.length - a.length)[0] ?? [], ...chosen];
  // One line a place ("10e2" and "1e3" are one), the labels' ticks last.
  const byPlace = new Map();
  for (const t of lines) byPlace.set(t.at.toFixed(9), t);
  const splits = [...byPlace.values()].sort((a, b) => a.at - b.at);
  return { splits: splits.map((t) => t.at), texts: splits.map((t) => (labelled.has(t.name) ? text(t.name) : "")) };
}

// The ticks of each axis, worked out once a layout (uPlot asks for the
// lines, then their labels): the x axis's labels side by side, the y
// axis's one above the other, in words on two lines where the page is narrow.
function ticksOf(p) {
  return (u, axis, min, max) => {
    const dpr = devicePixelRatio || 1;
    const width = u.width;
    const font = axisFont(width);
    const length = (axis === 0 ? u.bbox.width : u.bbox.height) / dpr;
    const along = (at) => ((axis === 0 ? at - min : max - at) / (max - min)) * length;
    const lines = (t) => (axis === 1 && narrowWidth(width) ? t.replace(/ (\p{L}+)$/u, "\n$1") : t);
    const choices = tickings(min, max);
    p.ticks(choices.flat().map((t) => t.name)); // asked of the core at once
    const text = (name) => lines(p.ticks([name])[0]);
    const height = fontSize(width) * lineGap;
    const [top, right] = padding(width);
    const extent = axis === 0
      ? (t, at) => [at - textWidth(t, font) / 2, at + textWidth(t, font) / 2]
      : (t, at) => [at - height / 2, at + height * (t.split("\n").length - 0.5)];
    const room = axis === 0 ? [-20, length + right] : [-(narrowWidth(width) ? top - 16 : top), length + 8];
    const ticks = axisTicks(min, max, choices, text, along, room, extent);
    p.state.ticks[axis] = ticks;
    u.root.dataset[`ticks${axis}`] = JSON.stringify(ticks.texts.filter((t) => t !== ""));
    return ticks.splits;
  };
}

// The labels of the lines ticksOf gave.
const tickTexts = (p) => (u, splits, axis) => p.state.ticks[axis].texts;

// The value axis's width: its widest label, with its tick and gap.
const valueAxisSize = (width) => (u, values) => {
  const widest = Math.max(0, ...(values ?? []).map((t) => (t ? textWidth(t, axisFont(width)) : 0)));
  return Math.ceil(widest) + tickSize(width) + tickGap(width) + 2;
};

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

// Each curve as drawn, in the overlay's pixels: its points' places, x
// rising, for the labels to keep clear of.
function curvesDrawn(u, state) {
  state.curves = null;
  if (!state.data) return;
  const xs = state.data[0];
  const { width, height } = u.bbox;
  const { min: x0, max: x1 } = u.scales.x, { min: y0, max: y1 } = u.scales.y;
  const px = new Float64Array(xs.length);
  for (let i = 0; i < xs.length; i++) px[i] = ((xs[i] - x0) / (x1 - x0)) * width;
  state.curves = {
    x: px,
    y: state.data.slice(1).map((ys) => {
      const py = new Float64Array(ys.length);
      for (let i = 0; i < ys.length; i++) py[i] = ys[i] === null ? NaN : ((y1 - ys[i]) / (y1 - y0)) * height;
      return py;
    }),
  };
}

// Two boxes [x, y, w, h] overlap.
const overlap = (a, b) => a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];

// The distance from a point to a box.
function distance([x, y], [bx, by, bw, bh]) {
  const dx = Math.max(bx - x, 0, x - bx - bw), dy = Math.max(by - y, 0, y - by - bh);
  return Math.hypot(dx, dy);
}

// The segment from (ax, ay) to (bx, by) crosses the box (Liang and Barsky's
// clipping: the part of the segment inside each of its four edges).
function crosses(ax, ay, bx, by, [x, y, w, h]) {
  let t0 = 0, t1 = 1;
  const dx = bx - ax, dy = by - ay;
  for (const [p, q] of [[-dx, ax - x], [dx, x + w - ax], [-dy, ay - y], [dy, y + h - ay]]) {
    if (p === 0) {
      if (q < 0) return false;
    } else if (p < 0) {
      t0 = Math.max(t0, q / p);
    } else {
      t1 = Math.min(t1, q / p);
    }
  }
  return t0 <= t1;
}

// A box crosses a curve as drawn, or comes within pad of it.
function onCurves(curves, [x, y, w, h], pad) {
  if (!curves) return false;
  const box = [x - pad, y - pad, w + 2 * pad, h + 2 * pad];
  const xs = curves.x;
  // The segments that reach into the box's columns, found by halving.
  let lo = 0, hi = xs.length - 1;
  while (lo < hi) {
    const mid = (lo + hi + 1) >> 1;
    if (xs[mid] <= box[0]) lo = mid;
    else hi = mid - 1;
  }
  for (const ys of curves.y) {
    for (let i = lo; i + 1 < xs.length && xs[i] <= box[0] + box[2]; i++) {
      if (ys[i] === ys[i] && ys[i + 1] === ys[i + 1] && crosses(xs[i], ys[i], xs[i + 1], ys[i + 1], box)) return true;
    }
  }
  return false;
}

// The places for a label of w by h around a dot at (x, y), nearest first:
// each distance, beside, then at the corners, then above and below.
function placesAround(x, y, w, h, dpr) {
  const places = [];
  for (const d of [3, 6, 10, 14].map((v) => v * dpr)) {
    const c = d * 0.7;
    places.push([x + d, y - h / 2], [x - d - w, y - h / 2], [x + c, y + c], [x - c - w, y - c - h],
      [x + c, y - c - h], [x - c - w, y + c], [x - w / 2, y - d - h], [x - w / 2, y + d],
      [x, y - d - h], [x - w, y + d], [x - w, y - d - h], [x, y + d]);
  }
  return places;
}

// Where a sample's label goes: the first place around its dot inside the
// drawing, over no label or dot, clear of the marker's line, nearer its own
// dot than any other and clear of the curves; tries the name, then the
// number alone, and only then lets a curve pass under the number, which
// its halo keeps legible.  The box is the text's ink, its baseline the
// box's top and ascent; null if nothing fits.
function placeLabel(ctx, dot, texts, area, clear) {
  const { dpr } = clear;
  const tries = texts.map((text) => [text, true]).concat([[texts[texts.length - 1], false]]);
  for (const [text, offCurves] of tries) {
    const ink = ctx.measureText(text);
    const ascent = ink.actualBoundingBoxAscent, w = ink.width, h = ascent + ink.actualBoundingBoxDescent;
    for (const [px, py] of placesAround(dot[0], dot[1], w, h, dpr)) {
      const r = [px, py, w, h];
      if (px < area[0] + dpr || py < area[1] + dpr || px + w > area[2] - dpr || py + h > area[3] - dpr) continue;
      if (clear.taken.some((t) => overlap(t, r))) continue;
      if (clear.marker !== null && px - 3 * dpr < clear.marker && clear.marker < px + w + 3 * dpr) continue;
      const own = distance(dot, r);
      if (clear.dots.some((o) => (o[0] !== dot[0] || o[1] !== dot[1]) && distance(o, r) <= own + 2 * dpr)) continue;
      if (offCurves && onCurves(clear.curves, r, 1.5 * dpr)) continue;
      return { text, r, ascent };
    }
  }
  return null;
}

// The overlay's own canvas, over the plotting area: moving the marker draws
// it alone, not the whole chart again.
function overlayCanvas(u) {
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

// Draws the current diameter: a line, and a dot on each curve; returns
// where they went in the overlay's pixels ({x, ys}), or null.  Where, in
// CSS pixels of the chart, is left on the plot's element for the page's
// tests too.
function drawMarker(ctx, u, state, figure) {
  const { left, top } = u.bbox;
  const dpr = devicePixelRatio || 1;
  const m = state.marker;
  state.el.dataset.markerLeft = "";
  state.el.dataset.markerTops = "[]";
  if (!m || state.outside) return null;
  const x = Math.round(u.valToPos(power(m.x), "x", true)) - left;
  ctx.strokeStyle = state.colour("--plot-marker");
  ctx.fillStyle = state.colour("--plot-marker");
  ctx.lineWidth = 2 * dpr;
  ctx.beginPath();
  ctx.moveTo(x, 0);
  ctx.lineTo(x, ctx.canvas.height);
  ctx.stroke();
  const ys = figure.series.map((curve, i) => {
    if (!(m.y[i] > 0)) return null;
    const y = u.valToPos(power(m.y[i]), "y", true) - top;
    ctx.beginPath();
    ctx.arc(x, y, 4 * dpr, 0, 2 * Math.PI);
    ctx.fill();
    return y;
  });
  state.el.dataset.markerLeft = String((x + left) / dpr);
  state.el.dataset.markerTops = JSON.stringify(ys.map((y) => (y === null ? null : (y + top) / dpr)));
  return { x, ys };
}

// The sample asteroids the sweep reaches, where their dots go in the
// overlay's pixels.
function sampleDots(u, state) {
  const samples = state.samples;
  const xs = state.data?.[0];
  if (!samples || !xs || xs.length === 0) return [];
  const { left, top, width, height } = u.bbox;
  const dots = [];
  samples.names.forEach((name, i) => {
    const px = power(samples.x[i]), py = power(samples.y[i]);
    if (px === null || py === null) return;
    // Inside the drawing, which runs from one end of the sweep to the other.
    const x = u.valToPos(px, "x", true) - left, y = u.valToPos(py, "y", true) - top;
    if (y >= 0 && y <= height && x >= 0 && x <= width) dots.push({ i, x, y, name });
  });
  return dots;
}

// Draws the sample asteroids over the marker, numbered dots ringed with the
// paper's colour, with their names where they fit, each label beside its
// own dot, clear of every other, of the marker and of the curves.
function drawSamples(ctx, u, state, marker) {
  const dots = sampleDots(u, state);
  const { left, top, width, height } = u.bbox;
  const dpr = devicePixelRatio || 1;
  ctx.font = `${11 * dpr}px system-ui, sans-serif`;
  ctx.textBaseline = "alphabetic";
  const r = 3 * dpr;
  const paper = state.colour("--paper");
  for (const d of dots) {
    ctx.beginPath();
    ctx.arc(d.x, d.y, r + 1.5 * dpr, 0, 2 * Math.PI);
    ctx.fillStyle = paper;
    ctx.fill();
    ctx.beginPath();
    ctx.arc(d.x, d.y, r, 0, 2 * Math.PI);
    ctx.fillStyle = state.colour("--plot-sample");
    ctx.fill();
  }
  const ring = r + 1.5 * dpr;
  const taken = dots.map((d) => [d.x - ring, d.y - ring, 2 * ring, 2 * ring]);
  for (const y of marker?.ys ?? []) if (y !== null) taken.push([marker.x - 5 * dpr, y - 5 * dpr, 10 * dpr, 10 * dpr]);
  const clear = { dpr, taken, marker: marker?.x ?? null, dots: dots.map((d) => [d.x, d.y]), curves: state.curves };
  const wide = width / dpr > 500;
  const labels = [];
  ctx.lineWidth = 3 * dpr;
  ctx.strokeStyle = paper;
  ctx.fillStyle = state.colour("--plot-sample");
  // Left to right, so that crowded samples take the places nearest.
  for (const d of [...dots].sort((a, b) => a.x - b.x)) {
    const number = String(d.i + 1);
    const texts = wide ? [`${number} ${d.name}`, number] : [number];
    const placed = placeLabel(ctx, [d.x, d.y], texts, [0, 0, width, height], clear);
    if (placed === null) continue;
    taken.push(placed.r);
    ctx.strokeText(placed.text, placed.r[0], placed.r[1] + placed.ascent);
    ctx.fillText(placed.text, placed.r[0], placed.r[1] + placed.ascent);
    const [x, y, w, h] = placed.r;
    labels.push({ sample: d.i, text: placed.text, box: [(x + left) / dpr, (y + top) / dpr, w / dpr, h / dpr] });
  }
  state.el.dataset.samples = JSON.stringify(dots.map((d) => [(d.x + left) / dpr, (d.y + top) / dpr, d.i]));
  state.el.dataset.labels = JSON.stringify(labels);
}

// The marks over the curves, on a canvas of their own: the current
// diameter, and over it the samples' dots and labels.
function drawOverlay(u, state, figure) {
  const c = overlayCanvas(u);
  const ctx = c.getContext("2d");
  ctx.clearRect(0, 0, c.width, c.height);
  drawSamples(ctx, u, state, drawMarker(ctx, u, state, figure));
}

// The value axis's name written across above it, where the page is narrow.
function drawValueName(u, name, colour) {
  if (!narrowWidth(u.width)) return;
  const dpr = devicePixelRatio || 1;
  u.ctx.save();
  u.ctx.font = `bold ${fontSize(u.width) * dpr}px system-ui, sans-serif`;
  u.ctx.fillStyle = colour;
  u.ctx.textAlign = "left";
  u.ctx.textBaseline = "top";
  u.ctx.fillText(name, 0, 2 * dpr);
  u.ctx.restore();
}

// The legend's swatches: a stretch of each curve, in its colour and dash,
// so that the curves of the two speeds are told apart on paper in black
// and white too.
function drawSwatches(u, figure, colour) {
  const rows = u.root.querySelectorAll(".u-legend .u-series");
  figure.series.forEach((s, k) => {
    const marker = rows[k + 1]?.querySelector(".u-marker");
    if (!marker) return;
    const dash = s.dash ? s.dash.join(" ") : "none";
    marker.innerHTML = `<svg width="24" height="10" aria-hidden="true"><line x1="0" y1="5" x2="24" y2="5" ` +
      `stroke="${colour(s.colour)}" stroke-width="2.5" stroke-dasharray="${dash}"/></svg>`;
  });
}

// Taller where the page is narrow, so that the drawing keeps its height.
// On paper a little lower, so that two plots share a Letter sheet.
const plotHeight = (width) => (document.documentElement.classList.contains("printing") ? 290 : narrowWidth(width) ? 320
  : 340);

// Row i of the sweep's values, as the core rounds them to four digits:
// only the row under the pointer is asked for, once.
function roundedRow(p, i) {
  const state = p.state;
  if (!state.values[0] || i >= state.values[0].length) return null;
  if (state.roundedAt?.i !== i) state.roundedAt = { i, texts: p.round(state.values.map((c) => c[i])) };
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
      pxAlign: 0, points: { show: false }, value: (u, v, si, i) => shown(k + 1, i),
    })),
  ];
  const narrow = narrowWidth(width);
  const logAxis = { splits: ticksOf(p), values: tickTexts(p), stroke: axis, grid: { stroke: grid, width: 1 },
    ticks: { stroke: grid, width: 1, size: tickSize(width) }, gap: tickGap(width), font: axisFont(width),
    labelFont: axisLabelFont(width), lineGap };
  const valueName = texts[`${figure.id}.y`];
  const axes = [
    { ...logAxis, label: texts["diameter-axis"], labelSize: narrow ? 16 : 30 },
    { ...logAxis, label: narrow ? null : valueName, scale: "y", size: valueAxisSize(width), labelSize: narrow ? 0 : 30 },
  ];
  const scales = { x: { time: false, range: sweepEnds }, y: { range: valueRoom } };
  const alpha = Number(colour("--plot-band-alpha"));
  const opts = {
    width, height: plotHeight(width), padding: padding(width),
    series, axes, scales,
    bands: figure.bands.map(([a, b, c]) => ({ series: [a, b], fill: faded(colour(c), alpha) })),
    // A dot on each curve at the cursor, and no line across: a height no
    // curve has would read as a value.
    cursor: { drag: { x: false, y: false }, y: false, points: { size: 9, width: 2 } },
    legend: { live: true },
    hooks: {
      draw: [(u) => {
        drawValueName(u, valueName, axis);
        curvesDrawn(u, state);
        drawOverlay(u, state, figure);
      }],
    },
  };
  const u = new uPlot(opts, state.data ?? [[0, 1], ...figure.series.map(() => [0, 1])], p.el);
  drawSwatches(u, figure, colour);
  return u;
}

// Both figures, in their containers, with their keyboard and touch
// reading; round(numbers) gives the values as the core writes them,
// ticks(names) the axes' labels, texts the words (plotTexts), and read(p,
// text) is told what the keys have chosen.  Each container's words for a
// page that draws no plot give way to the chart, which takes the focus.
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
    el.replaceChildren();
    el.tabIndex = 0;
    const state = { values: [], roundedAt: null, samples: null, marker: null, outside: false, el, data: null, at: null,
      ticks: [], curves: null };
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

// The powers of a column's first rows, in rising order of the diameter
// (a sweep may run from its larger end): null where a value has none.
function powersOf(column, rows, falling) {
  const out = new Array(rows);
  for (let i = 0; i < rows; i++) out[i] = power(column[falling ? rows - 1 - i : i]);
  return out;
}

// The same rows as they are, in the same order.
function rowsOf(column, rows, falling) {
  const out = column.slice(0, rows);
  return falling ? out.reverse() : out;
}

// Redraws the curves for a sweep (its rows, and its columns by name, as
// sweepArrays holds them) and the samples' dots (the core's rows of them).
export function showSweep(plots, sweep, samples, names) {
  const { rows, columns } = sweep;
  const x = columns.diameter_m;
  const falling = rows > 1 && x[0] > x[rows - 1];
  for (const p of plots) {
    const wanted = [x, ...p.figure.series.map((s) => columns[s.column])];
    p.state.values = wanted.map((c) => rowsOf(c, rows, falling));
    p.state.roundedAt = null;
    p.state.samples = {
      names, x: samples.diameter_m.values, y: samples[p.figure.sampleColumn].values,
    };
    p.state.data = wanted.map((c) => powersOf(c, rows, falling));
    p.state.at = null;
    p.u.setData(p.state.data);
  }
}

// Moves the marker to the current diameter (row: the core's columns of its
// one row); returns false when the sweep does not reach it.  The samples'
// labels are placed again, clear of it.
export function showMarker(plots, row) {
  let inside = true;
  for (const p of plots) {
    const columns = [row.diameter_m, ...p.figure.series.map((s) => row[s.column])];
    const x = columns[0].values[0];
    const xs = p.state.data?.[0] ?? [];
    p.state.outside = xs.length > 0 && !(power(x) >= xs[0] && power(x) <= xs[xs.length - 1]);
    inside = inside && !p.state.outside;
    p.state.marker = { x, y: columns.slice(1).map((c) => c.values[0]), rounded: p.round(columns.map((c) => c.values[0])) };
    drawOverlay(p.u, p.state, p.figure);
    // The legend shows the marked diameter's values unless a key, the
    // pointer or a finger is reading the plot.
    if (p.state.at === null && !(p.u.cursor.left >= 0)) p.u.setLegend({ idx: null });
  }
  return inside;
}

// Fits the charts to their containers' widths: made again where the
// axes change their layout with the width.
export function fitPlots(plots) {
  for (const p of plots) {
    const width = Math.max(280, p.el.clientWidth);
    if (narrowWidth(width) !== narrowWidth(p.u.width)) {
      p.u.destroy();
      p.u = makeChart(p.uPlot, p, width);
    } else if (width !== p.u.width) {
      p.u.setSize({ width, height: plotHeight(width) });
    }
  }
}

// Each chart's overlay drawn into the chart's own canvas, its canvas
// hidden, for paper: on paper a canvas over another covers it whole.
export function flattenPlots(plots) {
  for (const p of plots) {
    const overlay = p.u.over.querySelector("canvas.marker");
    if (!overlay) continue;
    p.u.ctx.drawImage(overlay, p.u.bbox.left, p.u.bbox.top);
    overlay.style.display = "none";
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
