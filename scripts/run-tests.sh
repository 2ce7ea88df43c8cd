#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test: the unit
# tests (the installed tree among them), the format check, the unit tests again under the
# sanitizers, each fuzz target for a short time, and the Debian package with its file list.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each step says how long it took, so that the time of the whole can be read off a run.
step() {
  local name=$1 started=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - started)) s" >&2
}

step "install" bash scripts/install-deps.sh

jobs=$(nproc)
# Optimized as the program ships; line tables only, enough for a failing test's stack trace.
step "configure" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DMACULARIUM_WERROR=ON
step "build" cmake --build build -j"$jobs"

export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

step "tests" ctest --test-dir build --output-on-failure -j"$jobs"
step "format" bash scripts/check-format.sh
step "clang-tidy" bash scripts/run-clang-tidy.sh
step "sanitizers" bash scripts/run-sanitized-tests.sh
step "fuzzing" bash scripts/run-fuzzers.sh
step "package" bash scripts/check-package.sh
echo "== all: $SECONDS s" >&2
