#!/bin/sh
# imports.sh BINARY...: fails if a binary takes exp, log, log10 or pow (or
# their float and long double kin) from a shared library, as nm -D lists
# its undefined symbols.
status=0
for binary in "$@"; do
  symbols=$(nm -D --undefined-only "$binary") || exit 1
  found=$(printf '%s\n' "$symbols" | awk '{print $NF}' | sed 's/@.*//' |
    grep -Ex '(exp|log|log10|pow)[fl]?|__(exp|log|log10|pow)[fl]?_finite' || true)
  if [ -n "$found" ]; then
    echo "$binary imports from the C library: $found"
    status=1
  fi
done
exit $status
