# shellcheck shell=bash
# Shared by the benchmark scripts; sourced, not run.

# velnor_input K: K velnor cycles over diameters from 1 m to 100 km, each
# answered 2, 3, 1, as a script sweeping diameters would feed velnor.
velnor_input() { awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "%.6g 2 3 1\n", 10 ^ (5 * (i % 1000) / 1000) }'; }

# instructions DIR INPUT COMMAND...: the instructions callgrind counts for
# COMMAND run in DIR with INPUT on standard input.
instructions() {
  local dir=$1 in=$2
  shift 2
  (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$dir/cg.out" "$@" <"$in" >/dev/null 2>"$dir/cg.log")
  awk '/Collected :/ { print $NF }' "$dir/cg.log"
}
