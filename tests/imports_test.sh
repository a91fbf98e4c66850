#!/bin/sh
# imports_test.sh IMPORTS_SH CXX: imports.sh sees the C library's exp in a
# program however the program was linked, dynamically or statically, and its
# acos in one linked dynamically, and passes one that does without them.  Skipped (77) where CXX cannot link a
# static program.
set -eu
imports=$1
cxx=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/exp.cpp" <<'CPP'
#include <cmath>
#include <cstdio>
int main(int argc, char**) {
    volatile double x = argc;
    std::printf("%g\n", std::exp(x));
}
CPP
cat >"$work/acos.cpp" <<'CPP'
#include <cmath>
#include <cstdio>
int main(int argc, char**) {
    volatile double x = argc;
    std::printf("%g\n", std::acos(x / 2.0));
}
CPP
cat >"$work/plain.cpp" <<'CPP'
#include <cstdio>
int main(int argc, char**) { std::printf("%d\n", argc); }
CPP
"$cxx" -O2 "$work/exp.cpp" -o "$work/dynamic"
"$cxx" -O2 "$work/acos.cpp" -o "$work/trigonometric"
"$cxx" -O2 "$work/plain.cpp" -o "$work/plain"
if ! "$cxx" -O2 -static "$work/exp.cpp" -o "$work/static" 2>/dev/null; then
  echo "$cxx links no static program here: skipped"
  exit 77
fi
cp "$work/plain" "$work/stripped"
strip "$work/stripped"
for program in dynamic trigonometric static stripped; do
  if sh "$imports" "$work/$program" >/dev/null; then
    echo "imports.sh passed the $program program"
    exit 1
  fi
done
sh "$imports" "$work/plain" || {
  echo "imports.sh failed a program without exp"
  exit 1
}
echo "imports.sh sees exp linked dynamically and statically, and acos, and fails a stripped program"
