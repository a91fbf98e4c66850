#!/usr/bin/env bash
# tools/release.sh [--worktree | --commit REV] [--dist DIR] [--record DIR]:
# makes a release of the version CMakeLists.txt gives, into dist/ (or DIR):
#   velnor-VERSION.tar.gz        the sources, from git archive, compressed
#                                without a name or time: one commit, the
#                                same bytes
#   velnor_VERSION_ARCH.deb      the Debian package, built from the
#                                tarball's sources, outside any git checkout
#   python3-velnor_VERSION_ARCH.deb
#                                the Python module's package beside it, when
#                                the module's tools are there
#   velnor-VERSION.html          the page, built from them with emscripten,
#                                with nothing fetched (no network at all
#                                where unshare can take it away); it must be
#                                docs/velnor.html byte for byte
#   velnor-VERSION.buildinfo     the tools it was built with
#   SHA256SUMS                   the checksums of the others
# Every file is made under umask 022, and the tarball's entries are
# rw-r--r-- or rwxr-xr-x (git archive's own default leaves them writable
# by the group), so that the umask of the shell changes no byte.
# A release is made from a commit, HEAD or REV: with changes to tracked
# files not yet committed it stops, unless --worktree, which archives the
# tracked files as they stand (as the test command does), in a commit of
# their own dated as the last.  Files git does not track are never in a
# release.
# A version names one set of bytes: where the record (packaging/releases/
# of this checkout, or DIR) holds VERSION, every file it lists must come
# out byte for byte, or nothing is written and the release is refused.
# DIR may hold only what an earlier release wrote there (the files its
# SHA256SUMS lists): those are replaced; anything else, and it stops.
#
# tools/release.sh --new VERSION [--next NEXT] [--date YYYY-MM-DD] [--dist DIR]
# releases VERSION from a clean checkout whose version is VERSION~dev: a
# commit "velnor VERSION" with NEWS.md's heading dated DATE (today, UTC),
# the release of it into DIR, then a commit that records it
# (packaging/releases/VERSION: the commit, SHA256SUMS, the NEWS entry and
# the buildinfo) and opens NEXT~dev (VERSION's last number plus one) at
# the top of NEWS.md; the branch moves to it, and the tag vVERSION is made
# on the release's commit.
# Needs git, cmake, g++, dpkg-dev, file, emscripten and node-acorn.
set -euo pipefail
umask 022
cd "$(dirname "$0")/.."
jobs=${VELNOR_JOBS:-$(nproc)}
fail() {
  echo "release.sh: $*" >&2
  exit 1
}
usage() {
  echo "usage: bash tools/release.sh [--worktree | --commit REV] [--dist DIR] [--record DIR]" >&2
  echo "       bash tools/release.sh --new VERSION [--next VERSION] [--date YYYY-MM-DD] [--dist DIR]" >&2
  exit 2
}

worktree=0 rev='' dist=dist record=packaging/releases new='' next='' day=''
while [ $# -gt 0 ]; do
  case $1 in
    --worktree) worktree=1 ;;
    --commit | --dist | --record | --new | --next | --date)
      [ $# -ge 2 ] || fail "$1 needs a value"
      case $1 in
        --commit) rev=$2 ;;
        --dist) dist=$2 ;;
        --record) record=$2 ;;
        --new) new=$2 ;;
        --next) next=$2 ;;
        --date) day=$2 ;;
      esac
      shift
      ;;
    *) usage ;;
  esac
  shift
done
[ -z "$rev" ] || [ "$worktree" = 0 ] || usage
[ -n "$new" ] || [ -z "$next$day" ] || usage

for tool in git cmake cpack gzip sha256sum emcmake em++ node; do
  command -v "$tool" >/dev/null || fail "$tool not found"
done
[ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ] || fail "not the top of a git checkout"

# version_of: the version a CMakeLists.txt on standard input gives (before
# versions between releases, project()'s).
version_of() {
  sed -nE 's/^set\(VELNOR_VERSION ([0-9.]+(~dev)?)\)$/\1/p; s/^project\(velnor VERSION ([0-9.]+) .*/\1/p' | head -n 1
}

# The name of a file a release writes: no folder, no oddity.
plain_name() { [[ $1 =~ ^[A-Za-z0-9][A-Za-z0-9._~+-]*$ ]]; }

