// The two figures, drawn with uPlot from velnor-table's columns as the core
// prints them: energies, and crater and dust, against the diameter on log
// axes, with the sample asteroids and the current diameter marked.  The
// values under the pointer are velnor-table's own digits.

const marker = "#b00020";

// What each figure draws: columns of velnor-table, with their looks.
export const figures = [
  {
    id: "plot-energy",
    yLabel: "megatons of TNT",
    sampleColumn: "vaporization_per_charge_mt",
    series: [
      { column: "impact_energy_min_mt", label: "impact at 11.2 km/s", stroke: "#c0392b", scale: "y" },
      { column: "impact_energy_max_mt", label: "impact at 40 km/s", stroke: "#c0392b", dash: [6, 4], scale: "y" },
      { column: "vaporization_per_charge_mt", label: "vaporize, per charge", stroke: "#1f5fa8", scale: "y" },
      { column: "melting_per_charge_mt", label: "melt, per charge", stroke: "#1e7b34", dash: [8, 4], scale: "y" },
      { column: "fragmentation_mt", label: "fragment, both charges", stroke: "#6c3fa0", dash: [2, 3], scale: "y" },
    ],
    bands: [[2, 1, "rgba(192, 57, 43, 0.12)"]],
  },
  {
    id: "plot-crater",
    yLabel: "crater (km)",
    y2Label: "dust layer (m)",
    sampleColumn: "crater_radius_max_km",
    series: [
      { column: "crater_radius_min_km", label: "crater radius, 11.2 km/s", stroke: "#1f5fa8", scale: "y" },
      { column: "crater_radius_max_km", label: "crater radius, 40 km/s", stroke: "#1f5fa8", dash: [6, 4], scale: "y" },
      { column: "crater_depth_min_km", label: "crater depth, 11.2 km/s", stroke: "#b35900", scale: "y" },
      { column: "crater_depth_max_km", label: "crater depth, 40 km/s", stroke: "#b35900", dash: [6, 4], scale: "y" },
      { column: "dust_layer_min_m", label: "dust layer, 11.2 km/s (m)", stroke: "#1e7b34", scale: "dust" },
      { column: "dust_layer_max_m", label: "dust layer, 40 km/s (m)", stroke: "#1e7b34", dash: [6, 4], scale: "dust" },
    ],
    bands: [[2, 1, "rgba(31, 95, 168, 0.12)"], [4, 3, "rgba(179, 89, 0, 0.12)"], [6, 5, "rgba(30, 123, 52, 0.12)"]],
  },
];

// The columns the figures need, for velnor-table's --columns.
export function plotColumns() {
  const names = new Set(["diameter_m"]);
  for (const f of figures) for (const s of f.series) names.add(s.column);
  return [...names].join(",");
}

// velnor-table's csv as columns: the texts as printed, and their numbers.
export function parseCsv(text) {
  const lines = text.split("\r\n").filter((l) => l !== "");
  const names = lines[0].split(",");
  const raw = names.map(() => []);
  for (const l of lines.slice(1)) l.split(",").forEach((v, i) => raw[i].push(v));
  const column = {};
  names.forEach((n, i) => { column[n] = { raw: raw[i], values: raw[i].map(Number) }; });
  return column;
}

// The plots draw each value's power of ten, log10 of it, on linear
// scales: uPlot's own log axes lose their lines past 1e32 and below 1e-32,
// and loop for ever on some ranges below 1e-22, which sweeps of huge or
// tiny asteroids reach.  A value that is not positive has no point.
const power = (v) => (v > 0 ? Math.log10(v) : null);

// Powers of ten as 10 with a superscript exponent, for the axes.
const superscript = { "-": "\u207b", 0: "\u2070", 1: "\u00b9", 2: "\u00b2", 3: "\u00b3", 4: "\u2074",
  5: "\u2075", 6: "\u2076", 7: "\u2077", 8: "\u2078", 9: "\u2079" };
