// node tools/web_page.mjs CORE.js CORE.deflated PARTS.js COPYRIGHT OUT.html: builds
// velnor.html, one file that needs nothing else: the template web/page.html
// with uPlot's stylesheet and web/page.css, the core (emscripten's output,
// and its WebAssembly deflated, in base64, for web/core.js to inflate), and
// web/main.js with the modules it imports, in the order they need each
// other, uPlot with its licence notice inside web/uplot.js (uPlot as its
// release gives it, kept in web/third_party/uplot, so that the page
// builds offline); and the parts the core writes (web/frame.hpp: the
// samples, the range, the figures explained and the headline for the
// field's first diameter, the plots' frames), from the same core built with
// them (PARTS.js, web/parts.cpp), run here under node, so that the page shows them before any script runs;
// and the notices of everything it holds, from the copyright file the build makes (COPYRIGHT,
// packaging/copyright.in): its paragraph of docs/velnor.html and the text of each licence it names, once.
// The same inputs give the same bytes.
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const [corePath, deflatedPath, partsPath, copyrightPath, outPath] = process.argv.slice(2);
if (!corePath || !deflatedPath || !partsPath || !copyrightPath || !outPath) {
  console.error("usage: node tools/web_page.mjs CORE.js CORE.deflated PARTS.js COPYRIGHT OUT.html");
  process.exit(2);
}
const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const web = join(root, "web");
const uplot = join(web, "third_party", "uplot");
const read = (path) => readFileSync(path, "utf8");

function fail(message) {
  console.error(`web_page.mjs: ${message}`);
  process.exit(1);
}

// The modules from main.js down, each after those it imports, with the
// import lines and export keywords taken out: one module scope for all.
// Imports must be one line each, of names from a sibling file.
function bundle(entry) {
  const order = [];
  const seen = new Set();
  function visit(name, chain) {
    if (chain.includes(name)) fail(`modules import each other: ${[...chain, name].join(" -> ")}`);
    if (seen.has(name)) return;
    seen.add(name);
    let source = read(join(web, name));
    if (name === "uplot.js") source = withUplot(source);
    const lines = source.split("\n");
    const body = [];
    for (const line of lines) {
      // A comment on a line of its own is for the sources, not the page.
      if (/^\s*\/\/ /.test(line) || /^\s*\/\/$/.test(line)) continue;
      const m = /^import \{[^}]*\} from "\.\/([a-z_]+\.js)";$/.exec(line);
      if (m) visit(m[1], [...chain, name]);
      else if (/^\s*(import|export)\b(?! (function|const|async function|class|let) )/.test(line))
        fail(`${name}: only one-line named imports and exported declarations can be bundled: ${line}`);
      else body.push(line.replace(/^export /, ""));
    }
    order.push(`// ${name}\n${body.join("\n").trim()}\n`);
  }
  visit(entry, []);
  return order.join("\n");
}

// A script inlined into HTML must not end its own element or open a comment.
function inlineScript(name, text) {
  if (/<\/script|<!--/i.test(text)) fail(`${name} holds "</script" or "<!--" and cannot be inlined`);
  return text;
}

const licence = read(join(uplot, "LICENSE")).trim();
const uplotVersion = JSON.parse(read(join(uplot, "package.json"))).version;

