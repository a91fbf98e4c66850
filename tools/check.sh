#!/usr/bin/env bash
# Builds velnor and runs every check: the test suite, warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

step() { printf '\n== %s\n' "$*"; }

step "release build (g++ -O2) and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELNOR_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 300
