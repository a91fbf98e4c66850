// The figures explained: velnor's figures grouped as a reader thinks of
// them.  The page ships them laid out for its first diameter (the core
// writes them when the page is built); this module writes each row's value
// again, as the core writes it, when the field changes.

// The rows and groups already in el.
export function makeReadable(el) {
  const groups = new Map();
  for (const section of el.querySelectorAll("section.group")) groups.set(section.dataset.group, section);
  const values = [...el.querySelectorAll(".row .value")];
  // What each cell holds, as the core wrote it: reading innerHTML back would
  // write the cell out again each time.
  const written = values.map((cell) => cell.innerHTML);
  const limits = el.querySelector("[data-limits]");
  return { groups, values, written, limits, limitsWritten: limits.innerHTML };
}

// Writes the values of an accepted diameter, each row's as the core wrote
// it, and the notes on the model's limits.
export function showReadable(readable, rows, limits) {
  readable.values.forEach((cell, i) => {
    if (readable.written[i] !== rows[i]) cell.innerHTML = readable.written[i] = rows[i];
  });
  if (readable.limitsWritten !== limits) readable.limits.innerHTML = readable.limitsWritten = limits;
}

// Shows or hides a group: the reactant groups follow their boxes.
export function showGroup(readable, key, shown) {
  readable.groups.get(key).hidden = !shown;
}
