#!/usr/bin/env bash
# tools/sweep.sh BINARY...: runs every binary on the same long session (a
# sweep of diameters over fifty decades, odd tokens, every menu path) and
# fails unless they all print the same bytes, on the screen and in
# velnor.txt.  tools/sweep.sh --input prints that session's input, for the
# page's own comparison.
set -euo pipefail
[ $# -ge 1 ] || {
  echo "usage: $0 BINARY... | $0 --input" >&2
  exit 2
}

session_input() {
  awk 'BEGIN {
  srand(1);
  for (i = 0; i < 3000; i++) {
    d = 10 ^ (-2 + 52 * i / 3000) * (1 + rand());
    printf "%.17g %s\n", d, (i % 4 == 0 ? "2 3 1" : i % 4 == 1 ? "2 1" : i % 4 == 2 ? "3 1" : "1");
  }
  print "7e3 1 1500m 1 .5 1 abc 1e400 -5 0 1e-107 1e300 40000 2 3 1";
  print "40000 1 7000 1 380000 1 100000 1 1500 1 300 1 500 1 28000 2 3 0";
}'
}
if [ "$1" = --input ]; then
  session_input
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
session_input >"$work/input"

first=
for bin in "$@"; do
  dir=$work/$(echo "$bin" | tr '/' '_')
  mkdir -p "$dir"
  exe=$(realpath "$bin")
  (cd "$dir" && "$exe" <"$work/input" >screen)
  cmp "$dir/screen" "$dir/velnor.txt"
  if [ -z "$first" ]; then
    first=$dir
  else
    cmp "$first/screen" "$dir/screen"
  fi
done
echo "$# builds, $(wc -c <"$first/screen") bytes each: identical"
