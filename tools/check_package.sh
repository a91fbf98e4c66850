#!/usr/bin/env bash
# The Debian packages, as `cpack -G DEB` makes them in a build folder: of
# velnor, its name, its control fields and its files; unpacked with
# dpkg-deb -x into a scratch folder (never installed), both programs run,
# both man pages read by man -l, the README's links, the copyright file,
# and the Tab completion loaded the way bash-completion finds it; of
# python3-velnor (when the module is built), its fields and files, and the
# module imported from it.  lintian must show no tag on either.  Then the
# modes (folders rwxr-xr-x, files rw-r--r-- or rwxr-xr-x, and the ar
# members rw-r--r--, whatever the umask), the time stamps, a
# SOURCE_DATE_EPOCH cpack must refuse, and the same sources configured,
# built and packed under another umask in another folder to the same bytes.
# Last, the version: the same sources with another version in
# CMakeLists.txt must give packages, man pages, changelog and velnor-table
# --version that all carry the new one.
# Usage: check_package.sh [BUILD_DIR]   (default: build, configured and built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
jobs=${VELNOR_JOBS:-$(nproc)}

# fail MESSAGE: a fault; the checks go on, and the run fails at the end.
failures=0
fail() {
  printf 'check_package: %s\n' "$*" >&2
  failures=$((failures + 1))
}
# stop MESSAGE: a fault that leaves nothing more to check.
stop() {
  printf 'check_package: %s\n' "$*" >&2
  exit 1
}

# The tools, from dpkg-dev, file, lintian, man-db, bash-completion and
# binutils: without one the check cannot be made, which is a failure.
for tool in cpack dpkg-deb dpkg-shlibdeps file lintian man readelf zcat; do
  command -v "$tool" >/dev/null || stop "$tool is not installed"
done
[ -r /usr/share/bash-completion/bash_completion ] || stop "bash-completion is not installed"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The files the package must hold, and nothing else: with the README, the
# figures it shows from docs/.
expected_files="./usr/bin/velnor
./usr/bin/velnor-table
./usr/share/bash-completion/completions/velnor-table
./usr/share/doc/velnor/README.md
./usr/share/doc/velnor/changelog.gz
./usr/share/doc/velnor/copyright
./usr/share/doc/velnor/velnor.html
./usr/share/doc-base/velnor.velnor
./usr/share/lintian/overrides/velnor
./usr/share/man/man1/velnor-table.1.gz
./usr/share/man/man1/velnor.1.gz
./usr/share/velnor/velnor.html
$(grep -oE '!\[[^]]*\]\(docs/[^)]+\)' README.md | sed -E 's|.*\((docs/[^)]+)\)|./usr/share/doc/velnor/\1|' | sort -u)"

# make_package DIR VERSION: cpack in the build folder DIR; prints the path
# of velnor_VERSION_ARCH.deb (python3-velnor_VERSION_ARCH.deb beside it
# when the Python module is built).
make_package() {
  local dir=$1 version=$2 arch
  arch=$(dpkg --print-architecture)
  rm -f "$dir"/velnor_*.deb "$dir"/python3-velnor_*.deb
  if ! (cd "$dir" && cpack -G DEB >"$scratch/cpack.log" 2>&1); then
    cat "$scratch/cpack.log" >&2
    exit 1
  fi
  local deb="$dir/velnor_${version}_${arch}.deb"
  [ -f "$deb" ] || stop "cpack did not make $deb: $(ls "$dir"/*.deb 2>/dev/null)"
  printf '%s\n' "$deb"
}

# field DEB NAME: a control field of the package.
field() { dpkg-deb -f "$1" "$2"; }

# stamps DEB: the time stamps in the package, each once: of its ar members,
# of the files in its tar archives, and of their gzip headers (where 0
# stands for none, and is left out).
stamps() {
  /usr/bin/python3 - "$1" <<'EOF'
import io, sys, tarfile
data = open(sys.argv[1], 'rb').read()
assert data.startswith(b'!<arch>\n'), 'not an ar archive'
at, found = 8, set()
while at < len(data):
    header = data[at:at + 60]
    name, size = header[:16].decode().strip(), int(header[48:58])
    found.add(int(header[16:28]))
    member = data[at + 60:at + 60 + size]
    if member[:2] == b'\x1f\x8b':
        found.add(int.from_bytes(member[4:8], 'little') or None)
    if '.tar' in name:
        with tarfile.open(fileobj=io.BytesIO(member)) as tar:
            found.update(m.mtime for m in tar.getmembers())
    at += 60 + size + size % 2
print(' '.join(str(t) for t in sorted(found - {None})))
EOF
}

