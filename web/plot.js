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

// Powers of ten as 10 with a superscript exponent, for the log axes.
const superscript = { "-": "\u207b", 0: "\u2070", 1: "\u00b9", 2: "\u00b2", 3: "\u00b3", 4: "\u2074",
  5: "\u2075", 6: "\u2076", 7: "\u2077", 8: "\u2078", 9: "\u2079" };
function powerLabel(v) {
  const e = Math.round(Math.log10(v));
  return "10" + String(e).replace(/./g, (c) => superscript[c]);
}
// Labels every decade, or every second or third when they would crowd.
function powerTicks(u, splits, axis) {
  const decade = (v) => Math.abs(Math.log10(v) - Math.round(Math.log10(v))) < 1e-9;
  const decades = splits.filter(decade).length;
  const room = axis === 0 ? u.bbox.width / 48 : u.bbox.height / 22;
  const every = Math.max(1, Math.ceil(decades / Math.max(1, room / (devicePixelRatio || 1))));
  return splits.map((v) => (decade(v) && Math.round(Math.log10(v)) % every === 0 ? powerLabel(v) : ""));
}

// Draws the sample asteroids (dots with their names) and the current
// diameter (a line, and a dot on each curve).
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
    samples.names.forEach((name, i) => {
      const x = u.valToPos(samples.x[i], "x", true);
      const y = u.valToPos(samples.y[i], "y", true);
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
  }
  const m = state.marker;
  if (m) {
    const x = Math.round(u.valToPos(m.x, "x", true));
    ctx.setLineDash([]);
    ctx.strokeStyle = marker;
    ctx.fillStyle = marker;
    ctx.lineWidth = 2 * dpr;
    ctx.beginPath();
    ctx.moveTo(x, top);
    ctx.lineTo(x, top + height);
    ctx.stroke();
    figure.series.forEach((s, i) => {
      if (!(m.y[i] > 0)) return;
      ctx.beginPath();
      ctx.arc(x, u.valToPos(m.y[i], s.scale, true), 4 * dpr, 0, 2 * Math.PI);
      ctx.fill();
    });
    state.el.dataset.markerLeft = String(x / dpr);
  }
  ctx.restore();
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
  const axes = [
    { label: "asteroid diameter (m)", values: powerTicks },
    { label: figure.yLabel, scale: "y", values: powerTicks, size: 60 },
  ];
  const scales = { x: { time: false, distr: 3 }, y: { distr: 3 } };
  if (figure.y2Label) {
    axes.push({ label: figure.y2Label, scale: "dust", side: 1, values: powerTicks, size: 60, grid: { show: false } });
    scales.dust = { distr: 3 };
  }
  const opts = {
    width, height: width < 500 ? 260 : 340,
    series, axes, scales,
    bands: figure.bands.map(([a, b, fill]) => ({ series: [a, b], fill })),
    cursor: { drag: { x: false, y: false }, points: { show: false } },
    legend: { live: true },
    hooks: { draw: [(u) => drawMarks(u, state, figure)] },
  };
  const data = [[1, 10], ...figure.series.map(() => [1, 10])];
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
    p.u.setData([sweep.diameter_m.values, ...p.figure.series.map((s) => sweep[s.column].values)]);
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
