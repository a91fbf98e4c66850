#!/bin/sh
# imports.sh BINARY...: fails if a binary takes exp, log, log10, pow or a
# trigonometric function (sin, cos, tan, their inverses, sincos, atan2), or
# their float and long double kin, from the C library, however it was
# linked: imported from a shared library (the undefined symbols nm -D
# lists), or linked in whole (the symbols nm lists as defined: a static
# link brings them under their own names and glibc's inner ones, such as
# __exp and __ieee754_log).  A binary without a symbol table to read fails
# too: nothing could be seen in it.
names='(__ieee754_|__)?(exp|log|log10|pow|sin|cos|tan|asin|acos|atan|atan2|sincos)[fl]?(_finite)?'
status=0
for binary in "$@"; do
  imported=$(nm -D --undefined-only "$binary" 2>/dev/null | awk '{print $NF}' | sed 's/@.*//')
  defined=$(nm --defined-only "$binary" 2>/dev/null | awk '{print $NF}')
  if [ -z "$defined" ]; then
    echo "$binary has no symbol table to check"
    status=1
    continue
  fi
  found=$(printf '%s\n%s\n' "$imported" "$defined" | grep -Ex "$names" | sort -u | tr '\n' ' ' || true)
  if [ -n "$found" ]; then
    echo "$binary takes from the C library: $found"
    status=1
  fi
done
exit $status
