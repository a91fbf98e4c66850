// Shows what the core made of the field: for an accepted diameter the
// headline, the figures explained and velnor's lines (with what the page
// read where the field is not a plain number of metres); for a refused
// word the core's message, while the figures of the last accepted one stay,
// marked as not matching the field.

import { showGroup } from "./readable.js";

// The elements this module writes into, by id.
export function figureElements(doc) {
  const $ = (id) => doc.getElementById(id);
  return {
    doc, verdict: $("verdict"), stale: $("stale"), staleWord: $("stale-word"), figures: $("figures"),
    dt: $("dt"), hli: $("hli"), showDt: $("show-dt"), showHli: $("show-hli"), readableBox: $("readable"),
    exact: $("exact"), viewExact: $("view-exact"), answer: $("answer"), headline: $("headline"),
    limits: $("limits"), copy: $("copy-figures"), samples: [...doc.querySelectorAll("#samples button")],
    readable: null,
  };
}

// Sets an element's HTML, as the core wrote it, where it changed.
function setHTML(element, html) {
  if (element.dataset.written !== html) {
    element.innerHTML = html;
    element.dataset.written = html;
  }
}

// Writes the view of the field but for its rows explained (readableSteps);
// returns the view now shown, which is the field's when it was accepted and
// the last accepted one otherwise.
export function showView(el, view, shownView) {
  el.verdict.textContent = view.message;
  el.verdict.classList.toggle("refused", view.kind === "refused");
  el.verdict.classList.toggle("note", view.kind === "accepted" && view.message !== "");
  if (view.kind === "accepted") {
    el.figures.textContent = view.figures;
    el.dt.textContent = view.deuteriumTritium;
    el.hli.textContent = view.hydrogenLithium6;
    setHTML(el.headline, view.headline);
    setHTML(el.limits, view.limits);
    el.samples.forEach((b, i) => b.setAttribute("aria-pressed", String(i === view.sample)));
    shownView = view;
  }
  const stale = view.kind !== "accepted" && shownView !== null;
  el.stale.hidden = !stale;
  el.staleWord.textContent = shownView?.shown ?? "";
  for (const block of [el.figures, el.dt, el.hli, el.readableBox, el.answer]) block.classList.toggle("stale", stale);
  showTables(el);
  return shownView;
}

// The chosen view, and in it the reactant tables, each shown when its box
// is ticked; the copy button says what it copies.
export function showTables(el) {
  const exact = el.viewExact.checked;
  el.exact.hidden = !exact;
  el.readableBox.hidden = exact;
  el.dt.hidden = !el.showDt.checked;
  el.hli.hidden = !el.showHli.checked;
  showGroup(el.readable, "dt", el.showDt.checked);
  showGroup(el.readable, "hli6", el.showHli.checked);
  el.copy.textContent = exact ? "Copy velnor's lines" : "Copy the figures explained";
}

// velnor's lines now shown, as text: the figures and the tables ticked.
export function shownLines(el) {
  let text = el.figures.textContent;
  if (el.showDt.checked) text += el.dt.textContent;
  if (el.showHli.checked) text += el.hli.textContent;
  return text;
}
