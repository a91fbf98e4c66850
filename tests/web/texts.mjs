// node tests/web/texts.mjs WEB_BUILD [--record]: the page's texts as a
// reader sees them, held to tests/web/texts.json, which a build of the page
// made before they were last meant to change recorded: the figures
// explained (their rows' HTML, the headline, the limits' notes, the copied
// text with and without the reactant tables) for diameters of every kind,
// the parts of the page the core writes when it is built, the plots' words
// and the samples.  A change to how the texts are made must leave every
// byte of them; a change meant to reach them renews the record (--record)
// and shows in its diff.  The field's and the sweep's messages are left out:
// they are the page's verdicts, tested on their own (compare.mjs, view).
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { loadCore } from "../../web/core.js";

const [webBuild, mode] = [process.argv[2] && resolve(process.argv[2]), process.argv[3]];
if (!webBuild || (mode !== undefined && mode !== "--record")) {
  console.error("usage: node tests/web/texts.mjs WEB_BUILD [--record]");
  process.exit(2);
}
const record = join(dirname(fileURLToPath(import.meta.url)), "texts.json");
const require = createRequire(import.meta.url);
const core = await loadCore(require(join(webBuild, "velnor_wasm.js")));
const parts = await loadCore(require(join(webBuild, "velnor_parts.js")));

// Diameters on either side of each limit's note, every crust note, the
// samples, a field in km, a fraction of a metre and the ends of the range.
const fields = ["7000", "7 km", "1.5km", "0.5", "49", "50", "1e4", "200000", "380000", "1e6", "1.001e6", "1e-50",
  "9e51"];
// The rows and the copied text for some of them, with both reactant tables
// for two.
const withRows = ["7000", "7 km", "0.5", "200000", "1.001e6", "1e-50"];
const withTables = ["7000", "0.5"];

const texts = { fields: {} };
for (const field of fields) {
  const v = core.view(field);
  const t = { shown: v.shown, headline: v.headline, limits: v.limits, sample: v.sample };
  if (withRows.includes(field)) Object.assign(t, { rows: v.rows, explained: core.explained(field, false, false) });
  if (withTables.includes(field)) t.explainedWithTables = core.explained(field, true, true);
  texts.fields[field] = t;
}
texts.frame = parts.frame("7000", "10", "1e6", "301");
// The plots' words, without the columns they draw, which are no words.
texts.plotTexts = Object.fromEntries(Object.entries(core.plotTexts()).filter(([key]) => !key.endsWith(".columns")));
texts.samples = core.samples();

const now = JSON.stringify(texts, null, 1) + "\n";
if (mode === "--record") {
  writeFileSync(record, now);
  console.log(`recorded ${record}`);
  process.exit(0);
}
const before = readFileSync(record, "utf8");
if (now === before) {
  console.log("the page's texts: the same as recorded");
  process.exit(0);
}
// The first text that differs, by its path in the record.
const was = JSON.parse(before);
function differ(a, b, path) {
  if (typeof a !== "object" || a === null || typeof b !== "object" || b === null)
    return a === b ? null : `${path}: ${JSON.stringify(b)}\n  instead of ${JSON.stringify(a)}`;
  for (const key of new Set([...Object.keys(a), ...Object.keys(b)])) {
    const found = differ(a[key], b[key], `${path}.${key}`);
    if (found) return found;
  }
  return null;
}
console.log(`FAIL the page's texts differ from tests/web/texts.json: ${differ(was, texts, "texts")}`);
process.exit(1);
