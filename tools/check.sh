#!/usr/bin/env bash
# tools/check.sh [STEP...]: the test command.  Builds velnor and
# velnor-table every way they ship and checks them, in named steps: with no
# argument every step in order (as CI runs it), else the steps named, in the
# order given; --list prints each step's name and what it checks.  A step
# that needs a build configures and builds it itself (again, at little cost,
# when the folder is there), so each step also runs alone; only `packages`
# installs anything.  Warnings are errors throughout; the first step that
# fails stops the run and fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VELNOR_JOBS:-$(nproc)}
fuzz_seconds=${VELNOR_FUZZ_SECONDS:-60}

# The Debian packages the checks use beyond a fresh machine's compilers.
# HACKING.md lists them too (the test packages_listed holds the two the same).
packages=(cmake make g++ python3 libgtest-dev libbenchmark-dev clang libclang-rt-14-dev clang-format clang-tidy
  groff-base gnuplot-nox valgrind time libedit-dev tmux dpkg-dev file lintian bash-completion man-db libmpfr-dev
  python3-mpmath shellcheck shfmt emscripten node-acorn nodejs chromium chromium-driver python3-selenium
  python3-dev pybind11-dev python3-numpy python3-pytest jupyter-nbconvert python3-ipykernel python3-pandas
  python3-matplotlib python3-pint python3-mypy python3-hypothesis python3-setuptools python3-wheel python3-venv
  poppler-utils)
# npm comes with some builds of node; Debian packages it apart.
have() { command -v "$1" >/dev/null 2>&1; }
have npm || packages+=(npm)

# The steps, in the order a whole run takes them: name, function, and what
# it checks (one line, for --list).
steps=(
  packages install_packages "install the Debian packages the checks use that are missing"
  bare check_bare "configure without the installed GoogleTest, Google Benchmark, Python, MPFR and pybind11"
  gcc check_gcc "g++ -O2: build and tests"
  debug check_debug "g++ without optimisation (Debug), without line editing: build and tests"
  sanitize check_sanitize "AddressSanitizer and UndefinedBehaviorSanitizer: build and tests"
  clang check_clang "clang++ -O2: build and tests"
  coverage check_coverage "g++ with --coverage: the tests, and gcov's line and branch coverage of each source folder (a figure, not a gate)"
  sweep check_sweep "the same bytes from g++, g++ Debug, clang++ and the printf build on a long sweep; the regional-effects model's bits from each compiler and in WebAssembly"
  fuzz check_fuzz "fuzzing the whole dialogue for VELNOR_FUZZ_SECONDS seconds (60; 0 skips it)"
  format check_format "formatting (clang-format)"
  shell check_shell "every shell script: shellcheck finds nothing, shfmt would change nothing"
  tidy check_tidy "clang-tidy on every source in build/compile_commands.json but the tests"
  cost check_cost "velnor-table's cost: instructions per row against a velnor cycle, memory for a million rows, a number's shortest conversion, the regional effects' evaluation"
  figures check_figures "the README's figures drawn again (gnuplot), well-formed and without warnings"
  web check_web "velnor.html: reproducible and committed, the native bytes under node and in Chromium, its speed"
  python check_python "the Python module: its tests, types, pip build and notebook, installed where python3 finds it, its speed"
  install check_install "install and man pages; under a prefix other than /usr, none of Debian's own files; folders 0755 under any umask; uninstall"
  distro check_distro "a distribution's build: dpkg-buildflags' flags, its own kept; a bad SOURCE_DATE_EPOCH refused"
  package check_package "the Debian packages: contents, modes under any umask, programs, man pages, module, lintian, one version"
  release check_release "tools/release.sh: dist/, a release as the lead makes one, made again the same, other bytes refused; the tarball alone: the documents' commands, the steps that read the sources"
)

