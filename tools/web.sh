#!/usr/bin/env bash
# tools/web.sh [NATIVE_BUILD]: builds velnor.html with emscripten and checks
# it: the build is reproducible (two folders, the same bytes), at most
# 400 KB, carrying the core the tests run under node, and the same as the
# committed docs/velnor.html; clang-tidy finds nothing in web/*.cpp; a
# plain configure without emscripten says in one line that the page is not
# built; the page's tests, which CTest runs in
# build-web (label web, tests/web/CMakeLists.txt), pass: the core gives the
# native programs' bytes under node (tools/sweep.sh's session,
# velnor-table's test arguments, a megabyte of garbage, the bounds, the
# sweep in pieces, the report and the columns the page reads), and the page
# passes its tests in headless Chromium, axe-core's accessibility rules
# among them (a test-only package, never in the page), with screenshots
# into build-web/; and the benchmark reports the page's speed.
# NATIVE_BUILD (default build) holds the native velnor and velnor-table to
# compare with.
#   VELNOR_WEB_UPDATE=1 copies the new page to docs/ instead of failing.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build}
jobs=${VELNOR_JOBS:-$(nproc)}
step() { printf '\n== %s\n' "$*"; }
# fail MESSAGE: says what is wrong and stops the run.
fail() {
  echo "web.sh: $*" >&2
  exit 1
}
for tool in em++ emcmake node npm chromium chromedriver; do
  command -v "$tool" >/dev/null || fail "$tool not found"
done
if ! test -x "$native/velnor" || ! test -x "$native/velnor-table"; then
  fail "no native velnor and velnor-table in $native"
fi
native=$(realpath "$native")
/usr/bin/python3 -c 'import pytest, selenium' 2>/dev/null || fail "pytest or selenium not found for /usr/bin/python3"

# Debian's emscripten runs its tools under this machine's node, which finds
# Debian's acorn only through NODE_PATH.
acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn/package.json$' || true)
[ -n "$acorn" ] || fail "node-acorn is not installed"
export NODE_PATH=${acorn%/acorn/package.json}${NODE_PATH:+:$NODE_PATH}

step "axe-core, for the tests, from the lock file (npm ci); uPlot is in web/third_party"
(cd web && npm ci --no-audit --no-fund --loglevel=error)

# build DIR: the page from scratch in DIR.
build_page() {
  rm -rf "$1"
  emcmake cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release -DVELNOR_WERROR=ON -DVELNOR_NATIVE_BUILD="$native" >/dev/null
  cmake --build "$1" -j "$jobs" --target velnor_html >/dev/null
}

step "velnor.html: build twice, in two folders"
build_page build-web
build_page build-web-again
cmp build-web/velnor.html build-web-again/velnor.html || fail "two builds of the page differ"
rm -rf build-web-again
size=$(wc -c <build-web/velnor.html)
echo "velnor.html: $size bytes, the same from both folders"
[ "$size" -le 409600 ] || fail "velnor.html is over 400 KB"
# The WebAssembly the page carries deflated is the one the tests run under node.
sed -n 's|^<script type="application/octet-stream" id="core-wasm">\([^<]*\)</script>$|\1|p' build-web/velnor.html |
  base64 -d | /usr/bin/python3 -c 'import sys, zlib; sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))' |
  cmp -s - build-web/velnor_wasm.wasm || fail "velnor.html does not carry build-web/velnor_wasm.wasm"
# uPlot's licence asks that its notice go with every copy.
for line in "$(grep -m1 '^Copyright' web/third_party/uplot/LICENSE)" "Permission is hereby granted, free of charge"; do
  grep -qF -- "$line" build-web/velnor.html || fail "velnor.html lacks uPlot's notice: $line"
done
# Every notice of what the page holds, in the section a reader opens: the
# holders the copyright file names for docs/velnor.html, and the text of
# each licence it names there, once each.
/usr/bin/python3 - build-web/velnor.html build-web/packaging/copyright <<'EOF' || fail "velnor.html lacks notices"
import html, re, sys
page, copyright = (open(name, encoding="utf-8").read() for name in sys.argv[1:])
def fields(p):
    found = re.findall(r"(?m)^([A-Za-z-]+):[ ]?(.*(?:\n[ ].*)*)", p)
    return {n: "\n".join("" if l.strip() == "." else l[1:] if i else l for i, l in enumerate(v.split("\n")))
            for n, v in found}
paragraphs = [fields(p) for p in copyright.strip().split("\n\n")]
ours = next(p for p in paragraphs if p.get("Files") == "docs/velnor.html")
section = re.search(r'<details id="notices">.*?</details>', page, re.S)
if not section:
    sys.exit("velnor.html has no notices section")
