#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test: the unit
# tests (the installed tree among them), the format check, the unit tests again under the
# sanitizers, each fuzz target for a short time, and the Debian package with its file list.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each step says how long it took and how much processor time (user + sys, all cores) its
# processes used, so that the time of the whole on fewer cores can be estimated from a run.
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
# Sets processor to the processor seconds of this shell's children so far (times is a builtin and
# runs here, not in a subshell that has no children).
processor_seconds() {
  times >"$times_file"
  processor=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/)
                             printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$times_file")
}
step() {
  local name=$1 started=$SECONDS before
  shift
  processor_seconds
  before=$processor
  "$@"
  processor_seconds
  echo "== $name: $((SECONDS - started)) s, processor $((processor - before)) s" >&2
}

step "install" bash scripts/install-deps.sh

jobs=$(nproc)
# The tests run the build that the Debian package is made from at the end: the program as it ships.
# shellcheck source=scripts/release-flags.sh
source scripts/release-flags.sh
step "configure" cmake -S . -B build -G Ninja "${release_flags[@]}" -DMACULARIUM_WERROR=ON
step "build" cmake --build build -j"$jobs"

export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR" "$times_file"' EXIT

step "tests" ctest --test-dir build --output-on-failure -j"$jobs"
step "format" bash scripts/check-format.sh
step "clang-tidy" bash scripts/run-clang-tidy.sh
step "sanitizers" bash scripts/run-sanitized-tests.sh
step "fuzzing" bash scripts/run-fuzzers.sh
step "package" bash scripts/check-package.sh build
processor_seconds
echo "== all: $SECONDS s, processor $processor s" >&2
