// node tests/web/compare.mjs NATIVE_BUILD WEB_BUILD [GROUP...]: the page's
// core (the WebAssembly build, as inlined into velnor.html) against the
// native programs, byte for byte, in groups (every group when none is
// named; CTest runs each as a test of its own): velnor's report on the long
// sweep session and on odd inputs (session); the 64 MiB bound to the byte
// (bounds); the field as the page reads it (view); the table of written
// diameters on every face that reads one whole (diameters); velnor.txt as
// the page saves it (report); what the core writes into the page for one
// diameter, the samples' sizes and a reactant row (frame); the range of
// diameters (range); a sweep computed in pieces (sweep); the numbers the
// plots draw and the values they round (columns, rounded); the TypeErrors of
// the scripting interface (types); velnor-table on its test argument lists
// and a megabyte of garbage (table).  Prints a line for each failure and a
// closing count.
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { loadCore } from "../../web/core.js";
import { plotColumns, sweepArrays, takeColumns } from "../../web/plot.js";

const [nativeBuild, webBuild] = process.argv.slice(2, 4).map((p) => resolve(p));
const chosen = process.argv.slice(4);
if (!nativeBuild || !webBuild) {
  console.error("usage: node tests/web/compare.mjs NATIVE_BUILD WEB_BUILD [GROUP...]");
  process.exit(2);
}
for (const program of [join(nativeBuild, "velnor"), join(nativeBuild, "velnor-table"), join(webBuild, "velnor_wasm.js"),
  join(webBuild, "velnor_parts.js")]) {
  if (!existsSync(program)) {
    console.error(`compare.mjs: no ${program}: build it first`);
    process.exit(2);
  }
}
const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const require = createRequire(import.meta.url);
const core = await loadCore(require(join(webBuild, "velnor_wasm.js")));
// The build's core, which answers what only the tests ask.
const built = await loadCore(require(join(webBuild, "velnor_parts.js")));
takeColumns(core.plotTexts());
const scratch = mkdtempSync(join(tmpdir(), "velnor-compare-"));
const encoder = new TextEncoder();

let passed = 0;
let failed = 0;

// The groups, by name, in the order a whole run takes them.  Each is
// declared at the start of a line, group("NAME", ...), where CMake finds it.
const groups = new Map();
function group(name, run) {
  groups.set(name, run);
}

// The first byte where two texts differ, with some context, for a report.
function firstDifference(a, b) {
  const x = Buffer.from(a), y = Buffer.from(b);
  let i = 0;
  while (i < x.length && i < y.length && x[i] === y[i]) i++;
  const around = (t) => JSON.stringify(t.subarray(Math.max(0, i - 40), i + 40).toString("latin1"));
  return `byte ${i} of ${x.length} and ${y.length}: ${around(x)} vs ${around(y)}`;
}

function check(part, name, ok, detail) {
  if (ok) {
    passed++;
  } else {
    failed++;
    console.log(`FAIL ${part}: ${name}: ${detail()}`);
  }
}

// Native velnor in a directory of its own: its report file and status.
function nativeSession(input) {
  const r = spawnSync(join(nativeBuild, "velnor"), [], { cwd: scratch, input, maxBuffer: 1 << 30 });
  return { transcript: readFileSync(join(scratch, "velnor.txt")), status: r.status };
}

function nativeTable(args, input) {
  // Run by its bare name, as the page names it in its messages.
  const r = spawnSync(join(nativeBuild, "velnor-table"), args,
    { argv0: "velnor-table", input: input ?? "", maxBuffer: 1 << 30 });
  return { stdout: r.stdout, stderr: r.stderr, status: r.status };
}

function compareSession(group, name, input) {
  const want = nativeSession(input);
  const got = core.session(input);
  const bytes = Buffer.from(encoder.encode(got.transcript));
  check(group, name, bytes.equals(want.transcript) && got.status === want.status,
    () => `status ${got.status} vs ${want.status}; ${firstDifference(bytes, want.transcript)}`);
}

