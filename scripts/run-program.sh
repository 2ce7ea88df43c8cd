#!/usr/bin/env bash
# Installs what is missing, builds Macularium and starts the desktop program; data files named as
# arguments open at once.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
exec build/ui/shell/macularium "$@"
