#!/usr/bin/env bash
# bench/against.sh BASE [BUILD]: this build against another, BASE (a build
# folder of an earlier commit, made as tools/check.sh makes build), in one
# run, each measure taken by the two in turn, three times, the best kept:
#   - velnor-table's rows a second, a sweep of 10^6 diameters from 10 m to
#     1,000 km, every column, as csv to /dev/null;
#   - its instructions a row (callgrind: 10,000 rows against 1,000);
#   - the Python module's rows a second on one thread, the same sweep, and
#     one evaluate() call against dict(zip(names, values)) of its floats;
#   - the shortest conversion and the cube root in this build alone
#     (bench/shortest.sh, bench/cuberoot.sh).
# Figures, not limits; nothing here runs in the test command.
set -euo pipefail
[ $# -ge 1 ] || {
  echo "usage: $0 BASE [BUILD]" >&2
  exit 2
}
base=$(realpath "$1")
build=$(realpath "${2:-build}")
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/lib.sh"
: >"$work/empty"

# rows_per_second BUILD: velnor-table's rows a second on the sweep.
rows_per_second() {
  local start end
  start=$(date +%s.%N)
  "$1/velnor-table" --from=10 --to=1e6 --steps=1000000 >/dev/null
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", 1000000 / (e - s) }'
}

# module BUILD: the module's rows a second on one thread, the first sweep
# of a process and the next (the first pays the kernel's first touch of the
# arrays' 528 MB, which numpy's own arrays pay alike, the next reuses the
# memory the first freed), evaluate() and the dict in microseconds, on one
# line.
module() {
  /usr/bin/python3 - "$1/python" <<'PY'
import sys, time, timeit
sys.path.insert(0, sys.argv[1])
import velnor
velnor.sweep(10, 20, 2)
rows = []
for _ in range(2):
    start = time.perf_counter()
    velnor.sweep(10, 1e6, 10**6, threads=1)
    rows.append(10**6 / (time.perf_counter() - start))
calls = 20000
figures = velnor.evaluate(7000.0)
names, values = list(figures), [float(v) for v in figures.values()]
call = min(timeit.repeat(lambda: velnor.evaluate(7000.0), number=calls, repeat=7)) / calls
built = min(timeit.repeat(lambda: dict(zip(names, values)), number=calls, repeat=7)) / calls
print(f"{rows[0]:.0f} {rows[1]:.0f} {call * 1e6:.3f} {built * 1e6:.3f}")
PY
}

# best WAY: the best of three turns of each build, this build's first.
declare -A table python
for _ in 1 2 3; do
  for b in "$build" "$base"; do
    r=$(rows_per_second "$b")
    [ "${table[$b]:-0}" -ge "$r" ] || table[$b]=$r
    read -r first next call built <<<"$(module "$b")"
    if [ -z "${python[$b]:-}" ]; then
      python[$b]="$first $next $call $built"
    else
      read -r f0 n0 c0 d0 <<<"${python[$b]}"
      python[$b]=$(awk -v f="$first" -v n="$next" -v c="$call" -v d="$built" \
        -v f0="$f0" -v n0="$n0" -v c0="$c0" -v d0="$d0" \
        'BEGIN { printf "%.0f %.0f %.3f %.3f", (f > f0 ? f : f0), (n > n0 ? n : n0), (c < c0 ? c : c0), (d < d0 ? d : d0) }')
    fi
  done
done

# instructions BUILD: velnor-table's instructions a row.
per_row() {
  local a b
  a=$(instructions "$work" "$work/empty" "$1/velnor-table" --from=1 --to=1e5 --steps=1000)
  b=$(instructions "$work" "$work/empty" "$1/velnor-table" --from=1 --to=1e5 --steps=10000)
  echo $(((b - a) / 9000))
}

echo "this build ($build) against $base, the best of three turns each"
printf '  %-44s %12s %12s %7s\n' "" this base ratio
line() { awk -v n="$1" -v a="$2" -v b="$3" 'BEGIN { printf "  %-44s %12s %12s %7.2f\n", n, a, b, a / b }'; }
line "velnor-table, rows a second" "${table[$build]}" "${table[$base]}"
line "velnor-table, instructions a row" "$(per_row "$build")" "$(per_row "$base")"
# module_row BUILD: the module's instructions a row on one thread, all
# columns (callgrind: 51,000 rows against 1,000).
module_row() {
  local a b
  a=$(instructions "$work" "$work/empty" /usr/bin/python3 -c "import sys; sys.path.insert(0, '$1/python'); import velnor; velnor.sweep(10, 1e6, 1000, threads=1)")
  b=$(instructions "$work" "$work/empty" /usr/bin/python3 -c "import sys; sys.path.insert(0, '$1/python'); import velnor; velnor.sweep(10, 1e6, 51000, threads=1)")
  echo $(((b - a) / 50000))
}

read -r f1 n1 c1 d1 <<<"${python[$build]}"
read -r f0 n0 c0 d0 <<<"${python[$base]}"
line "module, one thread, rows a second, first" "$f1" "$f0"
line "module, one thread, rows a second, next" "$n1" "$n0"
line "module, one thread, instructions a row" "$(module_row "$build")" "$(module_row "$base")"
line "evaluate(7000), us a call" "$c1" "$c0"
line "dict(zip(names, values)) of its floats, us" "$d1" "$d0"
awk -v c1="$c1" -v d1="$d1" -v c0="$c0" -v d0="$d0" \
  'BEGIN { printf "  evaluate() against the dict: %.2f times its time (base %.2f)\n", c1 / d1, c0 / d0 }'
bash "$here/shortest.sh" "$build"
bash "$here/cuberoot.sh" "$build"
