// The page: the diameter field, the samples, velnor's figures and tables,
// the two figures against the diameter, and the saves, all from the core;
// and the scripting interface, globalThis.velnor.

import { loadCore } from "./core.js";
import { figureElements, showView, showTables } from "./figures.js";
import { fitPlots, makePlots, parseCsv, plotColumns, showMarker, showSweep } from "./plot.js";
import { saveFile } from "./save.js";
import { loadUplot } from "./uplot.js";

// The most steps the page draws; a larger sweep is for velnor-table itself.
const mostSteps = 5000;

// velnor-table's messages, past the first few lines told by their count:
// a sweep out of range has one for each step.
function shortened(stderr) {
  const lines = stderr.trimEnd().split("\n");
  if (lines.length <= 4) return lines.join("\n");
  return [...lines.slice(0, 3), `(and ${lines.length - 3} lines more like these)`].join("\n");
}

// What the plots and their CSV still show while the sweep's fields are
// refused: args are velnor-table's, --from F --to T --steps N.
function stillShown(args) {
  const [, from, , to, , steps] = args;
  return `The plots and the CSV of the sweep are still for ${from} to ${to} m in ${steps} steps.`;
}

// Marks a field as holding what velnor refuses, for screen readers.
function markInvalid(field, invalid) {
  if (invalid) field.setAttribute("aria-invalid", "true");
  else field.removeAttribute("aria-invalid");
}

function notReady() {
  throw new Error("velnor is not ready yet: await velnor.ready");
}

const velnor = { ready: null, session: notReady, table: notReady };
globalThis.velnor = velnor;

// Everything the page does once the core is loaded: the figures at once,
// the plots once the figures are on the screen.  Resolves when both are.
function startPage(doc, core) {
  const $ = (id) => doc.getElementById(id);
  const field = $("diameter");
  const el = figureElements(doc);
  let plots = null;
  const samples = core.samples();
  const columns = "--columns=" + plotColumns();
  let shown = null; // the diameter word whose figures are shown
  let sweepArgs = null; // the last sweep drawn, as velnor-table's arguments

  // The field: velnor's figures, or its message, and the marker.
  function update() {
    const view = core.view(field.value);
    shown = showView(el, view, shown);
    markInvalid(field, view.kind === "refused");
    if (shown !== null && plots !== null) showMarker(plots, parseCsv(core.table([columns, shown]).stdout));
  }

  // The sweep the figures show, from its three fields.
  function drawSweep() {
    if (plots === null) return;
    const from = $("from").value, to = $("to").value, steps = $("steps").value;
    const args = ["--from", from, "--to", to, "--steps", steps];
    const r = core.table([...args, columns]);
    const sweep = r.status === 0 ? parseCsv(r.stdout) : null;
    let message = r.status === 0 ? "" : shortened(r.stderr);
    if (sweep && sweep.diameter_m.raw.length > mostSteps) message = `The page draws at most ${mostSteps} steps.`;
    const refused = sweep === null || message !== "";
    if (refused && sweepArgs !== null) message += "\n" + stillShown(sweepArgs);
    $("sweep-verdict").textContent = message.trim();
    $("sweep").classList.toggle("refused", refused);
    for (const id of ["from", "to", "steps"]) markInvalid($(id), refused);
    if (refused) return;
    sweepArgs = args;
    const marked = parseCsv(core.table([columns, ...samples.map((s) => s.word)]).stdout);
    showSweep(plots, sweep, marked, samples.map((s) => s.name));
  }

  const list = $("samples");
  for (const s of samples) {
    const b = doc.createElement("button");
    b.type = "button";
    b.className = "sample";
    b.textContent = s.name.replace(/\s+/g, " ");
    const d = doc.createElement("span");
    d.textContent = `${s.word} m`;
    b.append(" ", d);
    b.addEventListener("click", () => {
      field.value = s.word;
      update();
    });
    list.append(b);
  }

  field.addEventListener("input", update);
  $("form").addEventListener("submit", (e) => {
    e.preventDefault();
    update();
  });
  for (const box of [el.showDt, el.showHli]) box.addEventListener("change", () => showTables(el));
  for (const id of ["from", "to", "steps"]) $(id).addEventListener("input", drawSweep);
  $("sweep").addEventListener("submit", (e) => {
    e.preventDefault();
    drawSweep();
  });

  $("save-txt").addEventListener("click", () => {
    if (shown !== null) saveFile(doc, "velnor.txt", core.session(`${shown} 2 3 0`).transcript, "text/plain");
  });
  $("save-csv").addEventListener("click", () => {
    if (shown !== null) saveFile(doc, "velnor-table.csv", core.table([shown]).stdout, "text/csv");
  });
  $("save-sweep").addEventListener("click", () => {
    if (sweepArgs !== null) saveFile(doc, "velnor-table-sweep.csv", core.table(sweepArgs).stdout, "text/csv");
  });
  update();
  performance.mark("velnor-figures");
  return new Promise((resolve) => {
    setTimeout(() => {
      plots = makePlots(doc, loadUplot());
      globalThis.addEventListener("resize", () => fitPlots(plots));
      drawSweep();
      update();
      resolve();
    }, 0);
  });
}

// The marks time the start for the benchmark: the modules running, the core
// loaded, the figures shown, the plots drawn.
performance.mark("velnor-start");
velnor.ready = loadCore(globalThis.createVelnorCore).then(async (core) => {
  performance.mark("velnor-core");
  velnor.session = core.session;
  velnor.table = core.table;
  await startPage(document, core);
  performance.mark("velnor-plots");
  return velnor;
});
