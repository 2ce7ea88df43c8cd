#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the libraries' and programs' sources, as many
# files at once as there are cores, on the compile commands of build/. Any warning fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
mapfile -t sources < <(git ls-files -- '*.cpp' | grep -Ev '^(tests|fuzz|bench)/')
run-clang-tidy-14 -p build -j "$jobs" -quiet "${sources[@]}" >build/clang-tidy.log 2>&1 || {
  grep -E 'warning:|error:' build/clang-tidy.log >&2 || tail -n 40 build/clang-tidy.log >&2
  exit 1
}
echo "clang-tidy: ${#sources[@]} files clean"
