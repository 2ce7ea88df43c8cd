#!/usr/bin/env bash
# Installs what is missing, builds the desktop program (and nothing else) and starts it; data
# files named as arguments open at once, relative to the folder the script was started from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target macularium
exec "$root/build/ui/shell/macularium" "$@"