# check_dist DIR: DIR is missing, or holds nothing but what a release wrote
# there (SHA256SUMS and the files it lists).
check_dist() {
  [ -e "$1" ] || return 0
  [ -d "$1" ] || fail "$1 is not a folder"
  local ours=() name foreign=()
  if [ -f "$1/SHA256SUMS" ]; then
    ours=(SHA256SUMS)
    while read -r _ name; do
      ! plain_name "$name" || ours+=("$name")
    done <"$1/SHA256SUMS"
  fi
  while IFS= read -r -d '' name; do
    [[ " ${ours[*]} " == *" $name "* ]] || foreign+=("$name")
  done < <(find "$1" -mindepth 1 -maxdepth 1 -printf '%P\0')
  [ "${#foreign[@]}" -eq 0 ] ||
    fail "$1 holds what no release of velnor wrote (${foreign[*]}): give --dist an empty or a new folder"
}

# build_page SOURCES BUILD: velnor.html built from SOURCES in BUILD.
# Debian's emscripten runs its tools under this machine's node, which finds
# Debian's acorn only through NODE_PATH.  Everything the page is made of is
# in the sources, uPlot too: the build runs with npm told to stay offline
# with an empty cache and, where unshare may make a network namespace of
# its own (as root), with no network at all.
build_page() {
  local acorn offline=()
  acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn/package.json$' || true)
  [ -n "$acorn" ] || fail "node-acorn is not installed"
  if unshare -n true 2>/dev/null; then
    offline=(unshare -n)
    echo "(in a network namespace of its own: no network)"
  else
    echo "(unshare -n is not allowed here: npm offline, with an empty cache)"
  fi
  mkdir -p "$2.npm-cache"
  # shellcheck disable=SC2016 # the inner shell's own arguments
  NODE_PATH=${acorn%/acorn/package.json}${NODE_PATH:+:$NODE_PATH} npm_config_offline=true \
    npm_config_cache=$2.npm-cache "${offline[@]}" bash -c '
    emcmake cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DVELNOR_WERROR=ON >/dev/null &&
      cmake --build "$2" -j "$3" --target velnor_html >/dev/null' _ "$1" "$2" "$jobs"
}