// web/uplot.js with uPlot's source, and its notice, where its marker is.
function withUplot(source) {
  const mark = "/* velnor:uplot */";
  if (source.split(mark).length !== 2) fail(`uplot.js must hold ${mark} once`);
  // VELNOR_UPLOT_SOURCE=1: the script as written, not minified (a page
  // built from the sources only: VELNOR_PAGE_FROM_SOURCES).
  const script = process.env.VELNOR_UPLOT_SOURCE === "1" ? "uPlot.iife.js" : "uPlot.iife.min.js";
  const library = inlineScript("uPlot", read(join(uplot, "dist", script)).trim());
  const notice = `/*! uPlot ${uplotVersion}\n${licence.replace(/\*\//g, "* /")}\n*/`;
  return source.replace(mark, () => `${notice}\n${library}`);
}
const styles = `<style>\n${read(join(uplot, "dist", "uPlot.min.css")).trim()}\n${read(join(web, "page.css")).trim()}\n</style>`;
// The WebAssembly as a data block, which no browser runs: main.js reads it.
const wasm = readFileSync(deflatedPath).toString("base64");
const scripts = [
  `<script type="application/octet-stream" id="core-wasm">${wasm}</script>`,
  `<script>\n${inlineScript("core", read(corePath).trim())}\n</script>`,
  `<script type="module">\n${inlineScript("main.js", bundle("main.js"))}</script>`,
].join("\n");

let page = read(join(web, "page.html"));

// The fields' first values, as page.html gives them.
function firstValue(id) {
  const m = new RegExp(`id="${id}"[^>]*\\svalue="([^"]*)"`).exec(page);
  if (!m) fail(`page.html has no value for #${id}`);
  return m[1];
}
const { loadCore } = await import(join(web, "core.js"));
const partsCore = await loadCore(createRequire(import.meta.url)(resolve(partsPath)));
const parts = partsCore.frame(...["diameter", "from", "to", "steps"].map(firstValue));
for (const [name, html] of Object.entries(parts)) {
  const mark = `<!-- velnor:${name} -->`;
  if (page.split(mark).length !== 2) fail(`page.html must hold ${mark} once`);
  // velnor's lines keep their last line's end; HTML ends where the marker stood.
  const kept = ["figures", "dt", "hli"].includes(name) ? html : html.replace(/\n$/, "");
  page = page.replace(mark, () => kept);
}
// The copyright file's paragraphs, each field's lines joined (" ." a blank line).
function paragraphs(text) {
  return text.trim().split(/\n\n+/).map((p) => {
    const fields = {};
    let name = null;
    for (const line of p.split("\n")) {
      const m = /^([A-Za-z-]+):\s?(.*)$/.exec(line);
      if (m && !line.startsWith(" ")) fields[(name = m[1])] = m[2];
      else if (name) fields[name] += "\n" + (line.trim() === "." ? "" : line.slice(1));
    }
    return fields;
  });
}
const escaped = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
function noticesOf(copyright) {
  const all = paragraphs(read(copyright));
  const page = all.find((p) => p.Files === "docs/velnor.html");
  if (!page) fail(`${copyright} has no paragraph for docs/velnor.html`);
  const names = page.License.split(/\band\b|\bor\b|[()]/).map((n) => n.trim()).filter(Boolean);
  const texts = [...new Set(names)].map((name) => {
    const licence = all.find((p) => !p.Files && p.License && p.License.split("\n")[0] === name);
    if (!licence) fail(`${copyright} has no text for the licence ${name}`);
    return `<h3>${escaped(name)}</h3>\n<pre>${escaped(licence.License.split("\n").slice(1).join("\n"))}</pre>`;
  });
  const holders = page.Copyright.split("\n").map((h) => `<li>${escaped(h)}</li>`).join("");
  return `<details id="notices">\n<summary>The licences of what this page holds</summary>\n` +
    `<p>${escaped(page.Comment.replace(/\n/g, " "))}</p>\n<p>Copyright:</p>\n<ul>${holders}</ul>\n` +
    `<p>Licence: ${escaped(page.License)}.</p>\n${texts.join("\n")}\n</details>`;
}
const notices = noticesOf(copyrightPath);

for (const [mark, text] of [["<!-- velnor:styles -->", styles], ["<!-- velnor:scripts -->", scripts],
  ["<!-- velnor:notices -->", notices]]) {
  if (page.split(mark).length !== 2) fail(`page.html must hold ${mark} once`);
  page = page.replace(mark, () => text);
}
writeFileSync(outPath, page);
console.log(`${outPath}: ${Buffer.byteLength(page)} bytes`);