function compareTable(group, args, input) {
  const want = nativeTable(args, input);
  const got = core.table(args, input);
  const out = Buffer.from(encoder.encode(got.stdout)), err = Buffer.from(encoder.encode(got.stderr));
  check(group, JSON.stringify(args), out.equals(want.stdout) && err.equals(want.stderr) && got.status === want.status,
    () => `status ${got.status} vs ${want.status}; stdout ${firstDifference(out, want.stdout)}; ` +
      `stderr ${JSON.stringify(got.stderr)} vs ${JSON.stringify(want.stderr.toString("latin1"))}`);
}

// A megabyte of bytes from a fixed xorshift generator: the same every run.
function garbage(size, seed) {
  const bytes = new Uint8Array(size);
  let x = seed >>> 0;
  for (let i = 0; i < size; i++) {
    x ^= x << 13; x >>>= 0; x ^= x >>> 17; x ^= x << 5; x >>>= 0;
    bytes[i] = x & 0xff;
  }
  return bytes;
}

// Garbage that velnor reads much of: digits, signs, points, exponents,
// menu answers and white space.
function numberGarbage(size, seed) {
  const alphabet = encoder.encode("0123456789.eE+-  \n\t123x");
  return garbage(size, seed).map((b) => alphabet[b % alphabet.length]);
}

group("session", () => {
  // velnor: the long sweep session, then inputs the sweep has not.
  const sweep = execFileSync("bash", [join(root, "tools/sweep.sh"), "--input"]);
  compareSession("session", "the sweep of tools/sweep.sh", sweep);
  const sessions = [
    ["empty input", ""],
    ["a 49-character word", "1".repeat(49) + " 0"],
    ["a 50-character word", "1".repeat(50) + " 7000 0"],
    ["a 100000-character word", "7".repeat(100000) + " 7000 0"],
    ["refused answers", "7000 x 2 y 3 z 1 1e3 0"],
    ["an answer 1.5", "7000 1.5 0"],
    ["answers past 16 bits", "7000 65537 7000 99999999999999999999 0"],
    ["the end of input at each prompt", "7000 2 3"],
    ["very small and very large", "1e-300 4.9e-324 1e-107 1e308 1.7976931348623157e308 1e309 0"],
    ["CR LF and control bytes", "7000\r\n2\r\n\x01\x7f 3\r\n0\r\n"],
    ["bytes past ASCII", "\xff\xfe 7000 0"],
  ];
  for (const [name, input] of sessions) compareSession("session", name, Buffer.from(input, "latin1"));
  compareSession("session", "a megabyte of random bytes", garbage(1 << 20, 1));
  compareSession("session", "a megabyte of digits and signs", numberGarbage(1 << 20, 2));
});

