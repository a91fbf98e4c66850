#!/usr/bin/env bash
# NEWS.md, the one home of the release notes, as cmake/news.cmake reads it:
# the Debian changelog made from it is what dpkg-parsechangelog reads back,
# each version with its notes and its day (the weekday and the seconds since
# 1970 checked against date(1)); the release's month and time stamp are the
# newest version's; and a NEWS.md it cannot make a changelog of, or whose
# newest version is not CMakeLists.txt's, stops the configure with a
# message.  Between releases the newest is VERSION~dev, unreleased, dated
# the day after the release before it.
# Usage: news_test.sh SOURCE_DIR VERSION
set -uo pipefail

source_dir=$1 project_version=$2
command -v dpkg-parsechangelog >/dev/null || {
  echo "dpkg-parsechangelog (dpkg-dev) not found: NEWS.md is not tried" >&2
  exit 77
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  printf 'FAIL: %s\n' "$*" >&2
  failures=$((failures + 1))
}

# read_news DIR VERSION: cmake/news.cmake on DIR/NEWS.md; the changelog in
# DIR/changelog, its output in DIR/out.
read_news() {
  cmake -D PROJECT_SOURCE_DIR="$1" -D VELNOR_VERSION="$2" -D VELNOR_CHANGELOG_FILE="$1/changelog" \
    -P "$source_dir/cmake/news.cmake" >"$1/out" 2>&1
}

# value DIR NAME: a value news.cmake printed.
value() { sed -n "s/^-- $2=//p" "$1/out"; }

# entries DIR FIELD: that field of every changelog entry, one a line.
entries() { dpkg-parsechangelog -l "$1/changelog" --all --format rfc822 | sed -n "s/^$2: //p"; }

# expect DIR VERSION "VERSION DATE"...: the changelog holds these entries, in
# this order, dated as date(1) dates them; the release is the first.
expect() {
  local dir=$1 version=$2 entry v d
  shift 2
  if ! read_news "$dir" "$version"; then
    fail "$dir: news.cmake failed: $(cat "$dir/out")"
    return
  fi
  local versions="" dates="" stamps=""
  for entry in "$@"; do
    read -r v d <<<"$entry"
    versions+="$v"$'\n'
    dates+="$(LC_ALL=C date -u -R -d "$d")"$'\n'
    stamps+="$(date -u -d "$d" +%s)"$'\n'
  done
  [ "$(entries "$dir" Version)"$'\n' = "$versions" ] || fail "$dir: versions $(entries "$dir" Version | paste -sd ' ')"
  [ "$(entries "$dir" Date)"$'\n' = "$dates" ] || fail "$dir: dates $(entries "$dir" Date | paste -sd ' ')"
  [ "$(entries "$dir" Timestamp)"$'\n' = "$stamps" ] || fail "$dir: time stamps $(entries "$dir" Timestamp)"
  read -r v d <<<"$1"
  [ "$(value "$dir" VELNOR_RELEASE_DATE)" = "$d" ] || fail "$dir: release date $(value "$dir" VELNOR_RELEASE_DATE)"
  [ "$(value "$dir" VELNOR_RELEASE_EPOCH)" = "$(date -u -d "$d" +%s)" ] ||
    fail "$dir: release epoch $(value "$dir" VELNOR_RELEASE_EPOCH)"
  [ "$(value "$dir" VELNOR_RELEASE_MONTH)" = "$(LC_ALL=C date -u -d "$d" '+%B %Y')" ] ||
    fail "$dir: release month $(value "$dir" VELNOR_RELEASE_MONTH)"
}

