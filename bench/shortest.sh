#!/usr/bin/env bash
# bench/shortest.sh [BUILD]: the shortest conversion on the figures of
# tools/sweep.sh's diameters (every number velnor-table prints for the
# first word of each line of its session: all columns but the notes),
# velnor's own against std::to_chars:
#   - the instructions of a number, counted by callgrind (the difference
#     between 11 and 1 passes over the numbers, so that reading them does
#     not count); fails if velnor's takes more than 200;
#   - the time of a number, both in the same run (figures, not limits).
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib.sh"
calls=$build/bench/velnor_shortest_calls
most=200

# The rows as JSON lines, one value a line, the notes' true and false left
# out.
bash "$(dirname "$0")/../tools/sweep.sh" --input | awk 'NR <= 3000 { print $1 }' |
  "$build/velnor-table" --format=jsonl | sed 's/[{}]//g' | tr ',' '\n' | sed -n 's/^"[a-z0-9_]*"://p' |
  grep -vx 'true\|false' >"$work/numbers"
count=$(wc -l <"$work/numbers")

echo "the shortest conversion of $count numbers, instructions counted by callgrind"
declare -A per
for way in velnor to_chars; do
  a=$(instructions "$work" "$work/numbers" "$calls" "$way" 1)
  b=$(instructions "$work" "$work/numbers" "$calls" "$way" 11)
  per[$way]=$(((b - a) / (10 * count)))
  printf '  %-9s %4d instructions a number\n' "$way" "${per[$way]}"
done
"$calls" time <"$work/numbers" | sed 's/^/  /'

if [ "${per[velnor]}" -gt "$most" ]; then
  echo "FAIL: velnor's shortest conversion takes more than $most instructions a number" >&2
  exit 1
fi
