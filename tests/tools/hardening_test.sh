#!/usr/bin/env bash
# The native build is hardened as Debian hardens its packages (dpkg-buildflags
# with hardening=+all), with the stack clash and control-flow protections
# besides: every source of ours is compiled with each flag, or with the
# stronger one a distribution chose in CXXFLAGS or CPPFLAGS (the last of a
# kind on the command line is the one that holds: -fstack-protector-all for
# -strong, a _FORTIFY_SOURCE of 3 for 2), and the programs carry the marks
# the flags leave (position-independent, relocations read-only and bound at
# start, the stack protector's and the checked functions' imports,
# control-flow landing pads).
# Usage: hardening_test.sh SOURCE_DIR BUILD_DIR CXX CONFIG PROGRAM...
set -uo pipefail

source_dir=$1 build_dir=$2 cxx=$3 config=$4
shift 4

failures=0
fail() {
  printf 'FAIL: %s\n' "$*" >&2
  failures=$((failures + 1))
}

# The flags, and those of them the compiler may lack (then left out).
flags=(-fstack-protector-strong -Wformat -Werror=format-security)
for flag in -fstack-clash-protection -fcf-protection; do
  if "$cxx" "$flag" -x c++ -c -o /dev/null - </dev/null 2>/dev/null; then
    flags+=("$flag")
  fi
done
# glibc checks the string and memory functions only in optimised code.
[ "$config" = Debug ] || flags+=(-D_FORTIFY_SOURCE=2)

# Every compile of a source of ours, tests included, has every flag.
missing=$(
  /usr/bin/python3 - "$build_dir/compile_commands.json" "$source_dir" "${flags[@]}" <<'EOF'
import json, os, re, shlex, sys
commands, source = sys.argv[1], os.path.realpath(sys.argv[2])
flags = sys.argv[3:]
seen = 0
for entry in json.load(open(commands)):
    path = os.path.realpath(os.path.join(entry['directory'], entry['file']))
    if not path.startswith(source + os.sep):
        continue
    seen += 1
    words = entry.get('arguments') or shlex.split(entry['command'])
    # Of each kind of flag, the last given is the one that holds: it must
    # be ours, or one as strong.
    def holds(pattern, strong):
        chosen = [w for w in words if re.fullmatch(pattern, w)]
        return bool(chosen) and re.fullmatch(strong, chosen[-1]) is not None
    kinds = {
        '-fstack-protector-strong': (r'-f(no-)?stack-protector(-[a-z]+)?', r'-fstack-protector-(strong|all)'),
        '-D_FORTIFY_SOURCE=2': (r'-[DU]_FORTIFY_SOURCE(=[0-9]*)?', r'-D_FORTIFY_SOURCE=[2-9]'),
        '-fstack-clash-protection': (r'-f(no-)?stack-clash-protection', r'-fstack-clash-protection'),
        '-fcf-protection': (r'-fcf-protection(=[a-z]+)?', r'-fcf-protection(=full)?'),
    }
    lacking = [f for f in flags if not (holds(*kinds[f]) if f in kinds else f in words)]
    if lacking:
        print(os.path.relpath(path, source) + ': ' + ' '.join(lacking))
if not seen:
    print('no source of ours in ' + commands)
EOF
)
[ -z "$missing" ] || fail "compiled without hardening flags:
$missing"

checked=0
for program in "$@"; do
  name=$(basename "$program")
  header=$(readelf -hW "$program")
  dynamic=$(readelf -dW "$program")
  segments=$(readelf -lW "$program")
  imports=$(readelf --dyn-syms -W "$program")
  if ! grep -q 'Type: *DYN' <<<"$header" || ! grep -q 'FLAGS_1.*PIE' <<<"$dynamic"; then
    fail "$name: not a position-independent executable"
  fi
  grep -q 'GNU_RELRO' <<<"$segments" || fail "$name: no read-only relocations (-z relro)"
  grep -Eq 'BIND_NOW|FLAGS_1.* NOW' <<<"$dynamic" || fail "$name: symbols not bound at start (-z now)"
  grep -q ' __stack_chk_fail' <<<"$imports" || fail "$name: no stack protector"
  if grep -Eq ' __[a-z]+_chk(@|$)' <<<"$imports"; then
    checked=$((checked + 1))
  fi
  if [[ " ${flags[*]} " == *" -fcf-protection "* ]] && [ "$(uname -m)" = x86_64 ]; then
    # (objdump's output taken whole: grep -q stopping early would fail the pipe.)
    main=$(objdump -d --no-show-raw-insn --disassemble=main "$program")
    grep -q endbr64 <<<"$main" || fail "$name: main has no control-flow landing pad (endbr64)"
  fi
done

# The checked functions are looked for in the programs together: a program
# whose code makes no call that the checks can size carries none (clang's
# velnor-table, which links the reading of decimals without their printing).
if [[ " ${flags[*]} " == *" -D_FORTIFY_SOURCE=2 "* ]] && ((checked == 0)); then
  fail "no program imports a checked string or memory function"
fi

if ((failures)); then
  echo "$failures hardening check(s) failed" >&2
  exit 1
fi
echo "hardened: ${flags[*]}, -z relro, -z now, PIE"
