#!/usr/bin/env bash
# Makes the pictures of the README in docs/images: the real program's windows on a virtual X
# display (1280x800, 24 bits) with tests/data/sample.zor and the sample observers list, and the
# command-line tool's drawing of the same file.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target take_screenshots macularium-cli

# A home of its own: no settings or observers list of the user's leak into the pictures.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime \
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  build/docs/screenshots/take_screenshots tests/data/sample.zor resources/obsrvs.dat docs/images
build/cli/macularium-cli render tests/data/sample.zor --index 1 -o docs/images/render.png
ls -l docs/images