# The build folders the steps share, and the options of each beyond
# warnings as errors.
declare -A builds=(
  ["build"]="-DCMAKE_BUILD_TYPE=Release -DVELNOR_BENCH=ON"
  ["build-debug"]="-DCMAKE_BUILD_TYPE=Debug -DVELNOR_LINE_EDITING=OFF"
  ["build-sanitize"]="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELNOR_SANITIZE=ON"
  ["build-clang"]="-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++"
  ["build-coverage"]="-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=--coverage -DCMAKE_EXE_LINKER_FLAGS=--coverage -DCMAKE_SHARED_LINKER_FLAGS=--coverage -DCMAKE_MODULE_LINKER_FLAGS=--coverage"
  ["build-fuzz"]="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVELNOR_FUZZ=ON -DVELNOR_TESTS=OFF"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

heading() { printf '\n== %s\n' "$*"; }

# in_checkout: whether these sources are the top of a git checkout (not an
# unpacked release tarball, which may sit inside some other checkout).
in_checkout() { [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; }

# source_files [PATTERN...]: the files of the sources whose names match a
# pattern (all of them when none is given), NUL-separated: those git tracks
# in a checkout, else every file but the build folders, dist/ and
# web/node_modules, as .gitignore has them.
source_files() {
  if in_checkout; then
    git ls-files -z -- "$@"
    return
  fi
  local file pattern
  while IFS= read -r -d '' file; do
    [ $# -gt 0 ] || {
      printf '%s\0' "$file"
      continue
    }
    for pattern in "$@"; do
      # shellcheck disable=SC2053 # a pattern, as git ls-files takes one
      if [[ ${file##*/} == $pattern ]]; then
        printf '%s\0' "$file"
        break
      fi
    done
  done < <(find . \( -name .git -o -path './build*' -o -path ./dist -o -path ./web/node_modules \) -prune -o \
    -type f -printf '%P\0' | sort -z)
}

fail() {
  echo "check.sh: $*" >&2
  exit 1
}

# configure_line NAME: the line configure prints when it leaves a part out,
# read from the one file the build prints it from.
configure_line() { cmake -D VELNOR_PRINT="$1" -P cmake/messages.cmake; }

# said_once NAME LOG: whether configure's log LOG holds the line NAME once.
said_once() { [ "$(grep -cxF -- "-- $(configure_line "$1")" "$2")" = 1 ]; }

# configure DIR: configures the build folder DIR with its options.
configure() {
  local dir=$1
  # shellcheck disable=SC2086
  cmake -S . -B "$dir" -DVELNOR_WERROR=ON ${builds[$dir]} >/dev/null
}

# build DIR [TARGET...]: configures DIR and builds the targets (all of them
# when none is named).
build() {
  local dir=$1 targets=()
  shift
  [ $# -eq 0 ] || targets=(--target "$@")
  configure "$dir"
  cmake --build "$dir" -j "$jobs" "${targets[@]}"
}

# build_and_test DIR: builds DIR and runs its tests.
build_and_test() {
  build "$1"
  ctest --test-dir "$1" -j "$jobs" --output-on-failure --timeout 600
}

# Installs what is missing: as root, or through sudo without a password.
# Otherwise it stops at once with the line that would install it.
install_packages() {
  have dpkg-query || {
    echo "not a Debian system: assuming the tools are installed"
    return 0
  }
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
      fail "missing Debian packages; install them and run again: sudo apt-get install -y ${missing[*]}"
    fi
  fi
  echo "installing ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# A newcomer's machine may lack the libraries the checks install: the plain
# build must still configure, with the tests built from GoogleTest's
# sources, or left out with one line saying so, and no benchmark; the tests
# that need Python or MPFR left out with a line each; and a plain build
# builds nothing only the tests need.  Without Python, or without
# pybind11, configure says once that the Python module is off, and builds
# the rest.
check_bare() {
  local log=$work/bare.log
  local bare=(-DVELNOR_WERROR=ON -DVELNOR_BENCH=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
  rm -rf build-bare
  # No Python, and no header in /usr/include found (MPFR's among them).
  cmake -S . -B build-bare "${bare[@]}" -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON -DCMAKE_IGNORE_PATH=/usr/include >"$log"
  grep -qxF -- "-- $(configure_line VELNOR_PYTHON_TESTS_OFF)" "$log" || fail "configure did not say that the Python tests are off"
  grep -qxF -- "-- $(configure_line VELNOR_MATH_TESTS_OFF)" "$log" || fail "configure did not say that the math tests are off"
  said_once VELNOR_PYTHON_OFF "$log" || fail "configure without Python did not say once that the Python module is off"
  cmake --build build-bare --target help >"$log"
  grep -qx '\.\.\. velnor_model_tests' "$log" || fail "the tests were not set up from GoogleTest's sources"
  rm -rf build-bare
  cmake -S . -B build-bare "${bare[@]}" -DVELNOR_GTEST_SOURCE=/nonexistent -DCMAKE_DISABLE_FIND_PACKAGE_pybind11=ON >"$log"
  said_once VELNOR_PYTHON_OFF "$log" || fail "configure without pybind11 did not say once that the Python module is off"
  grep -qxF -- "-- $(configure_line VELNOR_TESTS_OFF)" "$log" || fail "configure did not say that the tests are off"
  grep -qxF -- "-- $(configure_line VELNOR_BENCH_OFF)" "$log" || fail "configure did not say that velnor_bench is off"
  cmake --build build-bare -j "$jobs" >/dev/null
  local program
  for program in velnor velnor-table velnor_plain; do
    [ -x "build-bare/$program" ] || fail "the plain build did not make $program"
  done
  [ ! -e build-bare/fuzz/libvelnor_session_check.a ] || fail "the plain build built the tests' session checks"
  [ ! -e build-bare/python/velnor ] || fail "the plain build built a Python module"
  rm -rf build-bare
}

check_gcc() { build_and_test build; }

# velnor.html, built with emscripten in build-web (tools/web.sh), against
# the native programs of build.
check_web() {
  build build velnor velnor-table
  VELNOR_JOBS=$jobs bash tools/web.sh build
}

# The Python module of the g++ -O2 build: its tests and the notebook (the
# tests labelled python), the package installed under /usr and under
# /usr/local into the folder Debian's python3 looks in and imported from
# there, and its speed and memory against velnor-table's.
check_python() {
  build build
  [ -d build/python/velnor ] || fail "build has no Python module: $(configure_line VELNOR_PYTHON_OFF)"
  ctest --test-dir build -L python -j "$jobs" --output-on-failure --timeout 600
  local python=/usr/bin/python3 version prefix site root=$work/python-root
  version=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
  for prefix in /usr /usr/local; do
    site=$prefix/lib/python$version/dist-packages
    [ "$prefix" != /usr ] || site=/usr/lib/python3/dist-packages
    rm -rf "$root"
    DESTDIR=$root cmake --install build --prefix "$prefix" --component python3-velnor >/dev/null
    (cd "$root$site/velnor" && test -f __init__.py && test -f __init__.pyi && test -f py.typed && ls _velnor.*.so) >/dev/null ||
      fail "cmake --install --prefix $prefix did not put the package in $site"
    "$python" -c "import sys; sys.exit('$site' not in sys.path)" || fail "$python does not look in $site"
    PYTHONPATH=$root$site "$python" -P - "$root$site/" <<'EOF' || fail "the package installed in $site does not import"
import sys, velnor
assert velnor.__file__.startswith(sys.argv[1]) and velnor.evaluate(7000)["diameter_km"] == 7.0
EOF
  done
  # Under any other prefix, where python3 looks given it as PYTHONUSERBASE
  # (as ~/.local is by default), with no PYTHONPATH.
  prefix=$work/python-base
  rm -rf "$prefix"
  cmake --install build --prefix "$prefix" --component python3-velnor >/dev/null
  site=$prefix/lib/python$version/site-packages
  [ -f "$site/velnor/__init__.py" ] || fail "cmake --install --prefix $prefix did not put the package in $site"
  PYTHONUSERBASE=$prefix "$python" -P - "$site/" <<'EOF' || fail "python3 does not import the package from $site"
import sys, velnor
assert velnor.__file__.startswith(sys.argv[1]) and velnor.evaluate(7000)["diameter_km"] == 7.0
EOF
  echo "installed under /usr, /usr/local and another prefix where $python finds it"
  "$python" bench/python.py build
}

# The Debug build is also the one without line editing, as velnor builds
# where libedit is missing.
check_debug() { build_and_test build-debug; }

check_sanitize() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    build_and_test build-sanitize
}

check_clang() {
  have clang++ || {
    echo "clang++ not found: skipping the clang build"
    return 0
  }
  build_and_test build-clang
}

# The tests of a g++ build without optimisation, every line where it is
# written, counting what they run (--coverage), from nothing: then the share
# of the lines and of the branches of each source folder they ran, as gcov
# counts them (tools/coverage.py).  A figure to read: no share fails it.
# The two tests that hold a program to a file size limit are left out: the
# counts the program writes at exit pass the limit too, and libgcov's
# complaint lands on the standard error those tests compare.
check_coverage() {
  build build-coverage
  find build-coverage -name '*.gcda' -delete
  ctest --test-dir build-coverage -j "$jobs" --output-on-failure --timeout 1200 \
    -E '^(Program\.AReportPastTheFileSizeLimitIsAFailedWrite|TableProgram\.AClosedPipeEndsQuietlyOtherWriteErrorsAreReported)$'
  python3 tools/coverage.py build-coverage
}

# velnor_plain prints through the C library's printf: the sweep also holds
# the channel's digits against printf's.  The regional-effects model's dump
# (every figure's bits for 3,000 scenarios) is the same from each compiler,
# and from emscripten's WebAssembly, as the page will compute it.
check_sweep() {
  build build velnor velnor_plain velnor_effects_dump
  build build-debug velnor velnor_effects_dump
  local binaries=(build/velnor build/velnor_plain build-debug/velnor) dumps=(build build-debug)
  if have clang++; then
    build build-clang velnor velnor_effects_dump
    binaries+=(build-clang/velnor)
    dumps+=(build-clang)
  else
    echo "clang++ not found: leaving it out of the sweep"
  fi
  echo "the same bytes from every build: ${binaries[*]}"
  bash tools/sweep.sh "${binaries[@]}"
  local dir
  build/tests/model/velnor_effects_dump >"$work/effects"
  for dir in "${dumps[@]:1}"; do
    "$dir/tests/model/velnor_effects_dump" | cmp - "$work/effects" ||
      fail "the regional-effects model's figures from $dir differ from build's"
  done
  # And in WebAssembly, with musl, compiled as the page's core is (the
  # project's -ffp-contract=off, -flto, and -O2 for the model, -Os for the
  # rest: both levels, each).
  if have em++ && have node; then
    for level in -Os -O2; do
      NODE_PATH=/usr/share/nodejs em++ -std=c++20 "$level" -flto -ffp-contract=off -fno-fast-math -I. -sSINGLE_FILE=1 \
        -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 common/math.cpp common/trig.cpp model/effects.cpp \
        tests/model/effects_dump.cpp -o "$work/effects_dump.js"
      node "$work/effects_dump.js" | cmp - "$work/effects" ||
        fail "the regional-effects model's figures in WebAssembly ($level) differ from build's"
    done
    dumps+=(WebAssembly)
  else
    echo "em++ or node not found: leaving WebAssembly out of the regional-effects model's comparison"
  fi
  echo "the regional-effects model's figures: the same bits from ${dumps[*]}"
}

check_fuzz() {
  have clang++ || {
    echo "clang++ not found: skipping the fuzzing"
    return 0
  }
  [ "$fuzz_seconds" -gt 0 ] || {
    echo "VELNOR_FUZZ_SECONDS is 0: skipping the fuzzing"
    return 0
  }
  build build-fuzz velnor_fuzz
  rm -rf build-fuzz/corpus && mkdir -p build-fuzz/corpus build-fuzz/findings
  # A finding aborts with its input in build-fuzz/findings; once mended, it
  # joins fuzz/corpus, named for what it found, and the tests replay it.
  # The fuzzer's status is its own, not that of a pipe to tail: a run that
  # found something shows its report.
  local log=$work/fuzz.log status=0
  ./build-fuzz/velnor_fuzz -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix=build-fuzz/findings/ -print_final_stats=1 build-fuzz/corpus fuzz/corpus >"$log" 2>&1 ||
    status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    fail "the fuzzer stopped with status $status: its input is in build-fuzz/findings"
  fi
  tail -n 4 "$log"
}

check_format() {
  have clang-format || {
    echo "clang-format not found: skipping the formatting"
    return 0
  }
  # (Counted first: clang-format given no file would read standard input.)
  local count
  count=$(source_files '*.cpp' '*.hpp' | tr -cd '\0' | wc -c)
  [ "$count" -gt 0 ] || fail "no C++ source to format"
  echo "$count sources"
  source_files '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run --Werror
}

# The shell scripts of the sources, told by shfmt from their names and
# first lines.
shell_scripts() { source_files | xargs -0 shfmt -f; }

# One style for every script (shfmt: two spaces, case branches indented),
# and no finding of shellcheck, which follows what a script sources.
check_shell() {
  if ! have shellcheck || ! have shfmt; then
    echo "shellcheck or shfmt not found: skipping the shell scripts"
    return 0
  fi
  local scripts
  scripts=$(shell_scripts)
  [ -n "$scripts" ] || return 0
  echo "$(wc -l <<<"$scripts") scripts"
  xargs shellcheck -x -P SCRIPTDIR <<<"$scripts"
  xargs shfmt -i 2 -ci -d <<<"$scripts"
}

# The sources clang-tidy reads: every file the build compiles that is ours
# (one of the sources: not GoogleTest's, not the generated layout probes),
# but the tests and the fuzzer's entry point.
tidy_sources() {
  python3 - build/compile_commands.json <(source_files) <<'EOF' | sort -u | grep -vE '^(tests/|fuzz/velnor_fuzz\.cpp$)'
import json, os, sys
ours = set(open(sys.argv[2], 'rb').read().decode().split('\0'))
for entry in json.load(open(sys.argv[1])):
    path = os.path.relpath(os.path.join(entry['directory'], entry['file']))
    if path in ours:
        print(path)
EOF
}

check_tidy() {
  have clang-tidy || {
    echo "clang-tidy not found: skipping clang-tidy"
    return 0
  }
  configure build
  local sources tidy
  sources=$(tidy_sources)
  [ -n "$sources" ] || fail "build/compile_commands.json names no source"
  echo "$(wc -l <<<"$sources") sources"
  if ! tidy=$(xargs -P "$jobs" -n 1 clang-tidy -p build --quiet <<<"$sources" 2>&1); then
    printf '%s\n' "$tidy" | grep -v 'warnings generated'
    exit 1
  fi
}

check_cost() {
  build build velnor velnor-table velnor_shortest_calls velnor_cuberoot_calls velnor_effects_calls
  bash bench/table.sh build
  bash bench/shortest.sh build
  bash bench/cuberoot.sh build
  bash bench/effects.sh build
}

# The README's figures, drawn again from this build so that the script
# cannot rot: each must be a well-formed SVG with something drawn in it, and
# gnuplot must not have warned (a misspelt column only warns, and its curve
# is left out).
check_figures() {
  have gnuplot || {
    echo "gnuplot not found: skipping the figures"
    return 0
  }
  build build velnor velnor-table
  local plot_warnings
  plot_warnings=$(bash tools/plot.sh build/velnor-table build/docs 2>&1 >/dev/null) ||
    fail "tools/plot.sh failed: $plot_warnings"
  [ -z "$plot_warnings" ] || fail "gnuplot warned: $plot_warnings"
  python3 - build/docs/energies.svg build/docs/crater.svg <<'EOF'
import sys
import xml.etree.ElementTree as ET
for name in sys.argv[1:]:
    root = ET.parse(name).getroot()
    paths = root.findall('.//{http://www.w3.org/2000/svg}path')
    assert root.tag == '{http://www.w3.org/2000/svg}svg' and len(paths) > 10, name
EOF
}

check_install() {
  build build
  local prefix=$work/prefix program warnings
  rm -rf "$prefix"
  cmake --install build --prefix "$prefix" >/dev/null
  for program in velnor velnor-table; do
    test -x "$prefix/bin/$program"
    test -f "$prefix/share/man/man1/$program.1.gz"
    if have groff; then
      warnings=$(zcat "$prefix/share/man/man1/$program.1.gz" | groff -man -Tutf8 -ww -z 2>&1)
      [ -z "$warnings" ] || fail "$warnings"
    fi
  done
  # The page where this install put it, by the prefix, in --help and both
  # manuals.
  local page
  page=$(realpath "$prefix")/share/velnor/velnor.html
  "$prefix/bin/velnor" --help | grep -qxF "  $page" || fail "velnor --help does not name $page"
  for program in velnor velnor-table; do
    zcat "$prefix/share/man/man1/$program.1.gz" | grep -qF "$page" || fail "$program.1 does not name $page"
  done
  (cd "$prefix" && printf '7000 0\n' | ./bin/velnor >/dev/null && test -s velnor.txt)
  (cd "$prefix" && ./bin/velnor-table 7000 | grep -q '^7000,7,')
  # The page where the programs send people, share/doc linking to it;
  # Debian's own files (its changelog, doc-base's entry, lintian's
  # overrides, python3-velnor's documents) only under /usr, as the
  # packages have them.
  cmp -s "$prefix/share/velnor/velnor.html" docs/velnor.html || fail "no share/velnor/velnor.html under $prefix"
  cmp -s "$prefix/share/doc/velnor/velnor.html" docs/velnor.html || fail "share/doc/velnor/velnor.html does not lead to the page"
  local debian_only=(share/doc/velnor/changelog.gz share/doc-base/velnor.velnor share/lintian/overrides/velnor
    share/doc/python3-velnor)
  local file
  for file in "${debian_only[@]}"; do
    [ ! -e "$prefix/$file" ] || fail "cmake --install --prefix $prefix installed Debian's own $file"
  done
  rm -rf "$work/usr-root"
  DESTDIR=$work/usr-root cmake --install build --prefix /usr >/dev/null
  for file in "${debian_only[@]::3}"; do
    [ -f "$work/usr-root/usr/$file" ] || fail "cmake --install --prefix /usr did not install $file"
  done
  echo "installed under $prefix without Debian's own files, and under /usr with them"

  # Under umask 077 too, every folder the install makes rwxr-xr-x and every
  # file readable by all; the target uninstall takes all of it away again
  # and leaves no folder of velnor's, and the module's RECORD lets pip do
  # the same for the module.
  rm -rf "$prefix"
  (umask 077 && cmake --install build --prefix "$prefix" >/dev/null)
  local wrong left
  wrong=$(find "$prefix" \( -type d ! -perm 755 \) -o \( -type f ! -perm 644 ! -perm 755 \))
  [ -z "$wrong" ] || fail "installed under umask 077, modes: $(paste -sd " " <<<"$wrong")"
  cmake --build build --target uninstall >/dev/null
  left=$(find "$prefix" -type f -o -type l -o -name '*velnor*')
  [ -z "$left" ] || fail "the target uninstall left $(paste -sd ' ' <<<"$left")"
  rm -rf "$work/usr-root"
  (umask 077 && DESTDIR=$work/usr-root cmake --install build --prefix /usr >/dev/null)
  DESTDIR=$work/usr-root cmake --build build --target uninstall >/dev/null
  left=$(find "$work/usr-root" -type f -o -type l -o -name '*velnor*')
  [ -z "$left" ] || fail "the target uninstall under DESTDIR left $(paste -sd ' ' <<<"$left")"
  if [ -d build/python/velnor ] && /usr/bin/python3 -c 'import venv, ensurepip' 2>/dev/null; then
    local venv=$work/venv
    /usr/bin/python3 -m venv --system-site-packages "$venv"
    cmake --install build --prefix "$venv" --component python3-velnor >/dev/null
    (cd / && "$venv/bin/python" -c 'import velnor') || fail "the module installed into a venv does not import"
    "$venv/bin/python" -m pip uninstall -q -y velnor || fail "pip could not take away the module cmake --install put in $venv"
    left=$(find "$venv" -name '*velnor*')
    [ -z "$left" ] || fail "pip uninstall left $(paste -sd ' ' <<<"$left")"
  fi
  echo "under umask 077, folders rwxr-xr-x; uninstall (the target, and pip for the module) leaves nothing of velnor's"
}

# A distribution's build, as Debian's debhelper runs cmake: the flags
# dpkg-buildflags gives for hardening=+all in the environment (CPPFLAGS
# with _FORTIFY_SOURCE, which CMake alone would not read), the build type
# None.  The programs come out hardened as the test hardened holds them and
# print build's bytes; and where the distribution chooses for itself
# (_FORTIFY_SOURCE=3, -fstack-protector-all), its choice is the one every
# compile ends with.  A SOURCE_DATE_EPOCH that is no whole number of
# seconds stops configure, saying so.
check_distro() {
  have dpkg-buildflags || {
    echo "dpkg-buildflags not found: skipping the distribution's build"
    return 0
  }
  build build velnor velnor-table
  local flags dir kind
  flags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)
  for kind in given own; do
    dir=build-distro-$kind
    rm -rf "$dir"
    (
      eval "$flags"
      if [ "$kind" = own ]; then
        CPPFLAGS=${CPPFLAGS/_FORTIFY_SOURCE=2/_FORTIFY_SOURCE=3}
        CXXFLAGS=${CXXFLAGS/-fstack-protector-strong/-fstack-protector-all}
        [[ "$CPPFLAGS $CXXFLAGS" == *_FORTIFY_SOURCE=3*-fstack-protector-all* ]] || fail "dpkg-buildflags: $flags"
      fi
      cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=None -DVELNOR_WERROR=ON -DVELNOR_TESTS=OFF -DVELNOR_PYTHON=OFF >/dev/null
    )
    cmake --build "$dir" -j "$jobs" --target velnor velnor-table >/dev/null
    bash tests/tools/hardening_test.sh . "$dir" "$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")" \
      None "$dir/velnor" "$dir/velnor-table"
    bash tools/sweep.sh build/velnor "$dir/velnor"
    [ "$("$dir/velnor-table" --from 1 --to 1e6 --steps 301)" = "$(build/velnor-table --from 1 --to 1e6 --steps 301)" ] ||
      fail "velnor-table of $dir prints other bytes than build's"
  done
  # The distribution's own choices end every compile of ours.
  python3 - build-distro-own/compile_commands.json <<'EOF' || fail "the distribution's flags did not hold"
import json, re, shlex, sys
for entry in json.load(open(sys.argv[1])):
    words = shlex.split(entry['command'])
    fortify = [w for w in words if re.fullmatch(r'-[DU]_FORTIFY_SOURCE(=[0-9]*)?', w)]
    protector = [w for w in words if re.fullmatch(r'-f(no-)?stack-protector(-[a-z]+)?', w)]
    if fortify[-1:] != ['-D_FORTIFY_SOURCE=3'] or protector[-1:] != ['-fstack-protector-all']:
        sys.exit('%s: %s, %s' % (entry['file'], ' '.join(fortify), ' '.join(protector)))
print('the distribution\'s _FORTIFY_SOURCE=3 and -fstack-protector-all hold in every compile')
EOF
  rm -rf build-distro-given build-distro-own
  local bad log=$work/epoch.log
  for bad in garbage 1.5 -3 "" 253402300800; do
    rm -rf "$work/epoch"
    if SOURCE_DATE_EPOCH=$bad cmake -S . -B "$work/epoch" -DVELNOR_TESTS=OFF -DVELNOR_PYTHON=OFF >"$log" 2>&1; then
      fail "configure took SOURCE_DATE_EPOCH=\"$bad\""
    fi
    grep -qF "SOURCE_DATE_EPOCH is \"$bad\", not a whole number of seconds" "$log" ||
      fail "configure refused SOURCE_DATE_EPOCH=\"$bad\" without saying why: $(cat "$log")"
  done
  rm -rf "$work/epoch"
  SOURCE_DATE_EPOCH=0086400 cmake -S . -B "$work/epoch" -DVELNOR_TESTS=OFF -DVELNOR_PYTHON=OFF >/dev/null ||
    fail "configure refused SOURCE_DATE_EPOCH=0086400"
  echo "configure refuses a SOURCE_DATE_EPOCH that is not a whole number of seconds"
}

# The package of the g++ -O2 build, checked by tools/check_package.sh.
check_package() {
  build build
  VELNOR_JOBS=$jobs bash tools/check_package.sh build
}

# tools/release.sh, on the tracked files as they stand: dist/ holds the
# tarball, the packages, the page, the buildinfo and their checksums; no
# entry of the tarball is writable but by its owner; a --dist folder holding
# a file of another's is refused, the file kept.  A release made in a
# scratch clone as the lead makes one (release.sh --new): the release's
# commit tagged, its record, the next version opened; made again from its
# commit, the same bytes, as the record has them; with a record of other
# bytes, refused, nothing written.  Then the tarball, unpacked outside any
# git checkout in a folder whose path is longer than 100 characters, as a
# distribution's builder has it, followed as README.md and HACKING.md tell
# a reader, every command block of theirs run as written
# (tools/doc_blocks.py, in a sandbox that keeps what they install from the
# machine): it builds, passes its tests, installs, packages to the same
# bytes as dist/'s packages, builds the page and runs the benchmarks; and
# there the steps that read the sources' files without git, coverage
# among them.  In an unpacked tarball itself there is no commit to release.
check_release() {
  in_checkout || {
    echo "not a git checkout (an unpacked release tarball?): a release is made of a commit, so none is made here"
    return 0
  }
  VELNOR_JOBS=$jobs bash tools/release.sh --worktree
  local version name arch
  version=$(sed -nE 's/^set\(VELNOR_VERSION ([^)]*)\)$/\1/p' CMakeLists.txt)
  name=velnor-$version
  arch=$(dpkg --print-architecture)
  # Both packages, python3-velnor's too: this machine builds the module.
  local debs="python3-velnor_${version}_$arch.deb velnor_${version}_$arch.deb"
  local files="SHA256SUMS $name.html $name.tar.gz $name.buildinfo $debs"
  local want held
  want=$(tr ' ' '\n' <<<"$files" | LC_ALL=C sort | paste -sd ' ')
  held=$(cd dist && printf '%s\n' * | LC_ALL=C sort | paste -sd ' ')
  [ "$held" = "$want" ] || fail "dist/ holds $held, not $want"
  (cd dist && sha256sum --quiet -c SHA256SUMS) || fail "dist/SHA256SUMS does not hold"
  [ "$(wc -l <dist/SHA256SUMS)" -eq 5 ] || fail "dist/SHA256SUMS: $(cat dist/SHA256SUMS)"
  python3 - "dist/$name.tar.gz" <<'EOF' || fail "dist/$name.tar.gz has entries writable by others than their owner"
import sys, tarfile
loose = ['%s %o' % (m.name, m.mode) for m in tarfile.open(sys.argv[1]) if m.mode & 0o022]
print('\n'.join(loose[:10]))
sys.exit(1 if loose else 0)
EOF
  { grep -qx "Version: $version" "dist/$name.buildinfo" && grep -qE '^ g\+\+ .*[0-9]' "dist/$name.buildinfo" &&
    grep -qE '^ emcc .* [0-9]+\.[0-9]+' "dist/$name.buildinfo"; } || fail "dist/$name.buildinfo: $(cat "dist/$name.buildinfo")"

  # What is not velnor's stays: --dist refuses a folder holding it.
  mkdir -p "$work/foreign" && echo "not velnor's" >"$work/foreign/notes.txt"
  if bash tools/release.sh --worktree --dist "$work/foreign" >"$work/foreign.log" 2>&1; then
    fail "release.sh wrote into a folder holding a file of another's"
  fi
  grep -qF "notes.txt" "$work/foreign.log" || fail "release.sh refused --dist without naming what it holds: $(cat "$work/foreign.log")"
  { [ "$(cat "$work/foreign/notes.txt")" = "not velnor's" ] && [ "$(ls "$work/foreign")" = notes.txt ]; } ||
    fail "release.sh changed a folder holding a file of another's: $(ls "$work/foreign")"

  check_new_release "$version"

  # A distribution's builder unpacks deep (sbuild's /build/velnor-AbC123/
  # velnor-1.0/obj-x86_64-linux-gnu): no test may hold a path to a width.
  local unpacked
  unpacked=$work/build/velnor-$(printf 'x%.0s' {1..40})/velnor-$version/obj-$(uname -m)-linux-gnu
  mkdir -p "$unpacked"
  [ "${#unpacked}" -gt 100 ] || fail "$unpacked is not over 100 characters long"
  tar -xzf "dist/$name.tar.gz" -C "$unpacked"
  local sources=$unpacked/$name
  ! (cd "$sources" && git rev-parse --git-dir >/dev/null 2>&1) || fail "$unpacked is inside a git checkout"
  local status=0
  /usr/bin/python3 "$sources/tools/doc_blocks.py" --sandbox "$sources" README.md HACKING.md || status=$?
  if [ "$status" = 77 ]; then
    echo "not root: the documents' commands are not run; the tarball is built, tested and packaged alone"
    cmake -S "$sources" -B "$sources/build" -DVELNOR_WERROR=ON >/dev/null
    cmake --build "$sources/build" -j "$jobs"
    ctest --test-dir "$sources/build" -j "$jobs" --output-on-failure --timeout 600
    (cd "$sources/build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || {
      cat "$work/cpack.log"
      fail "cpack failed on the tarball's sources"
    }
  elif [ "$status" != 0 ]; then
    fail "a command block of README.md or HACKING.md does not run as written in the tarball's sources"
  fi
  local deb
  for deb in $debs; do
    cmp "$sources/build/$deb" "dist/$deb" || fail "the tarball's sources, built on their own, give another $deb than dist/'s"
  done
  # One tarball of the sources: no sdist of other bytes under its name.
  if (cd "$sources" && /usr/bin/python3 setup.py -q sdist) >"$work/sdist.log" 2>&1; then
    fail "setup.py made an sdist beside the release tarball"
  fi
  grep -qF "the release tarball $name.tar.gz" "$work/sdist.log" ||
    fail "setup.py sdist refused without naming the release tarball: $(tail -n 3 "$work/sdist.log")"
  (cd "$sources" && VELNOR_JOBS=$jobs bash tools/check.sh format shell tidy coverage release) ||
    fail "the tarball's sources, outside git, fail the steps that read the sources' files"
}

# check_new_release VERSION~dev: tools/release.sh --new in a scratch clone
# of the tracked files as they stand, as the lead makes a release; made
# again from its tag and record; and refused with a record of other bytes.
check_new_release() {
  local dev=$1 clone=$work/clone number
  number=${dev%~dev}
  [ "$number" != "$dev" ] || {
    echo "$dev is not a development version: no release is made of it here"
    return 0
  }
  local commit
  commit=$(git stash create "the tracked files as they stand")
  commit=${commit:-$(git rev-parse HEAD)}
  git clone -q --no-checkout . "$clone"
  git -C "$clone" checkout -q -b trial "$commit"
  git -C "$clone" config user.name "velnor's test" && git -C "$clone" config user.email test@velnor.invalid
  local release=(env -C "$clone" VELNOR_JOBS="$jobs" bash tools/release.sh)
  # Refused before anything is made: a day not after the last release's,
  # a next version not after this one.
  ! "${release[@]}" --new "$number" --date 2001-01-01 --dist "$work/new" >/dev/null 2>&1 ||
    fail "release.sh --new took a day before the last release's"
  ! "${release[@]}" --new "$number" --next "$number" --dist "$work/new" >/dev/null 2>&1 ||
    fail "release.sh --new took a next version that is not after it"
  [ ! -e "$work/new" ] || fail "release.sh --new wrote into $work/new before it refused"
  "${release[@]}" --new "$number" --date 2030-01-02 --dist "$work/new" >/dev/null || fail "release.sh --new $number failed"
  local tagged next record=$clone/packaging/releases/$number
  tagged=$(git -C "$clone" rev-parse "v$number^{commit}")
  { [ "$(git -C "$clone" rev-parse HEAD^)" = "$tagged" ] && [ "$(git -C "$clone" rev-parse "HEAD^^")" = "$commit" ]; } ||
    fail "release.sh --new: not the release's commit, then the next version's, on the branch"
  [ -z "$(git -C "$clone" status --porcelain)" ] || fail "release.sh --new left the work tree changed"
  { git -C "$clone" show "$tagged:CMakeLists.txt" | grep -qx "set(VELNOR_VERSION $number)" &&
    [ "$(git -C "$clone" show "$tagged:NEWS.md" | grep -m1 '^## ')" = "## $number (2030-01-02)" ]; } ||
    fail "the commit tagged v$number is not of version $number, released on 2030-01-02"
  next=$(sed -nE 's/^set\(VELNOR_VERSION ([^)]*)\)$/\1/p' "$clone/CMakeLists.txt")
  { [ "$next" = "${number%.*}.$((${number##*.} + 1))~dev" ] &&
    [ "$(grep '^## ' "$clone/NEWS.md" | head -n 2 | paste -sd '|')" = "## $next (unreleased)|## $number (2030-01-02)" ]; } ||
    fail "after the release: version $next, NEWS.md $(grep '^## ' "$clone/NEWS.md" | head -n 2 | paste -sd '|')"
  { [ "$(cat "$record/commit")" = "$tagged" ] && cmp -s "$record/SHA256SUMS" "$work/new/SHA256SUMS" &&
    cmp -s "$record/velnor-$number.buildinfo" "$work/new/velnor-$number.buildinfo"; } ||
    fail "packaging/releases/$number does not hold the release's commit, sums and buildinfo"
  { [ "$(sed -n '1p' "$record/NEWS.md")" = "## $number (2030-01-02)" ] && grep -q '^- ' "$record/NEWS.md" &&
    ! grep -q "^## $next" "$record/NEWS.md"; } || fail "packaging/releases/$number/NEWS.md: $(cat "$record/NEWS.md")"
  # Made again from the tag, as the record has it: the same bytes.
  "${release[@]}" --commit "v$number" --dist "$work/again" >"$work/again.log" 2>&1 ||
    fail "the release made again from v$number is refused: $(cat "$work/again.log")"
  local file
  for file in $(cd "$work/new" && ls); do
    cmp "$work/new/$file" "$work/again/$file" || fail "made again, velnor $number gives another $file"
  done
  # A record of other bytes refuses the release, and nothing is written:
  # at once for other sources, once all is made for any other file.
  local other zeros made
  zeros=$(printf '0%.0s' {1..64})
  for other in "velnor-$number.tar.gz" "velnor-$number.html"; do
    rm -rf "$work/other" && cp -r "$clone/packaging/releases" "$work/other"
    sed -i -E "s/^[0-9a-f]{64}(  $other)\$/$zeros\\1/" "$work/other/$number/SHA256SUMS"
    if "${release[@]}" --commit "v$number" --record "$work/other" --dist "$work/refused" >"$work/refused.log" 2>&1; then
      fail "release.sh made velnor $number with a record of other bytes for $other"
    fi
    made=$(awk -v f="$other" '$2 == f { print $1 }' "$work/new/SHA256SUMS")
    { grep -qxF "  $other: recorded $zeros, made $made" "$work/refused.log" &&
      [ "$(grep -c ': recorded ' "$work/refused.log")" = 1 ] && grep -qF "as a new version" "$work/refused.log"; } ||
      fail "release.sh refused $other without saying so: $(cat "$work/refused.log")"
    [ ! -e "$work/refused" ] || fail "release.sh refused velnor $number but wrote $work/refused"
  done
  echo "release.sh --new made velnor $number (tag, record, $next opened) in a clone; made again the same; other bytes refused"
}

# list: each step's name and what it checks.
list() {
  local i
  for ((i = 0; i < ${#steps[@]}; i += 3)); do
    printf '%-9s %s\n' "${steps[i]}" "${steps[i + 2]}"
  done
}

# step_index NAME: the index of step NAME in the table, or nothing.
step_index() {
  local i
  for ((i = 0; i < ${#steps[@]}; i += 3)); do
    [ "${steps[i]}" = "$1" ] && {
      echo "$i"
      return 0
    }
  done
  return 1
}

usage() {
  echo "usage: bash tools/check.sh [STEP...] | --list"
  echo "Runs the steps named, in that order, or every step when none is named:"
  list
}

case "${1:-}" in
  --list)
    list
    exit 0
    ;;
  -h | --help)
    usage
    exit 0
    ;;
esac

# Every name is checked before any step runs, so that a typo does not
# surface after a quarter of an hour of builds.
chosen=()
if [ $# -eq 0 ]; then
  for ((i = 0; i < ${#steps[@]}; i += 3)); do chosen+=("$i"); done
else
  for name in "$@"; do
    if ! i=$(step_index "$name"); then
      echo "check.sh: no step named '$name' (bash tools/check.sh --list shows the steps)" >&2
      exit 2
    fi
    chosen+=("$i")
  done
fi

for i in "${chosen[@]}"; do
  heading "${steps[i]}: ${steps[i + 2]}"
  "${steps[i + 1]}"
done

if [ $# -eq 0 ]; then
  heading "all checks passed"
else
  heading "passed: $*"
fi