group("bounds", () => {
  // A session whose report would pass what the page keeps: it stops there
  // and says so, with the report's start as velnor writes it.
  const endless = Buffer.from("7000 1 ".repeat(40000));
  const long = core.session(endless);
  const longWant = nativeSession(endless).transcript;
  const kept = Buffer.from(encoder.encode(long.transcript));
  check("bounds", "a session past 64 MiB", long.status === 1 && kept.length === core.mostBytes &&
    kept.equals(longWant.subarray(0, kept.length)) && long.stderr !== "",
  () => `status ${long.status}, ${kept.length} bytes, stderr ${JSON.stringify(long.stderr)}`);
  let refused = null;
  try {
    core.session(new Uint8Array((64 << 20) + 1));
  } catch (e) {
    refused = e;
  }
  check("bounds", "more than 64 MiB of input is refused, and the core goes on",
    refused instanceof RangeError && core.session("7000 0").transcript.includes("Entered 7000.000000"),
    () => String(refused));
  // An input of exactly 64 MiB is taken whole: white space, and a cycle at
  // its end.
  const edge = Buffer.alloc(64 << 20, " ");
  edge.write("7000 0", edge.length - 6);
  let whole = null;
  try {
    whole = core.session(edge);
  } catch (e) {
    whole = e;
  }
  const edgeWant = nativeSession(edge);
  check("bounds", "an input of exactly 64 MiB is taken", whole.transcript !== undefined && whole.status === 0 &&
    Buffer.from(encoder.encode(whole.transcript)).equals(edgeWant.transcript) &&
    edgeWant.transcript.includes("Entered 7000.000000"), () => String(whole?.transcript?.slice(-80) ?? whole));
  const wide = core.table(["--from=1", "--to=1e6", "--steps=1000000000000"]);
  check("bounds", "a sweep of 10^12 steps", wide.status === 1 && wide.stdout.length === 64 << 20,
    () => `status ${wide.status}, ${wide.stdout.length} bytes`);

  // The bound itself: a report of exactly 64 MiB is whole, with status 0,
  // and one byte more is cut there, with status 1.  Refused words cost no
  // evaluation, so the report is built of them: the lengths each kind adds
  // are measured, and a count of each found that reaches the target.
  const most = core.mostBytes;
  const added = (word) => core.session(word).transcript.length - core.session("").transcript.length;
  const base = core.session("").transcript.length;
  const kinds = [["x", added("x")], ["1".repeat(50), added("1".repeat(50))], ["1e400", added("1e400")]];
  // Words whose reports add up to target bytes, from the three kinds.
  function reaching(target) {
    const [[w0, s0], [w1, s1], [w2, s2]] = kinds;
    for (let c = 0; c < s0; c++) {
      for (let b = 0; b < s0; b++) {
        const rest = target - base - b * s1 - c * s2;
        if (rest >= 0 && rest % s0 === 0) {
          return Buffer.from(`${w0} `.repeat(rest / s0) + `${w1} `.repeat(b) + `${w2} `.repeat(c));
        }
      }
    }
    throw new Error(`no input reaches ${target} bytes`);
  }
  for (const [name, target, status] of [["exactly 64 MiB", most, 0], ["64 MiB and one byte", most + 1, 1]]) {
    const input = reaching(target);
    const r = core.session(input);
    const kept = Buffer.from(encoder.encode(r.transcript));
    const want = nativeSession(input).transcript;
    check("bounds", `a report of ${name}`, want.length === target && r.status === status &&
      kept.length === Math.min(target, most) && kept.equals(want.subarray(0, kept.length)) &&
      (r.stderr === "") === (status === 0),
    () => `native ${want.length} bytes; status ${r.status}, ${kept.length} bytes, stderr ${JSON.stringify(r.stderr)}`);
  }
  check("bounds", "the bound is 64 MiB", most === 64 * 1024 * 1024, () => String(most));
});

