#!/usr/bin/env bash
# bench/table.sh [BUILD]: what a row of velnor-table costs, against a velnor
# cycle, in the same run; fails unless
#   - a row (all columns, csv, from a sweep) takes no more instructions than
#     one velnor cycle answering 2, 3, 1 (callgrind: the difference between
#     10,000 and 1,000 of each, so that start-up does not count), and
#   - the peak memory for 1,000,000 rows is within 10 % of that for 10,000
#     (GNU time), memory staying flat however many rows.
# Also prints wall time and output size for the million rows.
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib.sh"
table=$build/velnor-table
: >"$work/empty"

sweep() { echo --from=1 --to=1e5 --steps="$1"; }

echo "velnor-table against velnor, instructions counted by callgrind"
# shellcheck disable=SC2046
a=$(instructions "$work" "$work/empty" "$table" $(sweep 1000))
# shellcheck disable=SC2046
b=$(instructions "$work" "$work/empty" "$table" $(sweep 10000))
row=$(((b - a) / 9000))
velnor_input 1000 >"$work/input.small"
velnor_input 10000 >"$work/input.large"
c=$(instructions "$work" "$work/input.small" "$build/velnor")
d=$(instructions "$work" "$work/input.large" "$build/velnor")
cycle=$(((d - c) / 9000))
echo "  velnor-table: $row instructions per row ($("$table" --list-columns | wc -l) columns, csv)"
echo "  velnor:       $cycle instructions per cycle (menu 2, 3, 1)"
awk -v r="$row" -v c="$cycle" 'BEGIN { printf "  ratio:        a row costs %.3f of a cycle\n", r / c }'

# shellcheck disable=SC2046
peak() { /usr/bin/time -f %M -o "$work/time" "$table" $(sweep "$1") >/dev/null && cat "$work/time"; }
small=$(peak 10000)
start=$(date +%s.%N)
large=$(peak 1000000)
end=$(date +%s.%N)
# shellcheck disable=SC2046
bytes=$("$table" $(sweep 1000000) | wc -c)
echo "peak memory (GNU time)"
echo "  10,000 rows:    $small KiB"
echo "  1,000,000 rows: $large KiB"
awk -v s="$small" -v l="$large" 'BEGIN { printf "  ratio:          %.3f\n", l / s }'
awk -v s="$start" -v e="$end" -v b="$bytes" \
  'BEGIN { printf "1,000,000 rows: %.2f s wall, %d bytes (%.0f per row)\n", e - s, b, b / 1e6 }'

status=0
if [ "$row" -gt "$cycle" ]; then
  echo "FAIL: a row costs more instructions than a velnor cycle" >&2
  status=1
fi
if ! awk -v s="$small" -v l="$large" 'BEGIN { exit !(l <= 1.1 * s) }'; then
  echo "FAIL: peak memory for 1,000,000 rows is not within 10 % of that for 10,000" >&2
  status=1
fi
exit $status