# The real notes: the newest version is CMakeLists.txt's, and every heading
# gives an entry (an unreleased one dated the day after the release below).
headings=$(grep -E '^## [0-9]' "$source_dir/NEWS.md" | sed -E 's/^## ([^ ]+) \((.*)\)$/\1 \2/')
mkdir "$scratch/real" && cp "$source_dir/NEWS.md" "$scratch/real/"
mapfile -t real <<<"$headings"
if [[ ${real[0]} == *" unreleased" ]]; then
  real[0]="${real[0]%% *} $(date -u -d "${real[1]#* } + 1 day" +%F)"
fi
expect "$scratch/real" "$project_version" "${real[@]}"
[ "${real[0]%% *}" = "$project_version" ] || fail "NEWS.md's newest version is ${real[0]%% *}, not $project_version"

# Days on each side of a leap day and of the year's turn (the months before
# March count from the year before), and notes with a semicolon and a
# continued item, which the changelog keeps as they are.
mkdir "$scratch/days"
cat >"$scratch/days/NEWS.md" <<'EOF'
# News

Text before the first version is not a version's.

## 3.0 (2024-03-01)

- One; two, and a semicolon kept.
  An item continued.

## 2.1 (2024-02-29)

- Leap day.

## 2.0 (2000-02-28)

- Before a leap day of a year divisible by 400.

## 1.0.1 (1999-12-31)

- The year's last day.

## 1.0 (1970-01-01)

- The first.
EOF
expect "$scratch/days" 3.0 "3.0 2024-03-01" "2.1 2024-02-29" "2.0 2000-02-28" "1.0.1 1999-12-31" "1.0 1970-01-01"
for line in '  * One; two, and a semicolon kept.' '    An item continued.'; do
  grep -qxF -- "$line" "$scratch/days/changelog" || fail "the changelog lacks the line \"$line\""
done

# Between releases: the version to come, with notes or none yet, dated the
# day after the release it follows, across a year's end and a leap day.
for case in "2.0~dev 2024-12-31 2025-01-01" "1.1~dev 2024-02-28 2024-02-29" "1.0.1~dev 2023-02-28 2023-03-01"; do
  read -r version released day <<<"$case"
  for notes in "" "- Gathering.\n\n"; do
    dir=$scratch/dev-$version-none
    [ -z "$notes" ] || dir=$scratch/dev-$version-some
    mkdir "$dir"
    printf '# News\n\n## %s (unreleased)\n\n%b## 0.9 (%s)\n\n- Released.\n' "$version" "$notes" "$released" >"$dir/NEWS.md"
    expect "$dir" "$version" "$version $day" "0.9 $released"
  done
  grep -qxF '  * A development version, not released.' "$scratch/dev-$version-none/changelog" ||
    fail "$version without notes: no item in its changelog entry: $(cat "$scratch/dev-$version-none/changelog")"
  grep -qxF '  * Gathering.' "$scratch/dev-$version-some/changelog" || fail "$version: its notes not in its changelog entry"
done

# What stops the configure, and the message that says why.
long=$(printf -- '- %075d' 0)
cases=(
  "2.0|## 1.0 (2026-12-24)\n\n- A note.|the newest version is 1.0, but CMakeLists.txt says 2.0"
  "1.1~dev|## 1.1 (2026-12-24)\n\n- A note.|the newest version is 1.1, but CMakeLists.txt says 1.1~dev"
  "1.1|## 1.1~dev (unreleased)\n\n## 1.0 (2026-12-24)\n\n- A note.|the newest version is 1.1~dev, but CMakeLists.txt says 1.1"
  "1.1~dev|## 1.1~dev (2026-12-25)\n\n## 1.0 (2026-12-24)\n\n- A note.|nor, between releases"
  "1.1|## 1.1 (unreleased)\n\n## 1.0 (2026-12-24)\n\n- A note.|nor, between releases"
  "1.2~dev|## 1.2~dev (unreleased)\n\n## 1.1~dev (unreleased)\n\n## 1.0 (2026-12-24)\n\n- A note.|only the newest is unreleased"
  "1.0~dev|## 1.0~dev (unreleased)\n\n## 1.0 (2026-12-24)\n\n- A note.|1.0 comes after 1.0"
  "1.0|## 1.0 (2026-12-24)\n\n- A note.\n\n## 1.1 (2026-12-01)\n\n- Older.|1.1 comes after 1.0"
  "1.0|## 1.0, 2026-12-24\n\n- A note.|is not \"## VERSION (YYYY-MM-DD)\""
  "1.0|## 1.0 (24 December 2026)\n\n- A note.|is not \"## VERSION (YYYY-MM-DD)\""
  "1.0|## 1.0 (2026-12-24)\n\nA paragraph.|is not an item"
  "1.0|## 1.0 (2026-12-24)\n\n$long|is not an item"
  "1.0|## 1.0 (2026-12-24)\n\n## 0.9 (2026-12-01)\n\n- A note.|no notes under 1.0"
  "1.0|No version at all.|no version heading"
)
for i in "${!cases[@]}"; do
  IFS='|' read -r version news message <<<"${cases[i]}"
  mkdir "$scratch/bad$i"
  printf '# News\n\n%b\n' "$news" >"$scratch/bad$i/NEWS.md"
  if read_news "$scratch/bad$i" "$version"; then
    fail "news.cmake took: $news"
  elif ! grep -qF -- "$message" <<<"$(tr -s ' \n' ' ' <"$scratch/bad$i/out")"; then
    fail "news.cmake on \"$news\" did not say \"$message\": $(cat "$scratch/bad$i/out")"
  fi
done

if ((failures)); then
  echo "$failures NEWS.md case(s) failed" >&2
  exit 1
fi
echo "NEWS.md: the changelog, the release's day, and ${#cases[@]} refusals"