shown = html.unescape(section.group(0))
problems = [h for h in ours["Copyright"].split("\n") if h not in shown]
names = {n.strip() for n in re.split(r"\band\b|\bor\b|[()]", ours["License"]) if n.strip()}
for name in sorted(names):
    text = next(p["License"].split("\n", 1)[1] for p in paragraphs if "Files" not in p and
                p.get("License", "").split("\n")[0] == name)
    if shown.count(text) != 1:
        problems.append("the text of %s, %d times" % (name, shown.count(text)))
if problems:
    sys.exit("velnor.html's notices lack: " + "; ".join(problems))
print("velnor.html holds the notices of %d holders and %d licences" % (len(ours["Copyright"].split("\n")), len(names)))
EOF
# axe-core is for the tests alone.
! grep -qF "$(head -n 1 web/node_modules/axe-core/axe.min.js)" build-web/velnor.html ||
  fail "velnor.html holds axe-core, which is for its tests only"
if ! cmp -s build-web/velnor.html docs/velnor.html; then
  if [ "${VELNOR_WEB_UPDATE:-0}" = 1 ]; then
    cp build-web/velnor.html docs/velnor.html
    echo "docs/velnor.html updated"
  else
    fail "docs/velnor.html is not the page these sources build; VELNOR_WEB_UPDATE=1 $0 renews it"
  fi
fi

# The page's C++ is built only by em++, so the tidy step over the native
# build never reads it: clang-tidy reads it here, through the page's own
# compile commands, with emscripten's headers after the system's.
step "clang-tidy on web/*.cpp"
if command -v clang-tidy >/dev/null; then
  emscripten_headers=$(em-config CACHE)/sysroot/include
  if ! tidy=$(printf '%s\n' web/*.cpp | xargs -P "$jobs" -n 1 clang-tidy -p build-web --quiet \
    --extra-arg=-idirafter"$emscripten_headers" 2>&1); then
    printf '%s\n' "$tidy" | grep -v 'warnings generated' >&2
    fail "clang-tidy finds fault with web/*.cpp"
  fi
  echo "clean: $(echo web/*.cpp)"
else
  echo "clang-tidy not found: skipping it"
fi

step "a page built from the sources on request (VELNOR_PAGE_FROM_SOURCES), installed in place of docs/velnor.html"
from_sources=$(mktemp -d)
cmake -S . -B "$from_sources/build" -DVELNOR_PAGE_FROM_SOURCES=ON -DVELNOR_TESTS=OFF -DVELNOR_PYTHON=OFF \
  -DVELNOR_WERROR=ON >/dev/null
cmake --build "$from_sources/build" -j "$jobs" >/dev/null
DESTDIR=$from_sources/root cmake --install "$from_sources/build" --prefix /usr >/dev/null
installed=$from_sources/root/usr/share/velnor/velnor.html
! cmp -s "$installed" docs/velnor.html || fail "VELNOR_PAGE_FROM_SOURCES installed the prebuilt page"
# uPlot as written (a line of its unminified script the minified one lacks),
# the core, the notices.
unminified=$(grep -m1 -xE '[[:space:]]+function [A-Za-z]+\(.*\) \{' web/third_party/uplot/dist/uPlot.iife.js)
! grep -qxF -- "$unminified" web/third_party/uplot/dist/uPlot.iife.min.js || fail "no line of uPlot's own source to look for"
{ grep -qxF -- "$unminified" "$installed" && grep -qF 'createVelnorCore' "$installed" &&
  grep -qF '<details id="notices">' "$installed"; } || fail "the page built from the sources lacks uPlot's source, the core or the notices"
echo "built from the sources: $(wc -c <"$installed") bytes, uPlot unminified"
rm -rf "$from_sources"

step "a plain configure without emscripten: one line, no page"
plain=$(mktemp -d)
log=$(cmake -S . -B "$plain" -DVELNOR_TESTS=OFF 2>&1)
lines=$(grep -c 'velnor.html' <<<"$log" || true)
said=$(cmake -D VELNOR_PRINT=VELNOR_PAGE_OFF -P cmake/messages.cmake)
if [ "$lines" != 1 ] || ! grep -qxF -- "-- $said" <<<"$log"; then
  printf '%s\n' "$log" >&2
  fail "the plain configure did not say once that the page is not built"
fi
if cmake --build "$plain" --target help | grep -Eq 'velnor_(wasm|html)'; then
  fail "the plain configure set up the page's targets"
fi
rm -rf "$plain"

step "the page's tests: the core under node, the page in headless Chromium (ctest -L web)"
ctest --test-dir build-web -L web -j "$jobs" --output-on-failure

step "the page's speed (figures, not limits)"
node bench/web.mjs "$native" build-web
/usr/bin/python3 bench/web_browser.py build-web/velnor.html "$native"