group("view", () => {
  // The field as the page reads it: a number of metres, or of kilometres
  // with km after it; velnor's lines are velnor's for the number the page
  // read (a 49-character number kept whole, the 50th refused).
  const between = (text, start, end) => {
    const i = text.indexOf(start);
    return text.slice(i, text.indexOf(end, i));
  };
  for (const [field, number] of [["7000", "7000"], ["1".repeat(49), "1".repeat(49)], ["2".repeat(48) + "9", null],
    ["7km", "7000"], ["7 km", "7000"], ["7\u00a0KM", "7000"], ["1.5 km", "1500"], ["1500m", "1500"],
    ["7000 metres", "7000"], ["+5", "5"], [" 7e3\t", "7e3"], ["1e00000000003 km", "1e6"]]) {
    const native = nativeSession(Buffer.from(`${number ?? field} 0`)).transcript.toString("latin1");
    const want = between(native, "Entered ", "ENTER 0 TO EXIT");
    const v = core.view(field);
    const again = nativeSession(Buffer.from(`${v.word} 0`)).transcript.toString("latin1");
    check("view", JSON.stringify(field), v.kind === "accepted" && v.figures === want && again === native,
      () => `${v.kind}: ${JSON.stringify(v.figures.slice(0, 80))} vs ${JSON.stringify(want.slice(0, 80))}`);
  }
  // Refused in the words every face says, the field quoted as the page
  // quotes, with what to type for the size meant.
  const refusals = [
    ["1,5", "\u201c1,5\u201d has a comma for its decimal point: type 1.5."],
    ["1000,000", "\u201c1000,000\u201d has a comma for its decimal point: type 1000.000."],
    ["7,000", "\u201c7,000\u201d has marks between its digits: type 7000."],
    ["7 000", "\u201c7 000\u201d has marks between its digits: type 7000."],
    ["7000 metres km", "\u201c7000 metres km\u201d has \u201ckm\u201d after the diameter: type one diameter, such as 7000 " +
      "or 7 km."],
    ["7 mm", "\u201c7 mm\u201d is in millimetres, and velnor takes m or km: type 0.007, the same in metres."],
    ["7ft", "\u201c7ft\u201d is in feet, and velnor takes m or km: type 2.1336, the same in metres."],
    ["1/2", "\u201c1/2\u201d is a fraction: type 0.5, the same as a decimal."],
    ["abc", "\u201cabc\u201d starts with no number: type a number of metres, such as 7000, or of kilometres, such as " +
      "7 km."],
    ["1".repeat(50), `\u201c${"1".repeat(40)}\u2026\u201d is longer than 49 characters: type 1.1111111111111111e49, ` +
      "the same number written shorter."],
  ];
  for (const [field, want] of refusals) {
    const v = core.view(field);
    check("view", `${JSON.stringify(field.slice(0, 12))} refused`, v.kind === "refused" && v.message === want &&
      !/meters/.test(v.message), () => `${v.kind}: ${JSON.stringify(v.message)}`);
  }
  check("view", "empty", core.view(" \t").kind === "empty" &&
    core.view("").message === "Type a diameter in metres, or in kilometres with km after it: 7000, 7e3 or 7 km.",
  () => JSON.stringify(core.view("")));
  // What the page read, where the field is not a plain number of metres:
  // an exponent in either case, a sign, a unit.
  for (const [field, said] of [["7km", "Read as 7,000 metres."], ["+5", "Read as 5 metres."], ["7000", ""],
    ["12.345 km", "Read as 12,345 metres."], ["1e3", "Read as 1,000 metres."], ["1E3", "Read as 1,000 metres."],
    ["7000 metres", "Read as 7,000 metres."], ["7000 M", "Read as 7,000 metres."],
    ["1e00000000003 km", "Read as 1 million metres."]]) {
    const v = core.view(field);
    check("view", `${JSON.stringify(field)} read as`, v.message === said, () => JSON.stringify(v.message));
  }
});

// The table of written diameters every face is held to, a line each: the
// word, its verdict, the metres it gives or its advice offers, the advice.
function writtenDiameters() {
  const unescape = (field) => field.replace(/\\(u[0-9a-fA-F]{4}|\{.\*\d+\}|.)/g, (_, e) =>
    e[0] === "u" && e.length === 5 ? String.fromCharCode(parseInt(e.slice(1), 16))
      : e[0] === "{" && e.length > 1 ? e[1].repeat(Number(e.slice(3, -1)))
        : { t: "\t", "\\": "\\" }[e]);
  return readFileSync(join(root, "tests/support/diameters.tsv"), "utf8").split("\n")
    .filter((line) => line !== "" && !line.startsWith("#"))
    .map((line) => {
      const [field, verdict, metres, advice] = line.split("\t");
      return { field, word: unescape(field), verdict, metres: metres === "-" ? null : Number(metres),
        advice: advice === "-" ? null : advice };
    });
}

