#!/usr/bin/env bash
# bench/cuberoot.sh [BUILD]: the cube root of the model's impact energies in
# tons (1,000 diameters from 10 m to 1,000 km, at 11.2 and 40 km/s),
# velnor's cuberoot against the bisection it replaced:
#   - the instructions of a call, counted by callgrind (the difference
#     between 11 and 1 passes over the energies, so that computing them does
#     not count); fails if velnor's takes more than 150, as it would if it
#     fell back on the bisection for more than a few;
#   - the time of a call, both in the same run (figures, not limits).
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib.sh"
calls=$build/bench/velnor_cuberoot_calls
most=150
: >"$work/empty"

echo "the cube root of 2,000 impact energies, instructions counted by callgrind"
declare -A per
for way in velnor bisection; do
  a=$(instructions "$work" "$work/empty" "$calls" "$way" 1)
  b=$(instructions "$work" "$work/empty" "$calls" "$way" 11)
  per[$way]=$(((b - a) / 20000))
  printf '  %-9s %6d instructions a call\n' "$way" "${per[$way]}"
done
"$calls" time | sed 's/^/  /'

if [ "${per[velnor]}" -gt "$most" ]; then
  echo "FAIL: velnor's cube root takes more than $most instructions a call" >&2
  exit 1
fi
