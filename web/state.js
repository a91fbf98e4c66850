// The page's state in its address: what the address keeps, the history it
// is written to as the page changes, and the page restored from it when it
// moves (a link, back or forward).

import { makeHistory, readAddress, writeAddress } from "./address.js";

// What the address keeps: the fields as typed, the tables and the view.
export function pageState(page) {
  const { el, field, sweepFields } = page;
  return {
    d: field.value, from: sweepFields[0].value, to: sweepFields[1].value, steps: sweepFields[2].value,
    dt: el.showDt.checked, hli: el.showHli.checked, view: el.viewExact.checked ? "exact" : "readable",
  };
}

// The history of the page's states, in the window's address.
export function pageHistory(page) {
  return makeHistory(globalThis, () => pageState(page));
}

// Follows the address as it moves; returns restore, which reads the page
// from it: the fields as typed, the tables and the view, and what the
// address leaves out as the page starts.
export function followAddress(page, history, field, sweep) {
  const { $, el } = page;
  function restore() {
    const a = readAddress(globalThis.location.hash);
    page.field.value = a.d ?? page.field.defaultValue;
    for (const f of page.sweepFields) f.value = a[f.id] ?? f.defaultValue;
    el.showDt.checked = a.dt === "1";
    el.showHli.checked = a.hli === "1";
    (a.view === "exact" ? el.viewExact : $("view-readable")).checked = true;
    history.restored();
    field.update();
    sweep.judge();
  }
  globalThis.addEventListener("popstate", restore);
  globalThis.addEventListener("hashchange", () => {
    if (globalThis.location.hash !== writeAddress(pageState(page))) restore();
  });
  return restore;
}