group("diameters", () => {
  // Every word of the table, on every face that reads one whole: native
  // velnor-table (an argument, a line, a sweep's end) and the page's core
  // (its velnor-table the same, byte for byte; the field; From and To).
  // Each gives the table's verdict and metres; a refusal says to type the
  // table's advice, which typed gives the metres it offers.
  const cell = (out) => Number(Buffer.from(out).toString("latin1").split("\r\n")[1]);
  for (const c of writtenDiameters()) {
    const accepted = c.verdict === "accepted";
    const name = `${c.field} (${c.verdict})`;
    const argument = ["--columns=diameter_m", "--", c.word];
    const native = nativeTable(argument);
    check("diameters", `${name}: velnor-table`, native.status === (accepted ? 0 : 1) &&
      (accepted ? cell(native.stdout) === c.metres : native.stderr.includes(c.advice === null ? ": \"" : `: type ${c.advice}`)),
    () => `status ${native.status}: ${native.stdout.toString()} ${native.stderr.toString()}`);
    compareTable("diameters", argument);
    compareTable("diameters", ["--columns=diameter_m"], `7000\n${c.word}\n`);
    compareTable("diameters", ["--columns=diameter_m", `--from=${c.word}`, "--to=3.5", "--steps=2"]);

    const v = core.view(c.word);
    const kind = accepted ? "accepted" : c.verdict === "empty" ? "empty" : "refused";
    check("diameters", `${name}: the field`, v.kind === kind && (accepted ? Number(v.word) === c.metres
      : v.suggestion === (c.advice ?? "") && (c.advice === null || v.message.includes(`: type ${c.advice}`))),
    () => `${v.kind}: ${v.word} ${JSON.stringify(v.message)}`);
    if (c.advice !== null) {
      const typed = core.view(c.advice);
      check("diameters", `${name}: the advice typed`, typed.kind === "accepted" && Number(typed.word) === c.metres,
        () => `${typed.kind}: ${typed.word}`);
    }
    for (const [end, ends] of [["From", [c.word, "3.5"]], ["To", ["3.5", c.word]]]) {
      const s = core.sweep(...ends, "2");
      const rows = s.accepted ? built.sweepRows(...ends, "2", "diameter_m", 0, 2).split("\r\n") : [];
      check("diameters", `${name}: ${end}`, s.accepted === accepted && (accepted
        ? Number(rows[end === "From" ? 1 : 2]) === c.metres
        : s.message.startsWith(`${end}: `) && (c.advice === null || s.message.includes(`: type ${c.advice}`))),
      () => `${s.accepted}: ${JSON.stringify(s.message)} ${rows}`);
    }
  }
});

group("report", () => {
  // velnor.txt as the page saves it: velnor's report for the number read,
  // with the menu answered 2, 3 and 0, whatever white space is around it.
  for (const [field, number] of [["7000", "7000"], ["1500m", "1500"], ["1".repeat(49), "1".repeat(49)],
    ["3.98e-107", "3.98e-107"], ["9e51", "9e51"], [" 28000\t", "28000"], ["7 km", "7000"], ["+5", "+5"]]) {
    const want = nativeSession(Buffer.from(`${number} 2 3 0`)).transcript;
    const got = core.report(core.view(field).word);
    const bytes = Buffer.from(encoder.encode(got.transcript));
    check("report", JSON.stringify(field), got.status === 0 && bytes.equals(want) && got.message === "",
      () => `status ${got.status}; ${firstDifference(bytes, want)}`);
  }
  // A field that is not one accepted diameter has no report: the page's
  // message for it instead, as beside the field.
  for (const field of ["", "abc", "7000 2", "1e400", "1".repeat(50), "1,5"]) {
    const got = core.report(field);
    const said = core.view(field).message;
    check("report", `${JSON.stringify(field.slice(0, 12))} refused`, got.status === 2 && got.transcript === "" &&
      got.message === said && said !== "", () => JSON.stringify(got));
  }
});
group("frame", () => {
  // What the core writes into the page, for one diameter: each sample's
  // button with its size as a reader writes it (in km from a kilometre,
  // from velnor's own word for it); a reactant row's tons and Shuttle loads
  // on two lines, each number with its unit.
  const samples = built.frame("7000", "10", "1e6", "301").samples;
  for (const { word, label } of core.samples()) {
    const metres = Number(word);
    const size = metres >= 1000 ? `${metres / 1000} km` : `${metres} m`;
    const button = `<span class="sample-name">${label}</span> <span class="sample-size">${size}</span>`;
    check("frame", `the ${label} button: ${size}`, samples.includes(button), () => samples.split("\n")
      .find((b) => b.includes(label)));
  }
  const rows = core.view("7000").rows;
  const reactant = rows.find((r) => r.includes("short tons"));
  check("frame", "a reactant row, tons and loads on two lines",
    /^<span class="number">7,976<\/span> <span class="unit">short tons<\/span><br><span class="number">290.0<\/span> <span class="unit">Space Shuttle loads<\/span>$/.test(reactant ?? ""),
    () => reactant);
});
group("range", () => {
  // The least and the largest diameter the page says velnor accepts: each
  // accepted by the native program, the next double past it refused.
  const range = built.range();
  const nextDouble = (text, up) => {
    const view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, Number(text));
    view.setBigUint64(0, view.getBigUint64(0) + (up ? 1n : -1n));
    return String(view.getFloat64(0));
  };
  for (const [end, past] of [[range.least, nextDouble(range.least, false)], [range.largest, nextDouble(range.largest, true)]]) {
    const inside = nativeTable(["--columns=diameter_m", end]).status;
    const outside = nativeTable(["--columns=diameter_m", past]).status;
    check("range", `${end} accepted, ${past} refused`, inside === 0 && outside === 1,
      () => `statuses ${inside} and ${outside}`);
  }
});

