// The page: the diameter field, the samples, velnor's figures explained or
// as its exact lines and tables, the two figures against the diameter, the
// saves and copies, and the address that keeps it all, all from the core;
// and the scripting interface, globalThis.velnor.  Each concern is a module
// of its own (field.js, sweep.js, state.js, save.js); this one puts them
// together.

import { readAddress, writeAddress } from "./address.js";
import { loadCore } from "./core.js";
import { makeField } from "./field.js";
import { figureElements } from "./figures.js";
import { fitPlots, flattenPlots, makePlots, restylePlots, takeColumns } from "./plot.js";
import { makeReadable } from "./readable.js";
import { wireSaves } from "./save.js";
import { followAddress, pageHistory, pageState } from "./state.js";
import { makeSweep } from "./sweep.js";
import { loadUplot } from "./uplot.js";

function notReady() {
  throw new Error("velnor is not ready yet: await velnor.ready");
}

const velnor = { ready: null, session: notReady, table: notReady };
globalThis.velnor = velnor;

// The width of a sheet's text in CSS pixels: 180 mm, an A4 page less its
// margins of 15 mm (a Letter page has a little more).
const PRINTED_WIDTH = 680;

// What every part of the page shares: the core, the elements, the sample
// asteroids, and the plots once they are drawn (their columns the core's).
function pageOf(doc, core) {
  const $ = (id) => doc.getElementById(id);
  takeColumns(core.plotTexts());
  const el = figureElements(doc);
  el.readable = makeReadable(el.readableBox);
  const sweepFields = ["from", "to", "steps"].map($);
  return { doc, core, $, el, field: $("diameter"), sweepFields, samples: core.samples(), plots: null };
}

// The plots, drawn in a task of their own once the figures are on the
// screen, then the sweep on them.  Resolves when it is drawn.
function startPlots(page, field, sweep) {
  const { $, core, doc } = page;
  return new Promise((resolve) => {
    setTimeout(async () => {
      page.plots = makePlots(doc, loadUplot(), {
        round: core.rounded, ticks: core.ticks, texts: core.plotTexts(),
        read: (p, text) => { $(p.figure.id.replace("plot-", "read-")).textContent = text; },
      });
      // Not while printing: the charts are drawn for paper then.
      globalThis.addEventListener("resize", () => {
        if (!doc.documentElement.classList.contains("printing")) fitPlots(page.plots);
      });
      // The plots take the scheme's colours when it changes, and printing
      // lays the page out narrower, and light.
      const root = doc.documentElement;
      const restyle = () => {
        if (root.classList.contains("printing")) return;
        restylePlots(page.plots);
        fitPlots(page.plots);
        field.markDiameter();
      };
      globalThis.matchMedia("print").addEventListener("change", restyle);
      globalThis.matchMedia("(prefers-color-scheme: dark)").addEventListener("change", restyle);
      // A chart drawn once the page is laid out for paper is not on the
      // paper: before it is printed, the charts are drawn again, light and
      // as wide as a sheet's text, and left so until it is.
      globalThis.addEventListener("beforeprint", () => {
        root.classList.add("printing");
        restylePlots(page.plots, PRINTED_WIDTH);
        // Once uPlot has drawn them, in the microtask it queued.
        queueMicrotask(() => flattenPlots(page.plots));
      });
      globalThis.addEventListener("afterprint", () => {
        root.classList.remove("printing");
        restyle();
      });
      await sweep.judge();
      // The date is written in the reader's words once the rest is drawn:
      // the first date formatted takes a while.
      notePrinting(page);
      resolve();
    }, 0);
  });
}

// Everything the page does once the core is loaded: the figures at once,
// from the address if it holds anything, the plots once the figures are on
// the screen.  Resolves when both are.
function startPage(doc, core) {
  const page = pageOf(doc, core);
  const history = pageHistory(page);
  const field = makeField(page, history);
  const sweep = makeSweep(page, history, field.markDiameter);
  wireSaves(page, history, field, sweep);
  const restore = followAddress(page, history, field, sweep);
  // The controls the page ships disabled, now that the core computes.
  for (const control of doc.querySelectorAll("main input, main button")) control.disabled = false;
  if (Object.keys(readAddress(globalThis.location.hash)).length > 0) restore();
  else field.update();
  performance.mark("velnor-figures");
  return startPlots(page, field, sweep);
}

// The page's address and the date, for the paper: the link that reopens
// the page as it is (as Copy link gives it), written as the page is
// printed.
function notePrinting(page) {
  const printed = page.$("printed");
  const note = () => {
    const date = new Date().toLocaleDateString("en-GB", { day: "numeric", month: "long", year: "numeric" });
    const link = globalThis.location.href.split("#")[0] + writeAddress(pageState(page));
    printed.textContent = `Printed on ${date} from ${link}`;
  };
  globalThis.addEventListener("beforeprint", note);
  globalThis.matchMedia("print").addEventListener("change", note);
  note();
}

// Says in words why the page computes nothing: the core did not start.
function noCore(doc, why) {
  const box = doc.getElementById("no-core");
  box.textContent = "This page computes velnor's figures with WebAssembly, which did not start in this " +
    `browser (${why}): the figures shown are those the page was made with, for the diameter in the field.`;
  box.hidden = false;
  // The plots are not drawn: nothing to focus or read along.
  for (const e of doc.querySelectorAll(".needs-script")) e.hidden = true;
}

// The marks time the start for the benchmark: the modules running, the core
// loaded, the figures shown, the plots drawn.
performance.mark("velnor-start");
const started = typeof WebAssembly === "object"
  ? loadCore(globalThis.createVelnorCore, document.getElementById("core-wasm").textContent)
  : Promise.reject(new Error("this browser has no WebAssembly"));
velnor.ready = started.catch((e) => {
  noCore(document, e.message);
  throw e;
}).then(async (core) => {
  performance.mark("velnor-core");
  velnor.session = core.session;
  velnor.table = core.table;
  await startPage(document, core);
  performance.mark("velnor-plots");
  return velnor;
});
// A core that did not start is said on the page; a script that awaits
// velnor.ready still learns why.
velnor.ready.catch(() => {});
