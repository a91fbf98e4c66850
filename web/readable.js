// The figures explained: velnor's figures grouped as a reader thinks of
// them, each with the quantity and its unit in words and what it means.
// The words and the four-digit values come from the core's table; this
// module only lays them out.

import { pretty } from "./format.js";

// Builds the groups and rows once, in el; returns what update needs.
export function makeReadable(doc, el, table) {
  const groups = new Map();
  for (const g of table.groups) {
    const section = doc.createElement("section");
    section.className = "group";
    section.dataset.group = g.key;
    const h = doc.createElement("h3");
    h.id = `group-${g.key}`;
    h.textContent = g.heading;
    section.setAttribute("aria-labelledby", h.id);
    const about = doc.createElement("p");
    about.className = "about-group";
    about.textContent = g.about;
    const dl = doc.createElement("dl");
    section.append(h, about, dl);
    el.append(section);
    groups.set(g.key, { section, dl });
  }
  const rows = table.rows.map((r) => {
    const row = doc.createElement("div");
    row.className = "row";
    row.dataset.column = r.column;
    const dt = doc.createElement("dt");
    dt.textContent = r.quantity;
    const value = doc.createElement("dd");
    value.className = "value";
    const meaning = doc.createElement("dd");
    meaning.className = "meaning";
    meaning.textContent = r.meaning;
    row.append(dt, value, meaning);
    groups.get(r.group).dl.append(row);
    return { ...r, value };
  });
  return { groups, rows };
}

// A number and its unit, as spans.
function numberWithUnit(doc, text, unit) {
  const n = doc.createElement("span");
  n.className = "number";
  n.textContent = pretty(text);
  const u = doc.createElement("span");
  u.className = "unit";
  u.textContent = unit;
  return [n, " ", u];
}

// Writes the values of an accepted diameter: a pair for each row.
export function showReadable(doc, readable, values) {
  readable.rows.forEach((r, i) => {
    const [value, other] = values[i];
    const parts = [];
    if (r.shows === "note") {
      parts.push(value);
    } else if (r.shows === "range") {
      const low = doc.createElement("span");
      low.className = "number";
      low.textContent = pretty(value);
      parts.push(low, " to ", ...numberWithUnit(doc, other, r.unit));
    } else {
      parts.push(...numberWithUnit(doc, value, r.unit));
      if (r.shows === "reactant") parts.push(doc.createElement("br"), ...numberWithUnit(doc, other, r.otherUnit));
    }
    r.value.replaceChildren(...parts);
  });
}

// Shows or hides a group: the reactant groups follow their boxes.
export function showGroup(readable, key, shown) {
  readable.groups.get(key).section.hidden = !shown;
}
