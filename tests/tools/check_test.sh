#!/usr/bin/env bash
# The test command's own steps: a name that is no step stops the run before
# any step starts, HACKING.md names every step, and a step that fails fails
# the run.  The failing step is
# the formatting, run by a copy of tools/check.sh in a scratch repository
# holding one source, formatted and then not.
# Usage: check_test.sh SOURCE_DIR
set -uo pipefail

source_dir=$1
check=$source_dir/tools/check.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  printf 'FAIL: %s\n' "$*" >&2
  failures=$((failures + 1))
}

# run DIR STEP...: check.sh of the repository DIR on the steps; its status,
# and its output in $scratch/out and $scratch/err.
run() {
  local dir=$1
  shift
  bash "$dir/tools/check.sh" "$@" >"$scratch/out" 2>"$scratch/err"
}

# A step misspelt anywhere in the list: status 2 and the name said, with no
# step run, not even those named before it.
for names in "no_such_step" "format no_such_step" "no_such_step format" "--lst"; do
  # shellcheck disable=SC2086
  run "$source_dir" $names
  status=$?
  [ "$status" -eq 2 ] || fail "check.sh $names: status $status, want 2"
  bad=${names/format/}
  bad=${bad// /}
  grep -qF "no step named '$bad'" "$scratch/err" || fail "check.sh $names: $(cat "$scratch/err")"
  ! grep -q '^== ' "$scratch/out" || fail "check.sh $names ran a step: $(cat "$scratch/out")"
done

# --list: one line for each step, led by its name, and nothing run.
run "$source_dir" --list || fail "check.sh --list: status $?"
[ "$(awk '{ print $1 }' "$scratch/out" | head -n 3 | tr '\n' ' ')" = "packages bare gcc " ] ||
  fail "check.sh --list: $(cat "$scratch/out")"
# HACKING.md's account of the test command names every step, in backquotes.
told=$(awk '/^## The test command/ { on = 1; next } /^## / { on = 0 } on' "$source_dir/HACKING.md")
while read -r name _; do
  grep -qF "\`$name\`" <<<"$told" || fail "HACKING.md's The test command does not name the step $name"
done <"$scratch/out"

if ! command -v clang-format >/dev/null || ! command -v git >/dev/null; then
  echo "no clang-format or git: the failing step is not tried" >&2
  exit $((failures ? 1 : 77))
fi

# The formatting step in a repository of its own: it passes on a formatted
# source, and the run fails, saying nothing passed, once it is not.
repo=$scratch/repo
mkdir -p "$repo/tools"
cp "$check" "$repo/tools/check.sh"
cp "$source_dir/.clang-format" "$repo/.clang-format"
printf 'int main() { return 0; }\n' >"$repo/one.cpp"
git -C "$repo" init -q
git -C "$repo" add .
run "$repo" format || fail "check.sh format on a formatted source: status $?: $(cat "$scratch/err")"
grep -q '^== passed: format$' "$scratch/out" || fail "check.sh format: $(cat "$scratch/out")"
printf 'int main() {return 0;}\n' >"$repo/one.cpp"
run "$repo" format
status=$?
[ "$status" -ne 0 ] || fail "check.sh format passed a source clang-format would change"
! grep -q 'passed' "$scratch/out" || fail "check.sh format said it passed: $(cat "$scratch/out")"

# The shell step in the same repository: a clean script passes; one with a
# finding of shellcheck, or one that shfmt would indent otherwise, fails it.
if command -v shellcheck >/dev/null && command -v shfmt >/dev/null; then
  # shellcheck disable=SC2016 # the script's own $1, not this one's
  printf '#!/usr/bin/env bash\nif [ -n "$1" ]; then\n  echo "$1"\nfi\n' >"$repo/one.sh"
  git -C "$repo" add one.sh
  run "$repo" shell || fail "check.sh shell on a clean script: status $?: $(cat "$scratch/out" "$scratch/err")"
  # shellcheck disable=SC2016
  for script in 'echo $1' 'if [ -n "$1" ]; then\n    echo "$1"\nfi'; do
    printf '#!/usr/bin/env bash\n%b\n' "$script" >"$repo/one.sh"
    run "$repo" shell
    status=$?
    [ "$status" -ne 0 ] || fail "check.sh shell passed: $script"
    ! grep -q 'passed' "$scratch/out" || fail "check.sh shell said it passed: $script"
  done
else
  echo "no shellcheck or shfmt: the shell step is not tried" >&2
fi

if ((failures)); then
  echo "$failures check.sh case(s) failed" >&2
  exit 1
fi
echo "check.sh: all cases pass"
