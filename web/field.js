// The diameter field: velnor's figures for it or the core's message, the
// sample asteroids that fill it, the boxes of the reactant tables and of the
// view, and the marker at its diameter on the plots.

import { showTables, showView } from "./figures.js";
import { frameQueue } from "./frames.js";
import { plotColumns, showMarker } from "./plot.js";
import { readableSteps } from "./readable.js";
import { timed } from "./timed.js";

// Marks a field as holding what velnor refuses, for screen readers.
export function markInvalid(field, invalid) {
  if (invalid) field.setAttribute("aria-invalid", "true");
  else field.removeAttribute("aria-invalid");
}

// The sample asteroids: the page ships a button each, which writes into the
// field the size it shows.
function wireSamples(page, pick) {
  page.el.samples.forEach((b, i) => b.addEventListener("click", () => pick(page.samples[i].size)));
}

// The field's part of the page, which tells history of each change.
// Returns update (the field read and shown again), markDiameter (the marker
// placed again) and shown (the view whose figures are shown, or null).
export function makeField(page, history) {
  const { $, core, el, field } = page;
  const columns = plotColumns();
  // The figures the page ships are the first value's.
  let shown = core.view(field.defaultValue);
  const rows = frameQueue();
  const marks = frameQueue();

  // The marker at the diameter shown, or the note that the sweep misses it:
  // a plot a frame, so that no frame draws them all.
  function markDiameter() {
    const plots = $("plots-heading");
    if (page.plots === null) {
      delete plots.dataset.pending;
      return;
    }
    const row = core.rows(columns, [shown.word]);
    let inside = true;
    plots.dataset.pending = "1";
    marks.run(page.plots.map((p) => () => { inside = showMarker([p], row) && inside; }), () => {
      $("outside").hidden = inside;
      $("outside-word").textContent = shown.shown;
      delete plots.dataset.pending;
    });
  }

  // velnor's figures, or the core's message; the saves and copies of the
  // figures only while they are the field's.
  function update() {
    timed(() => show(core.view(field.value)));
  }

  // The view written: at once the headline, velnor's lines and the note
  // beside the field; the rows explained and the marker in the frames
  // after.
  function show(view) {
    shown = showView(el, view, shown);
    markInvalid(field, view.kind !== "accepted");
    for (const id of ["save-txt", "save-csv", "copy-figures"]) $(id).disabled = view.kind !== "accepted";
    if (view.kind === "accepted") {
      // The rows explained a group a frame, then the marker.
      el.readableBox.dataset.pending = "1";
      $("plots-heading").dataset.pending = "1";
      rows.run(readableSteps(el.readable, view.rows, view.limits), () => {
        delete el.readableBox.dataset.pending;
        markDiameter();
      });
    }
  }

  wireSamples(page, (word) => {
    field.value = word;
    update();
    history.picked();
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
  return { update, markDiameter, shown: () => shown };
}
