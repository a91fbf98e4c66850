#!/usr/bin/env bash
# Builds velnor and velnor-table every way they ship and runs every check:
# the test suite on g++ -O2, g++ without optimisation (and without line
# editing), clang++ -O2 and under AddressSanitizer and
# UndefinedBehaviorSanitizer; the same bytes from all three compilers on a
# sweep of diameters; a bounded fuzzing run; velnor-table's cost; the
# figures; formatting, clang-tidy, the man pages and the install.  Warnings
# are errors throughout.  First it installs the Debian packages it needs
# that are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
fuzz_seconds=${VELNOR_FUZZ_SECONDS:-60}

step() { printf '\n== %s\n' "$*"; }
have() { command -v "$1" >/dev/null 2>&1; }

# The Debian packages the checks use beyond a fresh machine's compilers.
packages=(cmake make g++ python3 libgtest-dev libbenchmark-dev clang libclang-rt-14-dev clang-format clang-tidy
  groff-base gnuplot-nox valgrind time libedit-dev tmux libmpfr-dev python3-mpmath)

# Installs what is missing: as root, or through sudo without a password.
# Otherwise it stops at once with the line that would install it.
install_packages() {
  have dpkg-query || { echo "not a Debian system: assuming the tools are installed"; return 0; }
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if have sudo && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    else
      echo "check.sh: missing Debian packages; install them and run again: sudo apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  fi
  step "installing ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

install_packages

# build DIR [cmake options...]: configure with warnings as errors, build, test.
build_and_test() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DVELNOR_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600
}

# A newcomer's machine may lack the libraries the checks install: the plain
# build must still configure, with the tests built from GoogleTest's
# sources, or left out with one line saying so, and no benchmark.
step "configure without the installed GoogleTest and Google Benchmark"
bare_log=$(mktemp)
rm -rf build-bare
cmake -S . -B build-bare -DVELNOR_WERROR=ON -DVELNOR_BENCH=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$bare_log"
cmake --build build-bare --target help >"$bare_log"
grep -qx '\.\.\. velnor_tests' "$bare_log" ||
  { echo "the tests were not set up from GoogleTest's sources" >&2; exit 1; }
rm -rf build-bare
cmake -S . -B build-bare -DVELNOR_WERROR=ON -DVELNOR_BENCH=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DVELNOR_GTEST_SOURCE=/nonexistent >"$bare_log"
grep -qx -- '-- velnor: tests are off: GoogleTest not found (apt-get install libgtest-dev)' "$bare_log" ||
  { echo "configure did not say that the tests are off" >&2; exit 1; }
cmake --build build-bare -j "$jobs" --target velnor velnor-table velnor_plain >/dev/null
rm -rf build-bare "$bare_log"

step "g++ -O2: build and tests"
build_and_test build -DCMAKE_BUILD_TYPE=Release -DVELNOR_BENCH=ON

# The Debug build is also the one without line editing, as velnor builds
# where libedit is missing.
step "g++ without optimisation (Debug), without line editing: build and tests"
build_and_test build-debug -DCMAKE_BUILD_TYPE=Debug -DVELNOR_LINE_EDITING=OFF

step "AddressSanitizer and UndefinedBehaviorSanitizer: build and tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  build_and_test build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELNOR_SANITIZE=ON

# velnor_plain prints through the C library's printf: the sweep also holds
# the channel's digits against printf's.
binaries=(build/velnor build/velnor_plain build-debug/velnor)
if have clang++; then
  step "clang++ -O2: build and tests"
  build_and_test build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++
  binaries+=(build-clang/velnor)
else
  echo "clang++ not found: skipping the clang build"
fi

step "the same bytes from every build: ${binaries[*]}"
bash tools/sweep.sh "${binaries[@]}"

if have clang++ && [ "$fuzz_seconds" -gt 0 ]; then
  step "fuzzing the whole dialogue for ${fuzz_seconds} s"
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVELNOR_FUZZ=ON -DVELNOR_TESTS=OFF -DVELNOR_WERROR=ON >/dev/null
  cmake --build build-fuzz -j "$jobs" --target velnor_fuzz
  rm -rf build-fuzz/corpus && mkdir -p build-fuzz/corpus build-fuzz/findings
  # A finding aborts with its input in build-fuzz/findings; it belongs in
  # fuzz/regressions once mended.
  ./build-fuzz/velnor_fuzz -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 build-fuzz/corpus fuzz/corpus 2>&1 | tail -n 4
fi

if have clang-format; then
  step "formatting (clang-format)"
  git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run --Werror
fi

if have clang-tidy; then
  step "clang-tidy"
  if ! tidy=$(git ls-files 'common/*.cpp' 'model/*.cpp' 'dialogue/*.cpp' 'table/*.cpp' 'fuzz/*.cpp' 'bench/*.cpp' | grep -v velnor_fuzz |
    xargs -P "$jobs" -n 1 clang-tidy -p build --quiet 2>&1); then
    printf '%s\n' "$tidy" | grep -v 'warnings generated'
    exit 1
  fi
fi

step "velnor-table's cost: instructions per row against a velnor cycle, memory for a million rows"
bash bench/table.sh build

# The README's figures, drawn again from this build so that the script
# cannot rot: each must be a well-formed SVG with something drawn in it, and
# gnuplot must not have warned (a misspelt column only warns, and its curve
# is left out).
if have gnuplot; then
  step "figures (gnuplot)"
  plot_warnings=$(bash tools/plot.sh build/velnor-table build/docs 2>&1 >/dev/null)
  if [ -n "$plot_warnings" ]; then
    printf '%s\n' "$plot_warnings" >&2
    exit 1
  fi
  python3 - build/docs/energies.svg build/docs/crater.svg <<'EOF'
import sys
import xml.etree.ElementTree as ET
for name in sys.argv[1:]:
    root = ET.parse(name).getroot()
    paths = root.findall('.//{http://www.w3.org/2000/svg}path')
    assert root.tag == '{http://www.w3.org/2000/svg}svg' and len(paths) > 10, name
EOF
fi

step "install and man page"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build --prefix "$prefix" >/dev/null
for program in velnor velnor-table; do
  test -x "$prefix/bin/$program"
  test -f "$prefix/share/man/man1/$program.1"
  if have groff; then
    warnings=$(groff -man -Tutf8 -ww -z "$prefix/share/man/man1/$program.1" 2>&1)
    [ -z "$warnings" ] || { echo "$warnings"; exit 1; }
  fi
done
(cd "$prefix" && printf '7000 0\n' | ./bin/velnor >/dev/null && test -s velnor.txt)
(cd "$prefix" && ./bin/velnor-table 7000 | grep -q '^7000,7,')

step "all checks passed"