// Sweeps as typed, each with the rows of a piece.
const sweeps = [["10", "1e6", "301", 500], ["1e4", "1", "5000", 777], ["0.3", "3.1", "2", 1],
  ["1e-50", "9e51", "4999", 1000], [" 7e3 ", "1.5e3", "0002", 1]];

group("sweep", () => {
  // A sweep the page computes a piece at a time is velnor-table's, byte for
  // byte, whatever the pieces.
  const plotted = "diameter_m,mass_kg,impact_energy_max_mt,crater_depth_min_km,dust_layer_max_m";
  for (const [from, to, steps, piece] of sweeps) {
    let got = "";
    for (let first = 0; first < Number(steps); first += piece) got += built.sweepRows(from, to, steps, plotted, first, piece);
    const want = nativeTable([`--from=${from.trim()}`, `--to=${to}`, `--steps=${steps}`, `--columns=${plotted}`]);
    check("sweep", `${from} to ${to} in ${steps} steps, ${piece} at a time`,
      want.status === 0 && Buffer.from(encoder.encode(got)).equals(want.stdout),
      () => `status ${want.status}; ${firstDifference(Buffer.from(got), want.stdout)}`);
  }
});

// velnor-table's csv as this test reads it: each column's name and cells.
function csvColumns(bytes) {
  const lines = bytes.toString("latin1").split("\r\n");
  if (lines.at(-1) === "") lines.pop();
  const names = lines[0].split(",");
  return Object.fromEntries(names.map((name, i) => [name, lines.slice(1).map((l) => l.split(",")[i])]));
}

// The core's columns, by name: their texts, and whether their numbers are
// those the texts stand for.
function columnTexts(columns) {
  const exact = Object.values(columns).every((c) => c.values.every((v, i) => v === Number(c.raw[i])));
  return { texts: Object.fromEntries(Object.entries(columns).map(([name, c]) => [name, c.raw])), exact };
}

