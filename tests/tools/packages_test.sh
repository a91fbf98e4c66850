#!/usr/bin/env bash
# The Debian packages the test command installs are listed twice: in
# tools/check.sh, which installs them, and in HACKING.md, for a person
# setting up a machine by hand.  The two lists must name the same packages.
# Usage: packages_test.sh SOURCE_DIR
set -euo pipefail

source_dir=$1

# check.sh's list: its `packages=(...)` assignment, evaluated alone.
from_check=$(bash -c 'eval "$(sed -n "/^packages=(/,/)\$/p" "$1")" && printf "%s\n" "${packages[@]}"' _ \
  "$source_dir/tools/check.sh" | sort)
[ -n "$from_check" ] || {
  echo "FAIL: no packages=(...) list in tools/check.sh" >&2
  exit 1
}

# HACKING.md's list: the words after "--no-install-recommends" in the
# shell block under the comment that marks it.
from_hacking=$(awk '
  /^<!-- The packages list of tools\/check.sh/ { marked = 1; next }
  marked && /^```/ { if (inside) exit; inside = 1; next }
  inside { gsub(/\\/, ""); print }
' "$source_dir/HACKING.md" | tr -s ' ' '\n' | sed -n '/^--no-install-recommends$/,$p' | sed 1d | sort)
[ -n "$from_hacking" ] || {
  echo "FAIL: no apt-get install block under the packages comment in HACKING.md" >&2
  exit 1
}

only_check=$(comm -23 <(printf '%s\n' "$from_check") <(printf '%s\n' "$from_hacking") | paste -sd ' ')
only_hacking=$(comm -13 <(printf '%s\n' "$from_check") <(printf '%s\n' "$from_hacking") | paste -sd ' ')
if [ -n "$only_check$only_hacking" ]; then
  echo "FAIL: tools/check.sh and HACKING.md list other packages:" >&2
  echo "  only in tools/check.sh: ${only_check:-(none)}" >&2
  echo "  only in HACKING.md:     ${only_hacking:-(none)}" >&2
  exit 1
fi
echo "HACKING.md lists the $(wc -l <<<"$from_check") packages of tools/check.sh"
