// node bench/web.mjs NATIVE_BUILD WEB_BUILD [CYCLES]: the page's core under
// node against native velnor on the same input in the same run: full
// cycles (a diameter, both tables, 1 to repeat), the sample asteroids in
// turn.  Prints the cost per cycle of each and their ratio; the goal is at
// most 2x.  The cycles are as many as the page keeps the report of whole
// (64 MiB, some 5.5 KB a cycle), so that both do the same work: past the
// bound the page stops reading.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { loadCore } from "../web/core.js";

const [nativeBuild, webBuild] = process.argv.slice(2, 4).map((p) => resolve(p));
const cycles = Number(process.argv[4] ?? 10000);
const require = createRequire(import.meta.url);
const core = await loadCore(require(join(webBuild, "velnor_wasm.js")));

const words = ["40000", "7000", "380000", "100000", "1500", "300", "500", "28000"];
const input = Buffer.from(Array.from({ length: cycles }, (_, i) => `${words[i % 8]} 2 3 1\n`).join("") + "0\n");

// The best of a few runs, in seconds.
function best(runs, f) {
  let t = Infinity;
  for (let i = 0; i < runs; i++) {
    const start = process.hrtime.bigint();
    f();
    t = Math.min(t, Number(process.hrtime.bigint() - start) / 1e9);
  }
  return t;
}

const scratch = mkdtempSync(join(tmpdir(), "velnor-bench-"));
try {
  const native = best(5, () => spawnSync(join(nativeBuild, "velnor"), [], { cwd: scratch, input, stdio: ["pipe", "ignore", "inherit"] }));
  const web = best(5, () => {
    if (core.session(input).status !== 0) throw new Error(`${cycles} cycles pass the page's bound: fewer, please`);
  });
  const us = (t) => ((t / cycles) * 1e6).toFixed(2);
  console.log(`full cycle (D 2 3 1), ${cycles} cycles: native velnor ${us(native)} us, ` +
    `WebAssembly under node ${us(web)} us: ${(web / native).toFixed(2)}x (goal at most 2x)`);
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