function powerLabel(e) {
  return "10" + String(e).replace(/./g, (c) => superscript[c]);
}

// A scale: the whole decades around the powers drawn.
function decades(u, min, max) {
  if (min == null || max == null) return [0, 1];
  const lo = Math.floor(min), hi = Math.ceil(max);
  return hi > lo ? [lo, hi] : [lo - 1, hi + 1];
}

// The lines of an axis: each power of ten, with 2 to 9 times it where a
// decade has room for them, else every so many powers so that some sixty
// lines remain.
function powerSplits(u, axis, min, max) {
  const length = (axis === 0 ? u.bbox.width : u.bbox.height) / (devicePixelRatio || 1);
  const step = Math.max(1, Math.ceil((max - min) / 60));
  const times = length / (max - min) >= 40 ? [1, 2, 3, 4, 5, 6, 7, 8, 9] : [1];
  const splits = [];
  for (let e = Math.floor(min / step) * step; e <= max; e += step) {
    for (const t of times) {
      const p = e + Math.log10(t);
      if (p >= min && p <= max) splits.push(p);
    }
  }
  return splits;
}

// Labels every power of ten drawn, or every second or third when they
// would crowd.
function powerTicks(u, splits, axis) {
  const whole = (p) => Math.abs(p - Math.round(p)) < 1e-9;
  const powers = splits.filter(whole);
  const gap = powers.length > 1 ? Math.round(powers[1] - powers[0]) : 1;
  const room = axis === 0 ? u.bbox.width / 48 : u.bbox.height / 22;
  const every = gap * Math.max(1, Math.ceil(powers.length / Math.max(1, room / (devicePixelRatio || 1))));
  return splits.map((p) => (whole(p) && Math.round(p) % every === 0 ? powerLabel(Math.round(p)) : ""));
}

// Draws the sample asteroids (dots with their names) and the current
// diameter (a line, and a dot on each curve).  Where each dot went, in CSS
// pixels, is left on the plot's element for the page's tests.
function drawMarks(u, state, figure) {
  const ctx = u.ctx;
  const { left, top, width, height } = u.bbox;
  const dpr = devicePixelRatio || 1;
  ctx.save();
  ctx.beginPath();
  ctx.rect(left, top, width, height);
  ctx.clip();
  const samples = state.samples;
  if (samples) {
    ctx.fillStyle = "#222";
    ctx.font = `${11 * dpr}px system-ui, sans-serif`;
    const dots = [];
    samples.names.forEach((name, i) => {
      if (!(samples.x[i] > 0 && samples.y[i] > 0)) return;
      const x = u.valToPos(power(samples.x[i]), "x", true);
      const y = u.valToPos(power(samples.y[i]), "y", true);
      dots.push([x / dpr, y / dpr]);
      ctx.beginPath();
      ctx.arc(x, y, 3 * dpr, 0, 2 * Math.PI);
      ctx.fill();
      if (width > 500 * dpr) {
        ctx.save();
        ctx.translate(x + 5 * dpr, y + 4 * dpr);
        ctx.rotate(0.6);
        ctx.fillText(name.split(" ")[0], 0, 0);
        ctx.restore();
      }
    });
    state.el.dataset.samples = JSON.stringify(dots);
  }
  const m = state.marker;
  if (m) {
    const x = Math.round(u.valToPos(power(m.x), "x", true));
    ctx.setLineDash([]);
    ctx.strokeStyle = marker;
    ctx.fillStyle = marker;
    ctx.lineWidth = 2 * dpr;
    ctx.beginPath();
    ctx.moveTo(x, top);
    ctx.lineTo(x, top + height);
    ctx.stroke();
    const tops = figure.series.map((s, i) => {
      if (!(m.y[i] > 0)) return null;
      const y = u.valToPos(power(m.y[i]), s.scale, true);
      ctx.beginPath();
      ctx.arc(x, y, 4 * dpr, 0, 2 * Math.PI);
      ctx.fill();
      return y / dpr;
    });
    state.el.dataset.markerLeft = String(x / dpr);
    state.el.dataset.markerTops = JSON.stringify(tops);
  }
  ctx.restore();
}

