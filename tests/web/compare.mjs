// node tests/web/compare.mjs NATIVE_BUILD WEB_BUILD: the page's core (the
// WebAssembly build, as inlined into velnor.html) against the native
// programs, byte for byte: velnor's report on the long sweep session and
// on odd inputs, velnor-table on its test argument lists, and both on a
// megabyte of garbage.  Prints one line per group and a closing count.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { loadCore } from "../../web/core.js";

const [nativeBuild, webBuild] = process.argv.slice(2).map((p) => resolve(p));
if (!nativeBuild || !webBuild) {
  console.error("usage: node tests/web/compare.mjs NATIVE_BUILD WEB_BUILD");
  process.exit(2);
}
const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const require = createRequire(import.meta.url);
const core = await loadCore(require(join(webBuild, "velnor_wasm.js")));
const scratch = mkdtempSync(join(tmpdir(), "velnor-compare-"));
const encoder = new TextEncoder();

let passed = 0;
let failed = 0;

// The first byte where two texts differ, with some context, for a report.
function firstDifference(a, b) {
  const x = Buffer.from(a), y = Buffer.from(b);
  let i = 0;
  while (i < x.length && i < y.length && x[i] === y[i]) i++;
  const around = (t) => JSON.stringify(t.subarray(Math.max(0, i - 40), i + 40).toString("latin1"));
  return `byte ${i} of ${x.length} and ${y.length}: ${around(x)} vs ${around(y)}`;
}

function check(group, name, ok, detail) {
  if (ok) {
    passed++;
  } else {
    failed++;
    console.log(`FAIL ${group}: ${name}: ${detail()}`);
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

try {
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

  // A session whose report would pass what the page keeps: it stops there
  // and says so, with the report's start as velnor writes it.
  const endless = Buffer.from("7000 1 ".repeat(40000));
  const long = core.session(endless);
  const longWant = nativeSession(endless).transcript;
  const kept = Buffer.from(encoder.encode(long.transcript));
  check("bounds", "a session past 64 MiB", long.status === 1 && kept.length === 64 << 20 &&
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
  const wide = core.table(["--from=1", "--to=1e6", "--steps=1000000000000"]);
  check("bounds", "a sweep of 10^12 steps", wide.status === 1 && wide.stdout.length === 64 << 20,
    () => `status ${wide.status}, ${wide.stdout.length} bytes`);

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
} finally {
  rmSync(scratch, { recursive: true, force: true });
}

console.log(`web core against the native programs: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
