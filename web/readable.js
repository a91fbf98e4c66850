// The figures explained: velnor's figures grouped as a reader thinks of
// them.  The page ships them laid out for its first diameter (the core
// writes them when the page is built); this module writes each row's value
// again, as the core writes it, when the field changes: a group a step.

// The rows and groups already in el.
export function makeReadable(el) {
  const groups = new Map();
  const byGroup = [];
  for (const section of el.querySelectorAll("section.group")) {
    groups.set(section.dataset.group, section);
    byGroup.push([...section.querySelectorAll(".row .value")]);
  }
  // What each cell holds, as the core wrote it: reading innerHTML back would
  // write the cell out again each time.
  const written = byGroup.flat().map((cell) => cell.innerHTML);
  const limits = el.querySelector("[data-limits]");
  const limitsGroup = [...groups.values()].indexOf(limits.closest("section"));
  return { groups, byGroup, written, limits, limitsGroup, limitsWritten: limits.innerHTML };
}

// The steps that write the values of an accepted diameter, each row's as
// the core wrote it, and the notes on the model's limits: one a group.
export function readableSteps(readable, rows, limits) {
  let first = 0;
  return readable.byGroup.map((cells, g) => () => {
    cells.forEach((cell, k) => {
      const i = first + k;
      if (readable.written[i] !== rows[i]) cell.innerHTML = readable.written[i] = rows[i];
    });
    first += cells.length;
    if (g === readable.limitsGroup && readable.limitsWritten !== limits)
      readable.limits.innerHTML = readable.limitsWritten = limits;
  });
}

// Shows or hides a group: the reactant groups follow their boxes.
export function showGroup(readable, key, shown) {
  readable.groups.get(key).hidden = !shown;
}
