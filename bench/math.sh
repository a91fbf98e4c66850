#!/usr/bin/env bash
# bench/math.sh [BUILD]: the instructions of one call of exp, log and log10,
# velnor's own against the C library's, counted by callgrind: the difference
# between 11,000 and 1,000 calls over the same arguments (the model's
# kind), so that start-up does not count.  A call includes its share of the
# loop around it, a handful of instructions.
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib.sh"
: >"$work/empty"
calls=$build/bench/velnor_math_calls

echo "instructions per call (callgrind)"
printf '  %-6s %8s %8s\n' "" velnor glibc
for f in exp log log10; do
  row=()
  for lib in velnor c; do
    a=$(instructions "$work" "$work/empty" "$calls" "$f" "$lib" 1)
    b=$(instructions "$work" "$work/empty" "$calls" "$f" "$lib" 11)
    row+=($(((b - a) / 10000)))
  done
  printf '  %-6s %8d %8d\n' "$f" "${row[0]}" "${row[1]}"
done