// A curve's dash as a CSS border style: short dashes read as dots.
function legendDash(dash) {
  if (!dash) return "solid";
  return dash[0] <= 3 ? "dotted" : "dashed";
}

// One uPlot chart for a figure; state holds what it marks and its texts.
function makeChart(uPlot, figure, el, width) {
  const state = { raw: [], samples: null, marker: null, el };
  // Under the pointer, the sweep's row there; elsewhere the marked diameter's.
  const shown = (k, i) => (i == null ? state.marker?.raw[k]?.[0] : state.raw[k]?.[i]) ?? "\u2014";
  const series = [
    { label: "diameter (m)", value: (u, v, si, i) => shown(0, i) },
    ...figure.series.map((s, k) => ({
      label: s.label, stroke: s.stroke, width: 2, dash: s.dash, scale: s.scale, spanGaps: true,
      value: (u, v, si, i) => shown(k + 1, i),
    })),
  ];
  const logAxis = { splits: powerSplits, values: powerTicks };
  const axes = [
    { ...logAxis, label: "asteroid diameter (m)" },
    { ...logAxis, label: figure.yLabel, scale: "y", size: 60 },
  ];
  const scales = { x: { time: false, range: decades }, y: { range: decades } };
  if (figure.y2Label) {
    axes.push({ ...logAxis, label: figure.y2Label, scale: "dust", side: 1, size: 60, grid: { show: false } });
    scales.dust = { range: decades };
  }
  const opts = {
    width, height: width < 500 ? 260 : 340,
    series, axes, scales,
    bands: figure.bands.map(([a, b, fill]) => ({ series: [a, b], fill })),
    cursor: { drag: { x: false, y: false }, points: { show: false } },
    // The legend's swatches in each curve's dash, as the colours pair up.
    legend: { live: true, markers: { dash: (u, i) => legendDash(u.series[i].dash) } },
    hooks: { draw: [(u) => drawMarks(u, state, figure)] },
  };
  const data = [[0, 1], ...figure.series.map(() => [0, 1])];
  const u = new uPlot(opts, data, el);
  return { u, state, figure, el };
}

// Both figures, in their containers.
export function makePlots(doc, uPlot) {
  return figures.map((f) => {
    const el = doc.getElementById(f.id);
    return makeChart(uPlot, f, el, Math.max(280, el.clientWidth));
  });
}

// Redraws the curves for a sweep and the samples' dots.
export function showSweep(plots, sweep, samples, names) {
  for (const p of plots) {
    p.state.raw = [sweep.diameter_m.raw, ...p.figure.series.map((s) => sweep[s.column].raw)];
    p.state.samples = {
      names, x: samples.diameter_m.values, y: samples[p.figure.sampleColumn].values,
    };
    const powers = (column) => column.values.map(power);
    p.u.setData([powers(sweep.diameter_m), ...p.figure.series.map((s) => powers(sweep[s.column]))]);
  }
}

// Moves the marker to the current diameter: row is its csv, parsed.
export function showMarker(plots, row) {
  for (const p of plots) {
    const columns = [row.diameter_m, ...p.figure.series.map((s) => row[s.column])];
    p.state.marker = {
      x: columns[0].values[0], y: columns.slice(1).map((c) => c.values[0]), raw: columns.map((c) => c.raw),
    };
    p.u.redraw(false, false);
    p.u.setLegend({ idx: null });
  }
}

// Fits the charts to their containers' widths.
export function fitPlots(plots) {
  for (const p of plots) {
    const width = Math.max(280, p.el.clientWidth);
    if (width !== p.u.width) p.u.setSize({ width, height: width < 500 ? 260 : 340 });
  }
}
