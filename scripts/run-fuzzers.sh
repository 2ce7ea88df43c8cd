#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs every one of them for SECONDS (default
# 15) from its committed seed corpus, as many at once as there are cores. A crash, a hang or a broken
# property fails the run; the input that caused it is kept in build-fuzz/fuzz/artifacts/.
# Usage: run-fuzzers.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-15}
jobs=$(nproc)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DMACULARIUM_FUZZ=ON -DMACULARIUM_FUZZ_SECONDS="$seconds" \
  >/dev/null
cmake --build build-fuzz -j"$jobs"

if ! ctest --test-dir build-fuzz --output-on-failure -j"$jobs"; then
  echo "A fuzz target failed. Reproduce with: build-fuzz/fuzz/TARGET build-fuzz/fuzz/artifacts/FILE;" \
    "after the fix, add the input to tests/data/regressions/." >&2
  exit 1
fi
