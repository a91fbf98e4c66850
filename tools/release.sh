#!/usr/bin/env bash
# tools/release.sh [--worktree] [--dist DIR]: makes a release of the version
# in project(), into dist/ (or DIR), afresh:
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
#   SHA256SUMS                   the checksums of the others
# Every file is made under umask 022, and the tarball's entries are
# rw-r--r-- or rwxr-xr-x (git archive's own default leaves them writable
# by the group), so that the umask of the shell changes no byte.
# A release is made from a commit: with changes to tracked files not yet
# committed it stops, unless --worktree, which archives the tracked files as
# they stand (as the test command does), in a commit of their own dated as
# the last.  Files git does not track are never in a release.
# Needs git, cmake, g++, dpkg-dev, file, emscripten and node-acorn.
set -euo pipefail
umask 022
cd "$(dirname "$0")/.."
jobs=${VELNOR_JOBS:-$(nproc)}
fail() {
  echo "release.sh: $*" >&2
  exit 1
}

worktree=0
dist=dist
while [ $# -gt 0 ]; do
  case $1 in
    --worktree) worktree=1 ;;
    --dist)
      [ $# -ge 2 ] || fail "--dist needs a folder"
      dist=$2
      shift
      ;;
    *)
      echo "usage: bash tools/release.sh [--worktree] [--dist DIR]" >&2
      exit 2
      ;;
  esac
  shift
done

for tool in git cmake cpack gzip sha256sum emcmake em++ node; do
  command -v "$tool" >/dev/null || fail "$tool not found"
done
[ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ] || fail "not the top of a git checkout"
version=$(sed -nE 's/^project\(velnor VERSION ([0-9.]+) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no project(velnor VERSION ...) in CMakeLists.txt"

# The commit to release.
commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  [ "$worktree" = 1 ] || fail "tracked files have changes not committed (--worktree releases them as they stand)"
  # The same tracked files give the same commit, and so the same tarball.
  last=$(git log -1 --format=%ct)
  commit=$(GIT_AUTHOR_NAME=velnor GIT_AUTHOR_EMAIL=release@velnor.invalid GIT_AUTHOR_DATE="@$last +0000" \
    GIT_COMMITTER_NAME=velnor GIT_COMMITTER_EMAIL=release@velnor.invalid GIT_COMMITTER_DATE="@$last +0000" \
    git stash create "the tracked files as they stand")
  echo "releasing the tracked files as they stand (commit $commit on $(git rev-parse --short HEAD))"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rm -rf "$dist"
mkdir -p "$dist"
name=velnor-$version

echo "== $name.tar.gz: git archive"
git -c tar.umask=022 archive --format=tar --prefix="$name/" "$commit" | gzip -9n >"$dist/$name.tar.gz"
tar -xzf "$dist/$name.tar.gz" -C "$scratch"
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
cp "${debs[@]}" "$dist/"

echo "== $name.html: the page, with emscripten"
# Debian's emscripten runs its tools under this machine's node, which finds
# Debian's acorn only through NODE_PATH.
acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn/package.json$' || true)
[ -n "$acorn" ] || fail "node-acorn is not installed"
export NODE_PATH=${acorn%/acorn/package.json}${NODE_PATH:+:$NODE_PATH}
# Everything the page is made of is in the tarball, uPlot too: the build
# runs with npm told to stay offline with an empty cache and, where
# unshare may make a network namespace of its own (as root), with no
# network at all.
offline=()
if unshare -n true 2>/dev/null; then
  offline=(unshare -n)
  echo "(in a network namespace of its own: no network)"
else
  echo "(unshare -n is not allowed here: npm offline, with an empty cache)"
fi
mkdir "$scratch/npm-cache"
# shellcheck disable=SC2016 # the inner shell's own arguments
npm_config_offline=true npm_config_cache=$scratch/npm-cache "${offline[@]}" bash -c '
  emcmake cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DVELNOR_WERROR=ON >/dev/null &&
    cmake --build "$2" -j "$3" --target velnor_html >/dev/null' _ "$sources" "$scratch/build-web" "$jobs" ||
  fail "the page does not build from the tarball's sources offline"
cmp -s "$scratch/build-web/velnor.html" "$sources/docs/velnor.html" ||
  fail "the page these sources build is not their docs/velnor.html (VELNOR_WEB_UPDATE=1 bash tools/web.sh renews it)"
cp "$scratch/build-web/velnor.html" "$dist/$name.html"

(cd "$dist" && sha256sum -- "$name.tar.gz" "${debs[@]##*/}" "$name.html" >SHA256SUMS)
echo "== $dist:"
(cd "$dist" && ls -l -- *)
