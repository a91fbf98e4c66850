#!/usr/bin/env bash
# bench/python_rows.sh [BUILD]: the Python module's instructions a row on
# one thread, all columns, by the way the diameters come (callgrind: the
# difference between 51,000 rows and 1,000 of each, so that the start, the
# import and the arrays' making do not count):
#   - sweep(10, 1e6, n);
#   - table() of that sweep's diameters as a float64 array;
#   - table() of them as a list of floats, and as a list of strs.
# Fails unless a row of a float64 array costs at most 10 % more than a row
# of the sweep: each double goes straight to its row.
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib.sh"
: >"$work/empty"

# per_row WAY: the instructions a row of WAY (a Python expression of d,
# the diameters of the largest sweep as an array, made alike in both runs;
# None for the sweep itself).
per_row() {
  local a b script
  script="import sys; sys.path.insert(0, '$build/python'); import velnor
n = int(sys.argv[1])
d = velnor.sweep(10, 1e6, 51000, ['diameter_m'])['diameter_m']
given = $1
if given is None:
    velnor.sweep(10, 1e6, n, threads=1)
else:
    velnor.table(given[:n], threads=1)"
  a=$(instructions "$work" "$work/empty" /usr/bin/python3 -c "$script" 1000)
  b=$(instructions "$work" "$work/empty" /usr/bin/python3 -c "$script" 51000)
  echo $(((b - a) / 50000))
}

echo "the module's instructions a row, one thread, all columns (callgrind)"
sweep=$(per_row None)
array=$(per_row d)
floats=$(per_row "d.tolist()")
words=$(per_row "[repr(x) for x in d.tolist()]")
printf '  %-32s %8s\n' "sweep()" "$sweep" "table() of a float64 array" "$array" "table() of a list of floats" "$floats" \
  "table() of a list of strs" "$words"
awk -v a="$array" -v s="$sweep" 'BEGIN { printf "  a float64 array against the sweep: %.3f\n", a / s }'
if [ "$array" -gt $((sweep * 11 / 10)) ]; then
  echo "FAIL: a row of a float64 array costs more than 10 % over a row of the sweep" >&2
  exit 1
fi
