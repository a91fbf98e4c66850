#!/usr/bin/env bash
# bench/effects.sh [BUILD]: the instructions of one evaluation of the
# regional-effects model at velnor's two speeds (a diameter at a distance,
# as a face asks for it), against velnor's own evaluation of a diameter,
# counted by callgrind: the difference between 11 and 1 passes over 1,000
# diameters and distances, so that start-up does not count.  Fails above
# 100,000 instructions, as it would if a stage ran its equations again.
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/lib.sh"
calls=$build/bench/velnor_effects_calls
most=100000
: >"$work/empty"

echo "one evaluation, instructions counted by callgrind"
declare -A per
for what in effects velnor; do
  a=$(instructions "$work" "$work/empty" "$calls" "$what" 1)
  b=$(instructions "$work" "$work/empty" "$calls" "$what" 11)
  per[$what]=$(((b - a) / 10000))
done
printf '  %-44s %7d\n' "regional effects at 11.2 and 40 km/s" "${per[effects]}" \
  "velnor's own figures of a diameter (compute)" "${per[velnor]}"

if [ "${per[effects]}" -gt "$most" ]; then
  echo "FAIL: the regional effects at both speeds take more than $most instructions" >&2
  exit 1
fi