# modes DEB: each ar member's mode, then each entry of the tar archives
# with its mode in octal, one a line, where a mode is not what it must be:
# folders 755, files 644 or 755, links 777, ar members 644.
modes() {
  /usr/bin/python3 - "$1" <<'EOF'
import io, sys, tarfile
data = open(sys.argv[1], 'rb').read()
at = 8
while at < len(data):
    header = data[at:at + 60]
    name, mode, size = header[:16].decode().strip(), int(header[40:48], 8), int(header[48:58])
    if mode != 0o100644:
        print('ar member %s: %o' % (name, mode))
    member = data[at + 60:at + 60 + size]
    if '.tar' in name:
        with tarfile.open(fileobj=io.BytesIO(member)) as tar:
            for m in tar.getmembers():
                allowed = {0o755} if m.isdir() else {0o777} if m.issym() else {0o644, 0o755}
                if m.mode not in allowed:
                    print('%s %s: %o' % (name, m.name, m.mode))
    at += 60 + size + size % 2
EOF
}

# dpkg_size DEB: the Installed-Size dpkg-gencontrol gives for the package's
# files, in KiB: each file or link its size rounded up (a link's, the path
# it holds), each other entry (a folder) 1.
dpkg_size() {
  /usr/bin/python3 - "$1" <<'EOF'
import io, subprocess, sys, tarfile
data = subprocess.run(['dpkg-deb', '--fsys-tarfile', sys.argv[1]], capture_output=True, check=True).stdout
with tarfile.open(fileobj=io.BytesIO(data)) as tar:
    print(sum(-(-m.size // 1024) if m.isfile() else -(-len(m.linkname) // 1024) if m.issym() else 1 for m in tar))
EOF
}

# in_checkout: whether these sources are the top of a git checkout (not an
# unpacked release tarball, which may sit inside some other checkout).
in_checkout() { [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; }

# copy_sources DIR: the sources as they stand, without any build folder in
# them, copied into DIR (outside any git checkout).
copy_sources() {
  mkdir -p "$1"
  if in_checkout; then
    git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$1"
  else
    tar --exclude='./build*' -cf - . | tar -xf - -C "$1"
  fi
}

# build_sources SOURCE BUILD: configures and builds the sources in SOURCE,
# without the tests, in the build folder BUILD.
build_sources() {
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DVELNOR_TESTS=OFF -DVELNOR_WERROR=ON >/dev/null
  cmake --build "$2" -j "$jobs" >/dev/null
}

# check_version ROOT VERSION: every place the unpacked package shows its
# version shows VERSION.
check_version() {
  local root=$1 version=$2 page header
  [ "$("$root/usr/bin/velnor-table" --version)" = "velnor-table $version" ] ||
    fail "velnor-table --version: $("$root/usr/bin/velnor-table" --version), not $version"
  for page in velnor velnor-table; do
    # .TH NAME SECTION DATE SOURCE MANUAL: SOURCE is "velnor VERSION".
    header=$(zcat "$root/usr/share/man/man1/$page.1.gz" | head -n 1)
    [[ $header == .TH\ *\ \"velnor\ $version\"\ * ]] || fail "$page.1: header $header, not velnor $version"
  done
  header=$(zcat "$root/usr/share/doc/velnor/changelog.gz" | head -n 1)
  [[ $header == "velnor ($version) "* ]] || fail "changelog: $header, not version $version"
}

# --- The package from the build folder.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake" 2>/dev/null || true)
[ -n "$version" ] || stop "$build is not a configured build folder"
# The same version as Python spells it: 1.2~dev, between releases, is 1.2.dev0.
python_version=${version%~dev}
[ "$python_version" = "$version" ] || python_version+=.dev0
deb=$(make_package "$build" "$version")
echo "package: $deb"

[ "$(field "$deb" Package)" = velnor ] || fail "Package: $(field "$deb" Package)"
[ "$(field "$deb" Version)" = "$version" ] || fail "Version: $(field "$deb" Version), not $version"
[ "$(field "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field "$deb" Architecture)"
[[ $(field "$deb" Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field "$deb" Maintainer)"
[ -n "$(field "$deb" Section)" ] || fail "no Section"
[ "$(field "$deb" Installed-Size)" = "$(dpkg_size "$deb")" ] ||
  fail "Installed-Size: $(field "$deb" Installed-Size), where dpkg's rule gives $(dpkg_size "$deb")"
# A short description, then a long one of at least two lines.
[ "$(field "$deb" Description | wc -l)" -ge 3 ] || fail "Description: $(field "$deb" Description)"

# Depends, as dpkg-shlibdeps works it out: the C and C++ libraries, and
# libedit exactly when velnor was linked with it.
depends=$(field "$deb" Depends)
for library in libc6 libstdc++6; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends: no $library in $depends"
done
# (readelf's output taken whole first: grep -q stopping early would fail the
# pipe, and the branch with it.)
dynamic=$(readelf -d "$build/velnor")
if grep -q 'NEEDED.*libedit' <<<"$dynamic"; then
  [[ $depends == *libedit2* ]] || fail "Depends: velnor uses libedit, but $depends"
else
  [[ $depends != *libedit* ]] || fail "Depends: velnor does not use libedit, but $depends"
fi

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
missing=$(comm -23 <(sort <<<"$expected_files") <(printf '%s\n' "$files") | tr '\n' ' ')
extra=$(comm -13 <(sort <<<"$expected_files") <(printf '%s\n' "$files") | tr '\n' ' ')
[ -z "$missing$extra" ] || fail "the package's files: missing [${missing% }], not expected [${extra% }]"

root=$scratch/root
dpkg-deb -x "$deb" "$root"

# Both programs, stripped as packaged, print what the build's print.
mkdir "$scratch/run"
session=$(cd "$scratch/run" && printf '7000 2 0\n' | "$root/usr/bin/velnor")
[ "$session" = "$(cd "$scratch" && printf '7000 2 0\n' | "$build/velnor")" ] ||
  fail "the packaged velnor prints other bytes than $build/velnor"
[[ $session == *"Entered 7000.000000"* ]] || fail "the packaged velnor did not take 7000"
[ "$session" = "$(cat "$scratch/run/velnor.txt")" ] || fail "the packaged velnor's report file differs from its screen"
row=$("$root/usr/bin/velnor-table" 7000)
[ "$row" = "$("$build/velnor-table" 7000)" ] || fail "the packaged velnor-table prints other bytes than $build/velnor-table"
[[ $(sed -n 2p <<<"$row") == 7000,7,* ]] || fail "the packaged velnor-table's row: $row"

# The README links only to what the package holds beside it (or to the
# web); the page is the one docs/ holds.
links=$(
  /usr/bin/python3 - "$root/usr/share/doc/velnor/README.md" <<'EOF'
import os, re, sys
readme = sys.argv[1]
for target in re.findall(r'\]\(([^)]+)\)', open(readme).read()):
    if not re.match(r'[a-z]+:|#', target) and not os.path.isfile(os.path.join(os.path.dirname(readme), target)):
        print(target)
EOF
)
[ -z "$links" ] || fail "the packaged README links to files the package lacks: $(paste -sd ' ' <<<"$links")"
# The page in /usr/share/velnor, where velnor --help and the manuals send
# people, and /usr/share/doc/velnor's relative link to it.
cmp -s "$root/usr/share/velnor/velnor.html" docs/velnor.html || fail "the packaged page is not docs/velnor.html"
[ "$(readlink "$root/usr/share/doc/velnor/velnor.html")" = ../../velnor/velnor.html ] ||
  fail "/usr/share/doc/velnor/velnor.html is not a link to ../../velnor/velnor.html"
for said in "$root/usr/bin/velnor --help" "zcat $root/usr/share/man/man1/velnor.1.gz" \
  "zcat $root/usr/share/man/man1/velnor-table.1.gz" "cat $root/usr/share/doc/velnor/README.md"; do
  # shellcheck disable=SC2086 # the command and its argument
  text=$($said)
  [[ $text == *"/usr/share/velnor/velnor.html"* ]] || fail "$said does not name /usr/share/velnor/velnor.html"
  [[ $text != *"/usr/share/doc/velnor/velnor.html"* ]] || fail "$said sends people to /usr/share/doc/velnor/velnor.html"
done

# The packaged programs carry no .comment section (the compiler's name),
# as Debian's own packages do not.
for program in velnor velnor-table; do
  sections=$(readelf -SW "$root/usr/bin/$program")
  ! grep -q ' \.comment ' <<<"$sections" || fail "the packaged $program has a .comment section"
done

# Both man pages as man shows them, with no warning from the formatter.
for page in velnor velnor-table; do
  if ! shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>"$scratch/man.err"); then
    fail "man -l $page.1.gz failed"
  fi
  [ ! -s "$scratch/man.err" ] || fail "man -l $page.1.gz: $(cat "$scratch/man.err")"
  grep -Eq "^ +$page +- " <<<"$shown" || fail "man -l $page.1.gz: no NAME line for $page"
  # Each page names the other under SEE ALSO, and has an item under OPTIONS
  # for every option the program's --help lists.
  other_page=velnor-table
  [ "$page" = velnor ] || other_page=velnor
  see_also=$(sed -n '/^SEE ALSO/,/^[A-Z]/p' <<<"$shown")
  grep -qF "$other_page(1)" <<<"$see_also" || fail "$page(1): SEE ALSO does not name $other_page(1)"
  options=$(sed -n '/^OPTIONS/,/^[A-Z]/p' <<<"$shown")
  for option in $("$root/usr/bin/$page" --help | sed -n '/^ \+--/p' | grep -oE -- '--[a-z-]+'); do
    # (An item's tag stands at the section's indent, seven columns; one
    # tag may name options that go together, as --from, --to and --steps.)
    grep -Eq -- "^ {7}(--[^ ]* +)*$option([= ]|$)" <<<"$options" || fail "$page(1): no $option under OPTIONS, which --help lists"
  done
done
check_version "$root" "$version"

# The copyright file, in Debian's machine-readable format: velnor's files
# under the Expat (MIT) licence, with LICENSE's holder and text; a
# paragraph of their own for the files of others the sources carry (uPlot,
# with the holder its notice in the page names; the hard cases of the math
# tests), for the page, with the licences of what emscripten links into it,
# and for the Python module, with pybind11's; and the text of every
# licence a paragraph names.
if ! copyright=$(
  /usr/bin/python3 - "$root/usr/share/doc/velnor/copyright" LICENSE docs/velnor.html <<'EOF'
import fnmatch, os, re, subprocess, sys
text, licence, page = (open(name).read() for name in sys.argv[1:])
# Each paragraph: field name to value, continuation lines unfolded.
def fields(paragraph):
    found = re.findall(r'(?m)^([A-Za-z-]+):[ ]?(.*(?:\n[ ].*)*)', paragraph)
    return {name: '\n'.join('' if l.strip() == '.' else l.strip() for l in value.split('\n')) for name, value in found}
paragraphs = [fields(p) for p in text.strip().split('\n\n')]
files = {p['Files']: p for p in paragraphs if 'Files' in p}
texts = {p['License'].split('\n')[0]: p['License'].partition('\n')[2] for p in paragraphs if 'Files' not in p and 'License' in p}
holder, terms = re.search(r'\nCopyright \(c\) (.+?)\n\n(.*\S)', licence, re.S).groups()
uplot = re.search(r'Copyright \(c\) (.+ Leon Sorokin)', page)
problems = []
if paragraphs[0].get('Format') != 'https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/':
    problems.append("not in Debian's machine-readable format")
if files.get('*', {}).get('License') != 'Expat' or files['*'].get('Copyright') != holder:
    problems.append('Files: * is not Expat, ' + holder)
uplot_holder = uplot.group(1).split(' ', 1)[1] if uplot else None
if not uplot or uplot_holder not in files.get('web/third_party/uplot/*', {}).get('Copyright', ''):
    problems.append("no Files paragraph for uPlot with the holder its notice in the page names")
# The files of others in the sources, each under a paragraph of its own:
# the last paragraph whose pattern matches a file is the one that holds.
try:
    top = subprocess.run(['git', 'rev-parse', '--show-toplevel'], capture_output=True, text=True).stdout.strip()
except OSError:
    top = ''
if top and os.path.realpath(top) == os.path.realpath('.'):
    sources = subprocess.run(['git', 'ls-files'], capture_output=True, text=True, check=True).stdout.split()
else:
    sources = [os.path.relpath(os.path.join(d, f)) for d, _, names in os.walk('.') for f in names]
others = [f for f in sources if re.match(r'web/third_party/[^/]+/|tests/common/data/math/.*-hard\.txt$', f)]
if not others:
    problems.append('found none of the files of others in the sources')
for name in others:
    holding = [p for p in files if any(fnmatch.fnmatchcase(name, g) for g in p.split())]
    if not holding or holding[-1] == '*':
        problems.append(name + ' is under Files: *, not a paragraph of its own')
# Every licence a Files paragraph names has its text in a paragraph of its
# own; the page's names those of emscripten's runtime and of libc++, the
# module's pybind11's.
named = set()
for p in files.values():
    named.update(n.strip() for n in re.split(r'\band\b|\bor\b|[()]', p.get('License', '').split('\n')[0]) if n.strip())
for name in sorted(named - set(texts)):
    problems.append('no text for the licence ' + name)
page_licences = files.get('docs/velnor.html', {}).get('License', '')
for name in ('Expat', 'NCSA', 'Apache-2.0 with LLVM exception'):
    if name not in page_licences:
        problems.append('the paragraph of docs/velnor.html does not name ' + name)
if 'BSD-3-clause' not in files.get('python/*', {}).get('License', ''):
    problems.append("the paragraph of python/* does not name pybind11's BSD-3-clause")
if re.search(r'(?m)^\s+$', text):
    problems.append('a line of blanks, where a paragraph goes on with " ."')
if texts.get('Expat') != terms:
    problems.append('the Expat text is not that of LICENSE')
print('; '.join(problems))
sys.exit(1 if problems else 0)
EOF
); then
  fail "copyright: $copyright"
fi

# bash-completion finds the completion by the command's name, as it would
# in /usr/share once installed.
loaded=$(PATH="$root/usr/bin:$PATH" XDG_DATA_DIRS="$root/usr/share" BASH_COMPLETION_USER_DIR="$scratch/none" bash -c \
  'source /usr/share/bash-completion/bash_completion && __load_completion velnor-table && complete -p velnor-table' 2>&1) ||
  true
[ "$loaded" = 'complete -F _velnor_table velnor-table' ] || fail "bash-completion does not load the packaged completion: $loaded"

# lint DEB: lintian, pedantic and with its informational tags, shows no tag
# at all.  The package draws none, so a new one (a time stamp in a gzip, a
# file where Debian does not look for it, a section the strip left in) is a
# fault to mend, not a note to read past.
lint() {
  echo "lintian $(basename "$1"):"
  # Its status is 0 only when it could read the package and found no error:
  # a package it skips as unreadable shows no tag at all.
  local status=0 out
  out=$(lintian --display-info --display-experimental --pedantic "$1" 2>&1) || status=$?
  out=$(grep -v '^running with root privileges is not recommended!$' <<<"$out" || true)
  printf '%s\n' "${out:-(nothing)}" | sed 's/^/  /'
  [ "$status" -eq 0 ] || fail "lintian exits with status $status"
  [ -z "$out" ] || fail "lintian shows $(wc -l <<<"$out") tag(s) on $(basename "$1")"
}
lint "$deb"

# installed_and_removed DEB: python3-velnor installed by dpkg and removed
# by apt-get as on a Debian system, in a mount namespace of its own whose
# /usr, /etc and /var are overlaid by scratch folders, so that the machine
# is left as it was (as root only): its postinst byte-compiles the module,
# root imports it, importlib.metadata and pip see it at project()'s
# version, and apt-get remove leaves not a file of it and warns of
# nothing.
installed_and_removed() {
  if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null; then
    echo "not root (or no unshare): python3-velnor is not installed in a sandbox"
    return 0
  fi
  local sandbox=$scratch/sandbox top said
  for top in usr etc var; do
    mkdir -p "$sandbox/upper/$top" "$sandbox/work/$top"
  done
  if ! said=$(
    unshare -m --propagation private bash -s "$1" "$python_version" "$sandbox" "$python_site" 2>&1 <<'EOF'
set -euo pipefail
deb=$1 version=$2 sandbox=$3 site=$4
for top in usr etc var; do
  mount -t overlay overlay -o "lowerdir=/$top,upperdir=$sandbox/upper/$top,workdir=$sandbox/work/$top" "/$top"
done
export DEBIAN_FRONTEND=noninteractive
dpkg -i "$deb" >/dev/null
ls "$site/velnor/__pycache__/"__init__.*.pyc >/dev/null || {
  echo "postinst did not byte-compile the module"
  exit 1
}
cd / && /usr/bin/python3 -c 'import sys, importlib.metadata, velnor
assert importlib.metadata.version("velnor") == sys.argv[1], importlib.metadata.version("velnor")
assert velnor.evaluate("7 km")["diameter_km"] == 7.0' "$version"
if /usr/bin/python3 -c 'import pip' 2>/dev/null; then
  # (The list taken whole first: grep -q stopping early would fail the pipe.)
  listed=$(/usr/bin/python3 -m pip list --format=freeze 2>/dev/null)
  grep -qx "velnor==$version" <<<"$listed" || {
    echo "pip list does not show velnor"
    exit 1
  }
fi
removal=$(apt-get remove -y python3-velnor 2>&1)
if grep -Ei 'warning|not empty' <<<"$removal"; then
  exit 1
fi
left=$(find "$site" -maxdepth 1 -name 'velnor*')
[ -z "$left" ] || {
  echo "left after removal: $left"
  exit 1
}
EOF
  ); then
    fail "python3-velnor installed and removed in a sandbox: $said"
    return 0
  fi
  echo "python3-velnor installed (byte-compiled, imported, its metadata seen) and removed without a trace"
}

# --- The Python module's package, python3-velnor, when the build has the
# module: its fields, its files and nothing else, lintian, and the module
# imported from the package unpacked, giving the figures the build's does.
python_deb=
python_site=/usr/lib/python3/dist-packages
extension=
for file in "$build"/python/velnor/_velnor*.so; do
  [ ! -e "$file" ] || extension=$file
done
if [ -n "$extension" ]; then
  python_deb=${deb%/*}/python3-velnor_${version}_$(dpkg --print-architecture).deb
  echo "package: $python_deb"
  [ -f "$python_deb" ] || stop "cpack did not make $python_deb"
  [ "$(field "$python_deb" Package)" = python3-velnor ] || fail "Package: $(field "$python_deb" Package)"
  [ "$(field "$python_deb" Version)" = "$version" ] || fail "python3-velnor's Version: $(field "$python_deb" Version)"
  [ "$(field "$python_deb" Source)" = velnor ] || fail "python3-velnor's Source: $(field "$python_deb" Source)"
  [ "$(field "$python_deb" Installed-Size)" = "$(dpkg_size "$python_deb")" ] ||
    fail "python3-velnor's Installed-Size: $(field "$python_deb" Installed-Size), not $(dpkg_size "$python_deb")"
  [ "$(field "$python_deb" Section)" = python ] || fail "python3-velnor's Section: $(field "$python_deb" Section)"
  # python3 of the minor version the extension was built for, numpy at
  # least as it was built beside, the C and C++ libraries by shlibdeps.
  minor=$(/usr/bin/python3 -c 'import sys; print(sys.version_info[1])')
  depends=$(field "$python_deb" Depends)
  # numpy: the oldest of the binary interface it was built beside, and
  # that interface, as /usr/share/numpy3/versions has them.
  numpy_oldest=$(sed -n 's/^api-min-version //p' /usr/share/numpy3/versions)
  numpy_abi=$(sed -n 's/^abi //p' /usr/share/numpy3/versions)
  for wanted in "python3 (>= 3.$minor~)" "python3 (<< 3.$((minor + 1)))" "python3-numpy (>= $numpy_oldest)," \
    "python3-numpy-abi$numpy_abi," libc6 libstdc++6; do
    [[ ", $depends" == *", $wanted"* ]] || fail "python3-velnor's Depends: no $wanted in $depends"
  done
  [ "$(field "$python_deb" Suggests)" = python3-pandas ] || fail "python3-velnor's Suggests: $(field "$python_deb" Suggests)"
  # The maintainer scripts of Debian's own Python packages.
  for script in postinst prerm; do
    [ "$(dpkg-deb -I "$python_deb" "$script")" = "$(cat "packaging/python3-velnor/$script")" ] ||
      fail "python3-velnor's $script is not packaging/python3-velnor/$script"
  done
  [[ $(field "$deb" Depends) != *python* ]] || fail "velnor's Depends name Python: $(field "$deb" Depends)"
  python_files=$(dpkg-deb -c "$python_deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
  want=$(printf '.%s\n' "$python_site/velnor/"{__init__.py,__init__.pyi,py.typed,"${extension##*/}"} \
    "$python_site/velnor-$python_version.dist-info/METADATA" /usr/share/doc/python3-velnor/{changelog.gz,copyright} | sort)
  [ "$python_files" = "$want" ] || fail "python3-velnor's files: $(paste -sd ' ' <<<"$python_files")"
  python_root=$scratch/python-root
  dpkg-deb -x "$python_deb" "$python_root"
  sections=$(readelf -SW "$python_root$python_site/velnor/${extension##*/}")
  ! grep -q ' \.comment ' <<<"$sections" || fail "the packaged Python module has a .comment section"
  cmp -s "$python_root/usr/share/doc/python3-velnor/copyright" "$root/usr/share/doc/velnor/copyright" ||
    fail "python3-velnor's copyright file is not velnor's"
  # The module as the package installs it, and as the build folder holds it:
  # the same version, and the same figures for the samples.
  figures() {
    PYTHONPATH=$1 /usr/bin/python3 -c '
import os, sys, velnor
assert velnor.__file__.startswith(sys.argv[1]), velnor.__file__
print(velnor.__version__)
for d in ("40000", "7000", "380000", "0.3"):
    print(sorted(velnor.evaluate(d).items()))' "$1"
  }
  packaged=$(figures "$python_root$python_site") || fail "the packaged module does not import from $python_root"
  [ "$(head -n 1 <<<"$packaged")" = "$python_version" ] || fail "the packaged module's __version__: $(head -n 1 <<<"$packaged")"
  [ "$packaged" = "$(figures "$build/python")" ] || fail "the packaged module gives other figures than $build/python's"
  lint "$python_deb"
  installed_and_removed "$python_deb"
else
  echo "no Python module in $build: no python3-velnor to check"
fi

# --- Reproducible: SOURCE_DATE_EPOCH when it is set, else in a git
# checkout the last commit's time, is every time stamp in the package; and
# the same sources, built in another folder at another path, give the same
# bytes.
if in_checkout; then
  epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
  [ "$(stamps "$deb")" = "$epoch" ] || fail "time stamps $(stamps "$deb"), not the last commit's, $epoch"
  set_deb=$(SOURCE_DATE_EPOCH=86400 make_package "$build" "$version")
  [ "$(stamps "$set_deb")" = 86400 ] || fail "time stamps $(stamps "$set_deb") under SOURCE_DATE_EPOCH=86400"
  # The package of the build folder again, as the checks above saw it.
  deb=$(make_package "$build" "$version")
else
  epoch=${SOURCE_DATE_EPOCH:-$(stamps "$deb")}
fi
# A SOURCE_DATE_EPOCH that is no whole number of seconds stops cpack,
# saying so, rather than leaving the clock's time in the package.
for bad in garbage 1.5 -1 "" 253402300800; do
  if (cd "$build" && SOURCE_DATE_EPOCH=$bad cpack -G DEB >"$scratch/cpack.log" 2>&1); then
    fail "cpack took SOURCE_DATE_EPOCH=\"$bad\""
  elif ! grep -qF "SOURCE_DATE_EPOCH is \"$bad\", not a whole number of seconds" "$scratch/cpack.log"; then
    fail "cpack refused SOURCE_DATE_EPOCH=\"$bad\" without saying why: $(cat "$scratch/cpack.log")"
  fi
done
deb=$(make_package "$build" "$version")

# The modes: folders rwxr-xr-x and files rw-r--r-- or rwxr-xr-x in both
# packages, and their ar members rw-r--r--, under the umask of this run and
# packed again under 077, which must give the same bytes.
debs=("$deb")
[ -z "$python_deb" ] || debs+=("$python_deb")
for one in "${debs[@]}"; do
  wrong=$(modes "$one")
  [ -z "$wrong" ] || fail "${one##*/}: modes $(paste -sd ',' <<<"$wrong")"
  cp "$one" "$scratch/umask-022-${one##*/}"
done
(umask 077 && make_package "$build" "$version" >/dev/null)
for one in "${debs[@]}"; do
  cmp "$one" "$scratch/umask-022-${one##*/}" >/dev/null || fail "packed under umask 077, ${one##*/} differs"
  cp "$scratch/umask-022-${one##*/}" "$one"
done

# The same sources, configured, built and packed under umask 077 at
# another path, give the same bytes.
copy_sources "$scratch/again/sources"
again_deb=$(
  umask 077
  build_sources "$scratch/again/sources" "$scratch/again/build"
  SOURCE_DATE_EPOCH=$epoch make_package "$scratch/again/build" "$version"
)
cmp "$deb" "$again_deb" >/dev/null ||
  fail "the same sources built under umask 077 in $scratch/again give another package than $build's"
if [ -n "$python_deb" ]; then
  cmp "$python_deb" "${again_deb%/*}/${python_deb##*/}" >/dev/null ||
    fail "the same sources built under umask 077 in $scratch/again give another python3-velnor than $build's"
fi

# --- One version: the same sources with another one in CMakeLists.txt, and
# in NEWS.md the notes of a day of its own.  They sit in a folder of
# another project's git checkout, as a tarball unpacked there would: not a
# checkout of velnor's own.
other=7.8.9
[ "$version" != "$other" ] || other=7.8.10
mkdir "$scratch/outer"
! command -v git >/dev/null || git init -q "$scratch/outer"
sources=$scratch/outer/velnor
copy_sources "$sources"
sed -i -E "s/^set\\(VELNOR_VERSION .*\\)$/set(VELNOR_VERSION $other)/" "$sources/CMakeLists.txt"
grep -qx "set(VELNOR_VERSION $other)" "$sources/CMakeLists.txt" || fail "no set(VELNOR_VERSION ...) line to change"
# (Between releases, in place of the version to come.)
if grep -q '^## [^ ]* (unreleased)$' "$sources/NEWS.md"; then
  sed -i "0,/^## [^ ]* (unreleased)\$/s//## $other (2030-01-02)\\n\\n- A version to see it reach every place./" "$sources/NEWS.md"
else
  sed -i "0,/^## /s//## $other (2030-01-02)\\n\\n- A version to see it reach every place.\\n\\n## /" "$sources/NEWS.md"
fi
build_sources "$sources" "$scratch/build"
# Not in a checkout of its own, with no SOURCE_DATE_EPOCH: the version's day.
other_deb=$(unset SOURCE_DATE_EPOCH && make_package "$scratch/build" "$other")
[ "$(field "$other_deb" Version)" = "$other" ] || fail "Version: $(field "$other_deb" Version), not $other"
if [ -n "$python_deb" ]; then
  other_python=${other_deb%/*}/python3-velnor_${other}_$(dpkg --print-architecture).deb
  [ "$(field "$other_python" Version)" = "$other" ] || fail "python3-velnor's Version: $(field "$other_python" Version), not $other"
fi
[ "$(stamps "$other_deb")" = "$(date -u -d 2030-01-02 +%s)" ] ||
  fail "outside a checkout of its own, time stamps $(stamps "$other_deb"), not NEWS.md's 2030-01-02"
dpkg-deb -x "$other_deb" "$scratch/other"
check_version "$scratch/other" "$other"
# The man pages are dated by the newest version's day.
for page in velnor velnor-table; do
  header=$(zcat "$scratch/other/usr/share/man/man1/$page.1.gz" | head -n 1)
  [[ $header == .TH\ *\ \"January\ 2030\"\ * ]] || fail "$page.1: header $header, not dated January 2030"
done
# Nor does the old version linger anywhere in what the package shows (the
# changelog goes on with the notes of earlier versions).
for text in "velnor $version" "velnor-table $version"; do
  for file in "$scratch"/other/usr/share/man/man1/*.gz; do
    ! zcat "$file" | grep -qF "$text" || fail "${file#"$scratch"/other}: still says \"$text\""
  done
  ! grep -qF "$text" "$scratch"/other/usr/bin/* || fail "a program still says \"$text\""
done

if ((failures)); then
  stop "$failures check(s) failed"
fi
echo "check_package: the package is complete and carries version $version throughout"
