#!/usr/bin/env bash
# bench/batch.sh N [BUILD]: N full cycles of piped input, each a diameter
# answered 2, 3, 1, as a script sweeping diameters would feed velnor.
#   - wall time and peak memory of velnor, from /usr/bin/time -v;
#   - the average size of its writes, from strace, when strace is present;
#   - instructions per cycle with callgrind, when valgrind is present, for
#     velnor and for velnor_plain (the same program printing through printf
#     and fprintf), and their ratio.
# BUILD is a build folder configured with -DVELNOR_BENCH=ON (default: build).
set -euo pipefail
n=${1:?usage: bench/batch.sh N [BUILD]}
build=$(realpath "${2:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/lib.sh"
velnor_input "$n" >"$work/input"

run() { (cd "$work" && "$@" <"$work/input" >"$work/screen"); }

echo "velnor, $n cycles of piped input ($(wc -c <"$work/input") bytes in)"
if [ -x /usr/bin/time ]; then
  run /usr/bin/time -v -o "$work/time" "$build/velnor"
  awk -F': ' '/Elapsed \(wall clock\)/ { print "  wall time:          " $2 }
              /Maximum resident set size/ { print "  peak memory:        " $2 " KiB" }' "$work/time"
else
  run "$build/velnor"
fi
echo "  output:             $(wc -c <"$work/screen") bytes to each sink"
cmp -s "$work/screen" "$work/velnor.txt" || {
  echo "screen and velnor.txt differ" >&2
  exit 1
}

if command -v strace >/dev/null; then
  run strace -f -e trace=write -o "$work/strace" "$build/velnor"
  awk '/^[0-9]+ +write\(/ { n++; bytes += $NF } END {
         printf "  writes:             %d, averaging %.0f bytes\n", n, bytes / n }' "$work/strace"
fi

# Instructions for k cycles, counted by callgrind.
cycles() {
  velnor_input "$2" >"$work/input"
  instructions "$work" "$work/input" "$1"
}

if command -v valgrind >/dev/null; then
  # Per cycle: the difference between n and n/10 cycles, so that start-up
  # and the exit line do not count.
  small=$((n / 10 > 0 ? n / 10 : 1))
  declare -A per
  for prog in velnor velnor_plain; do
    [ -x "$build/$prog" ] || continue
    a=$(cycles "$build/$prog" "$small")
    b=$(cycles "$build/$prog" "$n")
    per[$prog]=$(((b - a) / (n - small)))
    echo "  $prog: ${per[$prog]} instructions per cycle (callgrind)"
  done
  if [ -n "${per[velnor_plain]:-}" ]; then
    awk -v a="${per[velnor_plain]}" -v b="${per[velnor]}" \
      'BEGIN { printf "  ratio:              %.2fx fewer instructions than printf and fprintf\n", a / b }'
  fi
fi