# --- A new release: two commits and a tag, the release made between them.
if [ -n "$new" ]; then
  if [ "$worktree" = 1 ] || [ -n "$rev" ]; then usage; fi
  [[ $new =~ ^[0-9]+(\.[0-9]+)*$ ]] || fail "--new $new: a release's version is numbers and dots"
  [ -z "$(git status --porcelain --untracked-files=no)" ] || fail "tracked files have changes not committed"
  current=$(version_of <CMakeLists.txt)
  [ "$current" = "$new~dev" ] || fail "CMakeLists.txt's version is $current: --new $new releases $new~dev"
  [ ! -e "$record/$new" ] || fail "$new is released already ($record/$new)"
  ! git rev-parse -q --verify "refs/tags/v$new" >/dev/null || fail "the tag v$new is there already"
  heading=$(grep -m1 '^## ' NEWS.md)
  [ "$heading" = "## $new~dev (unreleased)" ] ||
    fail "NEWS.md's newest heading is \"$heading\", not \"## $new~dev (unreleased)\""
  notes=$(sed -n '/^## /,$p' NEWS.md | sed -n '2,/^## /p' | grep -c '^- ' || true)
  [ "$notes" -gt 0 ] || fail "NEWS.md has no notes under $new~dev: write what $new brings"
  day=${day:-$(date -u +%F)}
  { [[ $day =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] && [ "$(date -u -d "$day" +%F 2>/dev/null)" = "$day" ]; } ||
    fail "--date $day is not a day, YYYY-MM-DD"
  last=$(grep -m1 -E '^## [0-9.]+ \([0-9-]+\)$' NEWS.md | sed -E 's/.*\((.*)\)/\1/' || true)
  # One release a day: its time stamps are its day's midnight.
  [ -z "$last" ] || [[ $day > $last ]] || fail "the release before was made on $last: $new's day must come after it"
  if [ -z "$next" ]; then
    next=$((${new##*.} + 1))
    [[ $new != *.* ]] || next=${new%.*}.$next
  fi
  { [[ $next =~ ^[0-9]+(\.[0-9]+)*$ ]] && dpkg --compare-versions "$next" gt "$new"; } ||
    fail "--next $next: the next version is numbers and dots, after $new"
  check_dist "$dist"

  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  # The commits are made in an index of their own, the work tree untouched
  # until both are: put PATH < CONTENT sets a file of the next one.
  export GIT_INDEX_FILE=$scratch/index
  git read-tree HEAD
  put() { git update-index --add --cacheinfo "100644,$(git hash-object -w --stdin),$1"; }
  # The page carries the version: built again for each commit.
  page() {
    rm -rf "$scratch/tree" "$scratch/page" && mkdir "$scratch/tree"
    git archive "$(git write-tree)" | tar -x -C "$scratch/tree"
    build_page "$scratch/tree" "$scratch/page" >/dev/null || fail "the page does not build"
    put docs/velnor.html <"$scratch/page/velnor.html"
  }
  sed -E "s/^set\\(VELNOR_VERSION .*\\)$/set(VELNOR_VERSION $new)/" CMakeLists.txt | put CMakeLists.txt
  sed "0,/^## $new~dev (unreleased)\$/s//## $new ($day)/" NEWS.md >"$scratch/NEWS.md"
  put NEWS.md <"$scratch/NEWS.md"
  page
  released=$(git commit-tree "$(git write-tree)" -p HEAD -m "velnor $new")
  echo "== velnor $new: commit $released"
  env -u GIT_INDEX_FILE bash tools/release.sh --commit "$released" --dist "$dist" --record "$record"
  # The record: the commit, the sums, the notes as released, the tools.
  echo "$released" | put "$record/$new/commit"
  put "$record/$new/SHA256SUMS" <"$dist/SHA256SUMS"
  # shellcheck disable=SC2016 # sed's own $
  awk -v h="## $new ($day)" '$0 == h { on = 1 } on && /^## / && $0 != h { exit } on' "$scratch/NEWS.md" |
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' | put "$record/$new/NEWS.md"
  put "$record/$new/velnor-$new.buildinfo" <"$dist/velnor-$new.buildinfo"
  sed -E "s/^set\\(VELNOR_VERSION .*\\)$/set(VELNOR_VERSION $next~dev)/" CMakeLists.txt | put CMakeLists.txt
  sed "0,/^## $new ($day)\$/s//## $next~dev (unreleased)\\n\\n&/" "$scratch/NEWS.md" | put NEWS.md
  page
  opened=$(git commit-tree "$(git write-tree)" -p "$released" -m "velnor $next~dev, after $new: its release recorded")
  unset GIT_INDEX_FILE
  git merge -q --ff-only "$opened"
  git tag -a "v$new" -m "velnor $new" "$released"
  echo "== velnor $new released from $released (tag v$new) into $dist; $(git rev-parse --abbrev-ref HEAD) is at $next~dev"
  exit 0
fi

# The commit to release.
commit=$(git rev-parse -q --verify "${rev:-HEAD}^{commit}") || fail "no commit $rev"
if [ -z "$rev" ] && [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  [ "$worktree" = 1 ] || fail "tracked files have changes not committed (--worktree releases them as they stand)"
  # The same tracked files give the same commit, and so the same tarball.
  last=$(git log -1 --format=%ct)
  commit=$(GIT_AUTHOR_NAME=velnor GIT_AUTHOR_EMAIL=release@velnor.invalid GIT_AUTHOR_DATE="@$last +0000" \
    GIT_COMMITTER_NAME=velnor GIT_COMMITTER_EMAIL=release@velnor.invalid GIT_COMMITTER_DATE="@$last +0000" \
    git stash create "the tracked files as they stand")
  echo "releasing the tracked files as they stand (commit $commit on $(git rev-parse --short HEAD))"
fi
version=$(git show "$commit:CMakeLists.txt" | version_of)
[ -n "$version" ] || fail "no set(VELNOR_VERSION ...) in the CMakeLists.txt of $commit"
check_dist "$dist"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
made=$scratch/dist
mkdir "$made"
name=velnor-$version

echo "== $name.tar.gz: git archive of $commit"
git -c tar.umask=022 archive --format=tar --prefix="$name/" "$commit" | gzip -9n >"$made/$name.tar.gz"
# recorded_sum FILE: its sum in the record of this version, if any.
recorded_sum() { awk -v f="$1" '$2 == f { print $1 }' "$record/$version/SHA256SUMS" 2>/dev/null || true; }
# refuse LINE...: a recorded version made with other bytes.
refuse() {
  {
    echo "release.sh: velnor $version is released ($record/$version, commit $(cat "$record/$version/commit" 2>/dev/null));"
    echo "$commit gives other bytes:"
    printf '  %s\n' "$@"
    echo "A version names one set of bytes: release these as a new version (set(VELNOR_VERSION ...)"
    echo "in CMakeLists.txt, and NEWS.md), or make $version again from its commit with the tools it names."
  } >&2
  exit 1
}
# Other sources than the recorded ones are refused at once.
sum=$(sha256sum <"$made/$name.tar.gz" | cut -d' ' -f1)
recorded=$(recorded_sum "$name.tar.gz")
[ -z "$recorded" ] || [ "$recorded" = "$sum" ] || refuse "$name.tar.gz: recorded $recorded, made $sum"
tar -xzf "$made/$name.tar.gz" -C "$scratch"
sources=$scratch/$name
(cd "$sources" && ! git rev-parse --git-dir >/dev/null 2>&1) || fail "$sources is inside a git checkout"

echo "== the package, from the tarball's sources"
cmake -S "$sources" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release -DVELNOR_TESTS=OFF -DVELNOR_WERROR=ON >/dev/null
cmake --build "$scratch/build" -j "$jobs" >/dev/null
(cd "$scratch/build" && cpack -G DEB) >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log" >&2
  fail "cpack failed"
}
debs=("$scratch"/build/*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no package"
cp "${debs[@]}" "$made/"

echo "== $name.html: the page, with emscripten"
build_page "$sources" "$scratch/build-web" || fail "the page does not build from the tarball's sources offline"
cmp -s "$scratch/build-web/velnor.html" "$sources/docs/velnor.html" ||
  fail "the page these sources build is not their docs/velnor.html (VELNOR_WEB_UPDATE=1 bash tools/web.sh renews it)"
cp "$scratch/build-web/velnor.html" "$made/$name.html"

# The tools, each by the version it gives of itself and by the Debian
# package it came in: another machine with the same makes the same bytes.
echo "== $name.buildinfo: the tools it was built with"
first_line() { "$@" 2>/dev/null | head -n 1 || true; }
gcc=$(g++ -dumpversion | cut -d. -f1)
python=$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])' 2>/dev/null || true)
{
  echo "Source: velnor"
  echo "Version: $version"
  echo "Commit: $commit"
  echo "Architecture: $(dpkg --print-architecture)"
  echo "Build-Distribution: $(sed -n 's/^PRETTY_NAME="\(.*\)"$/\1/p' /etc/os-release)"
  sed -n 's/^-- SOURCE_DATE_EPOCH=\([0-9]*\),.*/Source-Date-Epoch: \1/p' "$scratch/cpack.log" | head -n 1
  echo "Build-Tools:"
  echo " $(first_line g++ --version)"
  echo " $(first_line em++ --version)"
  echo " $(first_line cmake --version)"
  echo " $(first_line /usr/bin/python3 --version)"
  echo " node $(first_line node --version)"
  echo " $(first_line dpkg-deb --version)"
  echo "Installed-Build-Depends:"
  for package in binutils cmake dpkg-dev emscripten file "g++-$gcc" gzip libc6-dev libedit-dev "libstdc++-$gcc-dev" \
    node-acorn nodejs pybind11-dev "python$python" "libpython$python-dev" python3-numpy; do
    dpkg-query -W -f=' ${Package} (= ${Version})\n' "$package" 2>/dev/null || true
  done
} >"$made/$name.buildinfo"

(cd "$made" && sha256sum -- "$name.tar.gz" "${debs[@]##*/}" "$name.html" "$name.buildinfo" >SHA256SUMS)

# A recorded version: every file the record lists, byte for byte.
if [ -f "$record/$version/SHA256SUMS" ]; then
  differ=()
  while read -r sum file; do
    got=$(awk -v f="$file" '$2 == f { print $1 }' "$made/SHA256SUMS")
    [ "$got" = "$sum" ] || differ+=("$file: recorded $sum, made ${got:-nothing}")
  done <"$record/$version/SHA256SUMS"
  [ "${#differ[@]}" -eq 0 ] || refuse "${differ[@]}"
  echo "== velnor $version as recorded in $record/$version: every file it lists the same"
elif [[ $version != *~dev ]]; then
  echo "== velnor $version is not in $record: tools/release.sh --new records a release"
fi

# Into DIST: what an earlier release wrote there goes, the new files come.
mkdir -p "$dist"
if [ -f "$dist/SHA256SUMS" ]; then
  while read -r _ file; do
    ! plain_name "$file" || rm -f -- "${dist:?}/$file"
  done <"$dist/SHA256SUMS"
  rm -f -- "$dist/SHA256SUMS"
fi
cp -- "$made"/* "$dist/"
echo "== $dist:"
(cd "$dist" && ls -l -- *)
