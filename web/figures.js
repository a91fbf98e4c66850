// Shows what the core made of the field: velnor's lines for an accepted
// diameter, or velnor's message for a refused word while the figures of the
// last accepted one stay, marked as not matching the field.

// The elements this module writes into, by id.
export function figureElements(doc) {
  const $ = (id) => doc.getElementById(id);
  return {
    verdict: $("verdict"), stale: $("stale"), staleWord: $("stale-word"), figures: $("figures"),
    dt: $("dt"), hli: $("hli"), showDt: $("show-dt"), showHli: $("show-hli"),
  };
}

// Writes the view of the field; returns the word now shown, which is the
// field's when it was accepted and the last accepted one otherwise.
export function showView(el, view, shownWord) {
  el.verdict.textContent = view.kind === "refused" ? view.message.trim() : "";
  el.verdict.classList.toggle("refused", view.kind === "refused");
  if (view.kind === "accepted") {
    el.figures.textContent = view.figures;
    el.dt.textContent = view.deuteriumTritium;
    el.hli.textContent = view.hydrogenLithium6;
    shownWord = view.word;
  }
  const stale = view.kind !== "accepted" && shownWord !== null;
  el.stale.hidden = !stale;
  el.staleWord.textContent = shownWord ?? "";
  for (const block of [el.figures, el.dt, el.hli]) block.classList.toggle("stale", stale);
  showTables(el);
  return shownWord;
}

// The reactant tables, each shown when its box is ticked.
export function showTables(el) {
  el.dt.hidden = !el.showDt.checked;
  el.hli.hidden = !el.showHli.checked;
}
