// The figures explained: velnor's figures grouped as a reader thinks of
// them.  The page ships them laid out for its first diameter (the core
// writes them when the page is built); this module writes each row's value
// again, as the core writes it, when the field changes: a group a frame,
// so that no frame lays out every row at once.

import { timed } from "./timed.js";

// The rows and groups already in el.
export function makeReadable(el) {
  const groups = new Map();
  const byGroup = [];
  for (const section of el.querySelectorAll("section.group")) {
    groups.set(section.dataset.group, section);
    byGroup.push([...section.querySelectorAll(".row .value")]);
  }
  const values = byGroup.flat();
  // What each cell holds, as the core wrote it: reading innerHTML back would
  // write the cell out again each time.
  const written = values.map((cell) => cell.innerHTML);
  const limits = el.querySelector("[data-limits]");
  const limitsGroup = [...groups.values()].indexOf(limits.closest("section"));
  return { el, groups, byGroup, values, written, limits, limitsGroup, limitsWritten: limits.innerHTML, generation: 0 };
}

// Writes the values of an accepted diameter, each row's as the core wrote
// it, and the notes on the model's limits: a group each frame from the
// next, the box marked pending until the last; a newer call takes over.
export function showReadable(readable, rows, limits) {
  const mine = ++readable.generation;
  readable.el.dataset.pending = "1";
  let first = 0;
  const group = (g) => {
    if (mine !== readable.generation) return;
    timed(() => {
      readable.byGroup[g].forEach((cell, k) => {
        const i = first + k;
        if (readable.written[i] !== rows[i]) cell.innerHTML = readable.written[i] = rows[i];
      });
      first += readable.byGroup[g].length;
      if (g === readable.limitsGroup && readable.limitsWritten !== limits)
        readable.limits.innerHTML = readable.limitsWritten = limits;
    });
    if (g + 1 < readable.byGroup.length) requestAnimationFrame(() => group(g + 1));
    else delete readable.el.dataset.pending;
  };
  requestAnimationFrame(() => group(0));
}

// Shows or hides a group: the reactant groups follow their boxes.
export function showGroup(readable, key, shown) {
  readable.groups.get(key).hidden = !shown;
}
