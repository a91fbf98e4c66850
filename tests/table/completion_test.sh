#!/usr/bin/env bash
# Tab completion for velnor-table, called as bash calls it: for each line
# typed, COMP_WORDS split as bash splits them (COMP_WORDBREAKS makes
# "--columns=a,b" the three words "--columns" "=" "a,b"), COMP_CWORD,
# COMP_LINE and COMP_POINT at the cursor, through Debian's bash-completion.
# Usage: completion_test.sh VELNOR_TABLE COMPLETION_FILE
set -uo pipefail

table=$1
completion=$2
bash_completion=${VELNOR_BASH_COMPLETION:-/usr/share/bash-completion/bash_completion}
# Without bash-completion the test is skipped (77, as CTest is told).
[ -r "$bash_completion" ] || {
  echo "no $bash_completion (Debian: apt-get install bash-completion)" >&2
  exit 77
}

# The command as a user types it.
PATH=$(cd "$(dirname "$table")" && pwd):$PATH
# shellcheck source=/dev/null
source "$bash_completion"
# shellcheck source=/dev/null
source "$completion"

failures=0
fail() {
  printf 'FAIL: %s\n' "$*" >&2
  failures=$((failures + 1))
}

[[ $(complete -p velnor-table 2>/dev/null) == 'complete -F _velnor_table velnor-table' ]] ||
  fail "the file does not register _velnor_table for velnor-table"

# compopt works only while bash itself is completing: here it records
# whether the reply asked for no space after it.
nospace=0
compopt() {
  [[ " $* " == *' -o nospace '* ]] && nospace=1
  return 0
}

# The column names as the program lists them, and the same with a prefix.
all_columns=$(LC_ALL=C velnor-table --list-columns | awk '{ print $1 }' | sort | tr '\n' ' ')
all_columns=${all_columns% }
prefixed() {
  local -a names
  read -ra names <<<"$all_columns"
  printf "$1%s " "${names[@]}" | sed 's/ $//'
}

