# bash completion for velnor-table                          -*- shell-script -*-
#
# Completes the long options, the --format and --read values, and the
# column names of --columns, one name at a time after the last comma of
# the list.  The options and the column names are asked of the program
# being completed (its --help and --list-columns), so they are always
# those of the velnor-table installed, and there is no list here to fall
# out of step.
# Needs Debian's bash-completion (_init_completion and friends).

# The long options of velnor-table $1, one a line, as its --help shows
# them: those that take a value end in "=".
_velnor_table_options() {
  local line word
  local -a words
  while IFS= read -r line; do
    # An option line starts with blanks and "--"; its option column
    # ends at the first run of two blanks, where the meaning begins.
    [[ $line =~ ^[[:blank:]]+(--[[:alnum:]].*) ]] || continue
    line=${BASH_REMATCH[1]}
    line=${line%%"  "*}
    read -ra words <<<"$line"
    for word in "${words[@]}"; do
      [[ $word == --[[:alnum:]]* ]] || continue
      [[ $word == *=* ]] && word=${word%%=*}=
      printf '%s\n' "$word"
    done
  done < <(LC_ALL=C "$1" --help 2>/dev/null)
}

# The column names of velnor-table $1: the first word of each line of
# --list-columns.
_velnor_table_columns() {
  local name rest
  while read -r name rest; do
    [[ $name ]] && printf '%s\n' "$name"
  done < <(LC_ALL=C "$1" --list-columns 2>/dev/null)
}

# The long option that the word $2 names, in full or by an abbreviation
# that fits one option only, as velnor-table reads it; $1 is the list of
# options.  Prints nothing for a word that names none.
_velnor_table_option_named() {
  local option found="" count=0
  for option in $1; do
    option=${option%=}
    if [[ $option == "$2" ]]; then
      printf '%s\n' "$option"
      return
    fi
    if [[ $option == "$2"* ]]; then
      found=$option
      ((count++))
    fi
  done
  ((count == 1)) && printf '%s\n' "$found"
}

_velnor_table() {
  local cur prev words cword split
  _init_completion -s || return

  local cmd options option i
  cmd=$(dequote "$1")
  options=$(_velnor_table_options "$cmd")

  # After "--" every word is a diameter.
  for ((i = 1; i < cword; i++)); do
    [[ ${words[i]} == -- ]] && return
    # The value of an option given as the next word, which may itself
    # be "--".
    if [[ ${words[i]} == --?* && ${words[i]} != *=* ]]; then
      option=$(_velnor_table_option_named "$options" "${words[i]}")
      [[ $option && $'\n'$options$'\n' == *$'\n'$option=$'\n'* ]] && ((i++))
    fi
  done

  if [[ $prev == --?* ]]; then
    option=$(_velnor_table_option_named "$options" "$prev")
    case $option in
      --format)
        mapfile -t COMPREPLY < <(compgen -W 'csv tsv jsonl' -- "$cur")
        return
        ;;
      --read)
        mapfile -t COMPREPLY < <(compgen -W 'whole velnor' -- "$cur")
        return
        ;;
      --columns)
        # Only the name after the last comma is completed; the
        # names before it stay as they are typed.
        local prefix=""
        [[ $cur == *,* ]] && prefix=${cur%,*},
        mapfile -t COMPREPLY < <(compgen -P "$prefix" -W "$(_velnor_table_columns "$cmd")" -- "${cur##*,}")
        # The list may go on with a comma.
        compopt -o nospace
        return
        ;;
      --from | --to | --steps)
        return
        ;;
    esac
  fi
  $split && return

  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
  fi
} &&
  complete -F _velnor_table velnor-table

# ex: filetype=sh
