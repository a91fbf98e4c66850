// Shows what the core made of the field: for an accepted diameter velnor's
// lines and the figures explained (with a note when velnor read only the
// start of the word); for a refused word the core's message, while the
// figures of the last accepted one stay, marked as not matching the field.

import { showGroup, showReadable } from "./readable.js";

// The elements this module writes into, by id.
export function figureElements(doc) {
  const $ = (id) => doc.getElementById(id);
  return {
    doc, verdict: $("verdict"), stale: $("stale"), staleWord: $("stale-word"), figures: $("figures"),
    dt: $("dt"), hli: $("hli"), showDt: $("show-dt"), showHli: $("show-hli"), readableBox: $("readable"),
    exact: $("exact"), viewExact: $("view-exact"), readable: null,
  };
}

// Writes the view of the field; returns the word now shown, which is the
// field's when it was accepted and the last accepted one otherwise.
export function showView(el, view, shownWord) {
  el.verdict.textContent = view.message.trim();
  el.verdict.classList.toggle("refused", view.kind === "refused");
  el.verdict.classList.toggle("note", view.kind === "accepted" && view.message !== "");
  if (view.kind === "accepted") {
    el.figures.textContent = view.figures;
    el.dt.textContent = view.deuteriumTritium;
    el.hli.textContent = view.hydrogenLithium6;
    showReadable(el.doc, el.readable, view.readable);
    shownWord = view.word;
  }
  const stale = view.kind !== "accepted" && shownWord !== null;
  el.stale.hidden = !stale;
  el.staleWord.textContent = shownWord ?? "";
  for (const block of [el.figures, el.dt, el.hli, el.readableBox]) block.classList.toggle("stale", stale);
  showTables(el);
  return shownWord;
}

// The chosen view, and in it the reactant tables, each shown when its box
// is ticked.
export function showTables(el) {
  const exact = el.viewExact.checked;
  el.exact.hidden = !exact;
  el.readableBox.hidden = exact || el.figures.textContent === "";
  el.dt.hidden = !el.showDt.checked;
  el.hli.hidden = !el.showHli.checked;
  showGroup(el.readable, "dt", el.showDt.checked);
  showGroup(el.readable, "hli6", el.showHli.checked);
}

// velnor's lines now shown, as text: the figures and the tables ticked.
export function shownLines(el) {
  let text = el.figures.textContent;
  if (el.showDt.checked) text += el.dt.textContent;
  if (el.showHli.checked) text += el.hli.textContent;
  return text;
}
