// The diameter field: velnor's figures for it or the core's message, the
// sample asteroids that fill it, the boxes of the reactant tables and of the
// view, and the marker at its diameter on the plots.

import { showTables, showView } from "./figures.js";
import { plotColumns, showMarker } from "./plot.js";

// Marks a field as holding what velnor refuses, for screen readers.
export function markInvalid(field, invalid) {
  if (invalid) field.setAttribute("aria-invalid", "true");
  else field.removeAttribute("aria-invalid");
}

// The sample asteroids: the page ships a button each, which picks its
// diameter.
function wireSamples(page, pick) {
  page.el.samples.forEach((b, i) => b.addEventListener("click", () => pick(page.samples[i].word)));
}

// The field's part of the page, which tells history of each change.
// Returns update (the field read and shown again), markDiameter (the marker
// placed again) and shown (the view whose figures are shown, or null).
export function makeField(page, history) {
  const { $, core, el, field } = page;
  const columns = "--columns=" + plotColumns();
  let shown = null;

  // The marker at the diameter shown, or the note that the sweep misses it.
  function markDiameter() {
    if (shown === null || page.plots === null) return;
    $("outside").hidden = showMarker(page.plots, core.rows([columns, shown.word]));
    $("outside-word").textContent = shown.shown;
  }

  // velnor's figures, or the core's message; the saves and copies of the
  // figures only while they are the field's.
  function update() {
    const view = core.view(field.value);
    shown = showView(el, view, shown);
    markInvalid(field, view.kind !== "accepted");
    for (const id of ["save-txt", "save-csv", "copy-figures"]) $(id).disabled = view.kind !== "accepted";
    if (view.kind === "accepted") markDiameter();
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
