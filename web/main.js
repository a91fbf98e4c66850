// The page: the diameter field, the samples, velnor's figures explained or
// as its exact lines and tables, the two figures against the diameter, the
// saves and copies, and the address that keeps it all, all from the core;
// and the scripting interface, globalThis.velnor.

import { makeHistory, readAddress, writeAddress } from "./address.js";
import { loadCore } from "./core.js";
import { figureElements, showTables, showView, shownLines } from "./figures.js";
import { prettyText } from "./format.js";
import { figures, fitPlots, joinColumns, makePlots, parseCsv, plotColumns, restylePlots, showMarker, showSweep } from "./plot.js";
import { makeReadable } from "./readable.js";
import { copyText, saveFile } from "./save.js";
import { loadUplot } from "./uplot.js";

// How long a sweep field waits for the person to stop typing, in ms.
const pause = 300;

// The rows of a sweep computed at once: some milliseconds of work, so that
// a keystroke meanwhile is not kept waiting.
const piece = 500;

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
  const sweepFields = ["from", "to", "steps"].map($);
  const el = figureElements(doc);
  el.readable = makeReadable(doc, el.readableBox, core.readable());
  $("introduction").textContent = core.introduction();
  $("range").textContent = prettyText(core.range().text);
  const samples = core.samples();
  const columns = "--columns=" + plotColumns();
  let plots = null;
  let marked = null; // the samples' rows, for their dots
  let shown = null; // the diameter word whose figures are shown
  let sweepArgs = null; // the sweep drawn, as velnor-table's arguments
  let judged = null; // the sweep fields last judged
  let sweepTimer = 0;
  let generation = 0; // the sweeps started, the last of which is drawn

  // What the address keeps.
  const state = () => ({
    d: field.value, from: sweepFields[0].value, to: sweepFields[1].value, steps: sweepFields[2].value,
    dt: el.showDt.checked, hli: el.showHli.checked, view: el.viewExact.checked ? "exact" : "readable",
  });
  const history = makeHistory(globalThis, state);

  // The marker at the diameter shown, or the note that the sweep misses it.
  function markDiameter() {
    if (shown === null || plots === null) return;
    const r = core.rows([columns, shown]);
    const inside = showMarker(plots, parseCsv(r.csv), parseCsv(r.rounded));
    $("outside").hidden = inside;
    $("outside-word").textContent = shown;
  }

  // The field: velnor's figures, or the core's message; the saves and
  // copies of the figures only while they are the field's.
  function update() {
    const view = core.view(field.value);
    shown = showView(el, view, shown);
    markInvalid(field, view.kind !== "accepted");
    for (const id of ["save-txt", "save-csv", "copy-figures"]) $(id).disabled = view.kind !== "accepted";
    if (view.kind === "accepted") markDiameter();
  }

  // What a plot is, in words, over the sweep as typed.
  function describePlots(from, to, steps) {
    for (const f of figures) {
      $(f.id.replace("plot-", "alt-")).textContent = `This plot shows ${f.what}, against the asteroid's ` +
        `diameter from ${from} to ${to} m, in ${steps} steps evenly spaced on a log scale. Focus it and use ` +
        "the arrow keys to read the values along the sweep.";
    }
  }

  // Computes the sweep the core accepted, s for the fields typed, a piece
  // at a time so that the page stays responsive, then draws it; a newer
  // sweep started meanwhile takes its place.
  async function drawSweep(typed, s) {
    const mine = ++generation;
    const later = async () => {
      await new Promise((resolve) => setTimeout(resolve, 0));
      return mine === generation;
    };
    $("sweep").dataset.pending = "1";
    // Each piece parsed as it comes, under the header of the first.
    let header = "";
    const pieces = [];
    for (let first = 0; first < s.count; first += piece) {
      let csv = core.sweepRows(...typed, plotColumns(), first, piece);
      if (first === 0) header = csv.slice(0, csv.indexOf("\r\n") + 2);
      else csv = header + csv;
      pieces.push(parseCsv(csv));
      if (!(await later())) return;
    }
    const sweep = joinColumns(pieces);
    marked ??= parseCsv(core.rows([columns, ...samples.map((sample) => sample.word)]).csv);
    // One plot a task: each is some milliseconds of drawing.
    for (const p of plots) {
      showSweep([p], sweep, marked, samples.map((sample) => sample.name));
      if (!(await later())) return;
    }
    sweepArgs = s.args;
    $("still-from").textContent = typed[0];
    $("still-to").textContent = typed[1];
    $("still-steps").textContent = typed[2];
    describePlots(...typed);
    markDiameter();
    delete $("sweep").dataset.pending;
    $("sweep").dataset.shown = typed.join(" ");
  }

  // The sweep's fields, once the person has paused, pressed Enter or left
  // one: drawn if the core accepts them, else its message, and what the
  // plots still show.  Resolves once it is drawn.
  async function judgeSweep() {
    clearTimeout(sweepTimer);
    if (plots === null) return;
    const typed = sweepFields.map((f) => f.value);
    if (judged !== null && typed.every((v, i) => v === judged[i])) return;
    judged = typed;
    const s = core.sweep(...typed);
    $("sweep-verdict").textContent = s.message;
    $("sweep").classList.toggle("refused", !s.accepted);
    sweepFields.forEach((f) => markInvalid(f, s.faults[f.id]));
    $("sweep-stale").hidden = s.accepted || sweepArgs === null;
    if (s.accepted) {
      await drawSweep(typed, s);
    } else {
      generation++; // a sweep still being computed is not drawn
      delete $("sweep").dataset.pending;
      if (sweepArgs === null) {
        // Refused from the start (an address): the plots show the sweep
        // the fields hold by default.
        const defaults = sweepFields.map((f) => f.defaultValue);
        await drawSweep(defaults, core.sweep(...defaults));
        $("sweep-stale").hidden = false;
      }
    }
  }

  // The page as an address holds it: the fields as typed, the tables and
  // the view; what the address leaves out, as the page starts.
  function restore() {
    const a = readAddress(globalThis.location.hash);
    field.value = a.d ?? field.defaultValue;
    for (const f of sweepFields) f.value = a[f.id] ?? f.defaultValue;
    el.showDt.checked = a.dt === "1";
    el.showHli.checked = a.hli === "1";
    (a.view === "exact" ? el.viewExact : $("view-readable")).checked = true;
    history.restored();
    update();
    judgeSweep();
  }

  const list = $("samples");
  const key = $("sample-key");
  samples.forEach((s, i) => {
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
      history.picked();
    });
    list.append(b);
    const item = doc.createElement("li");
    item.textContent = `${s.name.replace(/\s+/g, " ")}, ${s.word} m`;
    item.value = i + 1;
    key.append(item);
  });

  field.addEventListener("input", () => {
    update();
    history.typed();
  });
  field.addEventListener("change", () => history.settle());
  $("form").addEventListener("submit", (e) => {
    e.preventDefault();
    update();
    history.settle();
  });
  for (const box of [el.showDt, el.showHli, el.viewExact, $("view-readable")]) {
    box.addEventListener("change", () => {
      showTables(el);
      history.changed();
    });
  }
  for (const f of sweepFields) {
    f.addEventListener("input", () => {
      clearTimeout(sweepTimer);
      sweepTimer = setTimeout(() => {
        judgeSweep();
        history.changed();
      }, pause);
    });
    f.addEventListener("change", () => {
      judgeSweep();
      history.changed();
    });
    // A form of three fields is not sent by Enter: each field takes it.
    f.addEventListener("keydown", (e) => {
      if (e.key !== "Enter") return;
      e.preventDefault();
      judgeSweep();
      history.changed();
    });
  }
  globalThis.addEventListener("popstate", restore);
  globalThis.addEventListener("hashchange", () => {
    if (globalThis.location.hash !== writeAddress(state())) restore();
  });

  $("save-txt").addEventListener("click", () => {
    saveFile(doc, "velnor.txt", core.session(`${shown} 2 3 0`).transcript, "text/plain");
  });
  $("save-csv").addEventListener("click", () => {
    saveFile(doc, "velnor-table.csv", core.table([shown]).stdout, "text/csv");
  });
  $("save-sweep").addEventListener("click", () => {
    if (sweepArgs !== null) saveFile(doc, "velnor-table-sweep.csv", core.table(sweepArgs).stdout, "text/csv");
  });
  const copied = $("copied");
  $("copy-figures").addEventListener("click", async () => {
    const done = await copyText(doc, shownLines(el));
    copied.textContent = done ? `Copied velnor's lines for ${shown} m.` : "The browser did not let the page copy.";
  });
  $("copy-link").addEventListener("click", async () => {
    history.flush();
    const link = globalThis.location.href.split("#")[0] + writeAddress(state());
    const done = await copyText(doc, link);
    copied.textContent = done ? "Copied a link to the page as it is now." : "The browser did not let the page copy.";
  });

  const a = readAddress(globalThis.location.hash);
  if (Object.keys(a).length > 0) restore();
  else update();
  performance.mark("velnor-figures");
  return new Promise((resolve) => {
    setTimeout(async () => {
      plots = makePlots(doc, loadUplot(), core.rounded, (p, text) => {
        $(p.figure.id.replace("plot-", "read-")).textContent = text;
      });
      globalThis.addEventListener("resize", () => fitPlots(plots));
      // The plots take the scheme's colours when it changes, and printing
      // lays the page out narrower, and light.
      const restyle = () => {
        restylePlots(plots);
        fitPlots(plots);
        markDiameter();
      };
      globalThis.matchMedia("print").addEventListener("change", restyle);
      globalThis.matchMedia("(prefers-color-scheme: dark)").addEventListener("change", restyle);
      await judgeSweep();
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