# expect LINE CWORD REPLIES NOSPACE WORD...: Tab at the cursor (^, or else
# the end) of LINE, split by bash into the WORDs, the cursor in word CWORD,
# gives exactly REPLIES (in any order), with no space after them if NOSPACE
# is 1.
expect() {
  local line=$1 cword=$2 want=$3 want_nospace=$4
  shift 4
  local before=${line%%^*}
  COMP_LINE=${line/^/}
  COMP_POINT=${#before}
  COMP_WORDS=("$@")
  COMP_CWORD=$cword
  COMP_TYPE=9 COMP_KEY=9
  COMPREPLY=()
  nospace=0
  _velnor_table "${COMP_WORDS[0]}" "${COMP_WORDS[cword]-}" "${COMP_WORDS[cword - 1]}"
  local got
  got=$( ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
  got=${got% }
  local -a wanted
  read -ra wanted <<<"$want"
  want=$( ((${#wanted[@]})) && printf '%s\n' "${wanted[@]}" | sort | tr '\n' ' ')
  want=${want% }
  if [[ $got != "$want" ]]; then
    # The replies missing and those too many, which is shorter than
    # two lists of 66 names.
    local missing extra
    missing=$(comm -13 <(tr ' ' '\n' <<<"$got") <(tr ' ' '\n' <<<"$want") | tr '\n' ' ')
    extra=$(comm -23 <(tr ' ' '\n' <<<"$got") <(tr ' ' '\n' <<<"$want") | tr '\n' ' ')
    fail "[$line]: missing [${missing% }], too many [${extra% }]"
  fi
  if [[ $want ]]; then
    [[ $nospace == "$want_nospace" ]] || fail "[$line]: nospace is $nospace, want $want_nospace"
  fi
}

options='--columns= --format= --from= --help --list-columns --read= --steps= --to= --version'

# The long options, in full and by a prefix; those taking a value end in
# "=" with no space, so that the value follows.
expect 'velnor-table --' 1 "$options" 1 velnor-table --
expect 'velnor-table --fo' 1 '--format=' 1 velnor-table --fo
expect 'velnor-table --f' 1 '--format= --from=' 1 velnor-table --f
expect 'velnor-table --li' 1 '--list-columns' 0 velnor-table --li
expect 'velnor-table 7000 --h' 2 '--help' 0 velnor-table 7000 --h
expect 'velnor-table --format=csv --co' 4 '--columns=' 1 velnor-table --format = csv --co
expect 'velnor-table --fo^ 7000' 1 '--format=' 1 velnor-table --fo 7000
# A diameter, a sweep's numbers, and everything after "--" have nothing
# to complete; "--" as the value of --columns does not count.
expect 'velnor-table ' 1 '' 0 velnor-table ''
expect 'velnor-table --from ' 2 '' 0 velnor-table --from ''
expect 'velnor-table --steps=' 2 '' 0 velnor-table --steps =
expect 'velnor-table -- --' 2 '' 0 velnor-table -- --
expect 'velnor-table --columns -- --' 3 "$options" 1 velnor-table --columns -- --
# The word after a sweep's option is its value, even when it starts with "-";
# an abbreviation that fits two options names neither, so the word after
# it is not taken for a value.
expect 'velnor-table --from -' 2 '' 0 velnor-table --from -
expect 'velnor-table --f -' 2 "$options" 1 velnor-table --f -

# The formats, after a space or "=", and after an abbreviated option.
expect 'velnor-table --format ' 2 'csv tsv jsonl' 0 velnor-table --format ''
expect 'velnor-table --format=' 2 'csv tsv jsonl' 0 velnor-table --format =
expect 'velnor-table --format=j' 3 'jsonl' 0 velnor-table --format = j
expect 'velnor-table --fo=t' 3 'tsv' 0 velnor-table --fo = t

# The rules of --read, the same ways.
expect 'velnor-table --read ' 2 'whole velnor' 0 velnor-table --read ''
expect 'velnor-table --read=v' 3 'velnor' 0 velnor-table --read = v
expect 'velnor-table --r=' 2 'whole velnor' 0 velnor-table --r =

# The column names, after a space or "=": the name after the last comma is
# completed and the names before it are kept; no space, for the next comma.
expect 'velnor-table --columns ' 2 "$all_columns" 1 velnor-table --columns ''
expect 'velnor-table --columns=' 2 "$all_columns" 1 velnor-table --columns =
expect 'velnor-table --columns=mass' 3 'mass_kg' 1 velnor-table --columns = mass
expect 'velnor-table --columns=mass_kg,dia' 3 'mass_kg,diameter_km mass_kg,diameter_m' 1 \
  velnor-table --columns = mass_kg,dia
expect 'velnor-table --columns mass_kg,diameter_m,' 2 "$(prefixed mass_kg,diameter_m,)" 1 \
  velnor-table --columns mass_kg,diameter_m,
expect 'velnor-table --columns=diameter_m,mass_kg,crater_d' 3 \
  'diameter_m,mass_kg,crater_depth_max_km diameter_m,mass_kg,crater_depth_min_km' 1 \
  velnor-table --columns = diameter_m,mass_kg,crater_d
expect 'velnor-table --col=ejected' 3 'ejected_mass_max_kg ejected_mass_min_kg' 1 velnor-table --col = ejected
expect 'velnor-table --columns=mass_kg,xyz' 3 '' 1 velnor-table --columns = mass_kg,xyz
# The cursor inside the line: only what is before it counts.
expect 'velnor-table --columns=mass_kg,dia^ --format=csv' 3 'mass_kg,diameter_km mass_kg,diameter_m' 1 \
  velnor-table --columns = mass_kg,dia --format = csv

# The names come from the program alone: none of them is written in the
# completion file, where a copy would fall out of step.
for name in $all_columns; do
  ! grep -qw -- "$name" "$completion" || fail "the completion file names the column $name itself"
done

# Every format and rule offered is one the program takes.
for format in csv tsv jsonl; do
  velnor-table --format="$format" 7000 >/dev/null 2>&1 || fail "velnor-table refuses --format=$format"
done
for rule in whole velnor; do
  velnor-table --read="$rule" 7000 >/dev/null 2>&1 || fail "velnor-table refuses --read=$rule"
done

if ((failures)); then
  echo "$failures completion case(s) failed" >&2
  exit 1
fi
echo "completion: all cases pass"