group("columns", () => {
  // The numbers the plots draw, a piece at a time into the page's arrays,
  // are the doubles velnor-table's csv cells stand for, bit for bit.
  const exactly = (got, cells) => cells.length === got.length && cells.every((c, i) => Object.is(Number(c), got[i]));
  for (const [from, to, steps, piece] of sweeps) {
    const arrays = sweepArrays(Number(steps));
    let rows = 0;
    for (let first = 0; first < Number(steps); first += piece) {
      rows += core.sweepValues(from, to, steps, plotColumns(), first, piece, arrays, rows);
    }
    const want = csvColumns(nativeTable([`--from=${from.trim()}`, `--to=${to}`, `--steps=${steps}`,
      `--columns=${plotColumns()}`]).stdout);
    const wrong = Object.keys(want).filter((name) => !exactly(arrays[name].subarray(0, rows), want[name]));
    check("columns", `${from} to ${to} in ${steps} steps, ${piece} at a time`,
      rows === Number(steps) && Object.keys(arrays).join() === Object.keys(want).join() && wrong.length === 0,
      () => `${rows} rows; ${wrong.join(", ")}`);
  }
  // A note's flag as a number, 1 or 0.
  const noted = "diameter_m,note_min_depth_over_5km,note_max_depth_over_35km";
  const notes = { diameter_m: new Float64Array(40), note_min_depth_over_5km: new Float64Array(40),
    note_max_depth_over_35km: new Float64Array(40) };
  const notesRows = core.sweepValues("1e3", "1e6", "40", noted, 0, 40, notes, 0);
  const notesWant = csvColumns(nativeTable(["--from=1e3", "--to=1e6", "--steps=40", `--columns=${noted}`]).stdout);
  check("columns", "notes as 1 and 0", notesRows === 40 && Object.keys(notesWant).every((name) =>
    exactly(notes[name], notesWant[name])) && notes.note_min_depth_over_5km.includes(1) &&
    notes.note_min_depth_over_5km.includes(0), () => JSON.stringify(notes));
  // The rows of words, as the marker and the samples' dots read them: a
  // refused word has no row; and all the columns of one.
  for (const [columns, words] of [[plotColumns(), ["7000", "abc", "1e-50", "9e51", "1500m"]], ["", ["7000"]]]) {
    const args = [...(columns === "" ? [] : [`--columns=${columns}`]), ...words];
    const got = core.rows(columns, words);
    const want = csvColumns(nativeTable(args).stdout);
    const texts = Object.fromEntries(Object.entries(got).map(([name, c]) => [name, c.raw]));
    check("columns", JSON.stringify(args), JSON.stringify(texts) === JSON.stringify(want) &&
      Object.values(got).every((c) => exactly(c.values, c.raw)), () => JSON.stringify(texts).slice(0, 200));
  }
  // No rows for a column that does not exist, or for refused fields; a
  // piece past the sweep's end has none either.
  for (const args of [["10", "1e6", "301", "diameter_m,no_such_column", 0], ["abc", "1e6", "301", plotColumns(), 0],
    ["10", "1e6", "301", plotColumns(), 301]]) {
    const arrays = sweepArrays(10);
    const rows = core.sweepValues(...args, 10, arrays, 0);
    check("columns", `none for ${JSON.stringify(args)}`, rows === 0 && Object.values(arrays).every((a) =>
      a.every((v) => v === 0)), () => `${rows} rows`);
  }
});

