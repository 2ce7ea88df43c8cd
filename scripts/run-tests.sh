#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test: the unit
# tests (the installed tree among them), the format check, the unit tests again under the
# sanitizers, each fuzz target for a short time, and the Debian package with its file list.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMACULARIUM_WERROR=ON
cmake --build build -j"$jobs"

export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

ctest --test-dir build --output-on-failure -j"$jobs"
bash scripts/check-format.sh
bash scripts/run-clang-tidy.sh
bash scripts/run-sanitized-tests.sh
bash scripts/run-fuzzers.sh
bash scripts/check-package.sh