group("rounded", () => {
  // velnor-table's numbers for rows of every column, and numbers whose
  // fourth digit is a tie or at the ends of the doubles, each as Python's
  // %.3e prints it (it rounds the double's exact value as printf does),
  // written for a reader by tests/web/reader.py.
  const texts = ["1.0625", "-1.0625", "0.0001234500000000000058", "0", "-0", "4.9e-324", "1.7976931348623157e308",
    "123456789012345678901234567890"];
  for (const word of ["7000", "1e-50", "9e51", "3.98e-107"]) {
    for (const cells of Object.values(csvColumns(nativeTable([word]).stdout))) texts.push(...cells);
  }
  const numbers = texts.map(Number);
  const printed = JSON.parse(execFileSync("python3", ["-c",
    "import json, sys; sys.path.insert(0, sys.argv[1]); from reader import reader_number; " +
    "print(json.dumps([reader_number(float(t)) for t in json.load(sys.stdin)]))", join(root, "tests", "web")],
  { input: JSON.stringify(texts) }));
  const got = core.rounded(numbers);
  const wrong = printed.map((w, i) => [texts[i], got[i], w]).filter(([, g, w]) => g !== w);
  check("rounded", `${printed.length} numbers`, got.length === printed.length && wrong.length === 0,
    () => JSON.stringify(wrong.slice(0, 5)));
});
group("types", () => {
  // What a script hands in that is not a string or bytes, or not an array of
  // strings, is a TypeError that says what was expected; nothing runs.
  const typeErrors = [
    ["session()", () => core.session(), /string or a Uint8Array/],
    ["session(null)", () => core.session(null), /string or a Uint8Array, not null/],
    ["session(7000)", () => core.session(7000), /not a number/],
    ["session({})", () => core.session({}), /not an object/],
    ["session(ArrayBuffer)", () => core.session(new ArrayBuffer(4)), /not an object \(ArrayBuffer\)/],
    ["session([])", () => core.session(["7000"]), /not an array/],
    ["table(string)", () => core.table("--help"), /array of strings, not a string/],
    ["table(null)", () => core.table(null), /array of strings, not null/],
    ["table([1])", () => core.table(["7000", 1]), /argument 2 must be a string, not a number/],
    ["table([NUL])", () => core.table(["70\u000000"]), /argument 1 holds a NUL/],
    ["table([], null)", () => core.table([], null), /string or a Uint8Array, not null/],
    ["table([], 7)", () => core.table([], 7), /not a number/],
    ["table([], ArrayBuffer)", () => core.table([], new ArrayBuffer(1)), /ArrayBuffer/],
  ];
  for (const [name, f, says] of typeErrors) {
    let thrown = null;
    try {
      f();
    } catch (e) {
      thrown = e;
    }
    check("TypeError", name, thrown instanceof TypeError && says.test(thrown.message), () => String(thrown));
  }
  const fine = core.table(["--columns=diameter_m"], new Uint8Array(Buffer.from("7000\n")));
  check("TypeError", "bytes and an omitted input still run", fine.stdout === "diameter_m\r\n7000\r\n" &&
    core.table(["7000"]).status === 0, () => JSON.stringify(fine));
});

group("table", () => {
  // velnor-table: the command lines of its own tests, written once in
  // tests/table/command_lines.txt ([NAME], then an argument a line, "< TEXT"
  // the standard input; \t \n \v \f \r \\, \xHH a byte, \{c*N} c N times).
  const unescape = (field) => field.replace(/\\(x[0-9a-fA-F]{2}|\{.\*\d+\}|.)/g, (_, e) =>
    e[0] === "x" ? String.fromCharCode(parseInt(e.slice(1), 16))
      : e[0] === "{" && e.length > 1 ? e[1].repeat(Number(e.slice(3, -1)))
        : { t: "\t", n: "\n", v: "\v", f: "\f", r: "\r", "\\": "\\" }[e]);
  const commandLines = [];
  for (const line of readFileSync(join(root, "tests/table/command_lines.txt"), "latin1").split("\n")) {
    if (line === "" || line.startsWith("#")) continue;
    if (line.startsWith("[")) commandLines.push({ name: line.slice(1, line.indexOf("]")), args: [] });
    else if (line.startsWith("<")) commandLines.at(-1).input = Buffer.from(unescape(line.slice(2)), "latin1");
    else commandLines.at(-1).args.push(unescape(line));
  }
  for (const { name, args, input } of commandLines) compareTable(`table ${name}`, args, input);
  compareTable("table input", [], garbage(1 << 20, 3));
  compareTable("table input", ["--format=jsonl", "--columns=diameter_m,mass_kg,dust_layer_max_m"],
    numberGarbage(1 << 20, 4));
});

const unknown = chosen.filter((name) => !groups.has(name));
if (unknown.length > 0) {
  console.error(`compare.mjs: no group ${unknown.join(", ")}; the groups: ${[...groups.keys()].join(" ")}`);
  process.exit(2);
}
try {
  for (const name of chosen.length > 0 ? chosen : groups.keys()) groups.get(name)();
} finally {
  rmSync(scratch, { recursive: true, force: true });
}

console.log(`web core against the native programs${chosen.length > 0 ? ` (${chosen.join(" ")})` : ""}: ` +
  `${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
