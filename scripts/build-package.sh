#!/usr/bin/env bash
# Builds the Debian package of Macularium: packs a release build with Debian's hardening flags
# (scripts/release-flags.sh) installed under /usr with CPack, then checks it with lintian (any
# error fails). Prints the package's path last.
# Usage: build-package.sh [FOLDER]   FOLDER: a build of that configuration already made (the test
# command packs its own); without it the release is configured and built in build-package, without
# tests.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
folder=${1:-}
if [ -z "$folder" ]; then
  folder=build-package
  # shellcheck source=scripts/release-flags.sh
  source scripts/release-flags.sh
  cmake -S . -B "$folder" -G Ninja "${release_flags[@]}" \
    -DBUILD_TESTING=OFF -DMACULARIUM_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$folder" -j"$(nproc)"
fi
rm -f "$folder"/macularium_*.deb
(cd "$folder" && cpack -G DEB >/dev/null)
deb=$(echo "$folder"/macularium_*.deb)
lintian --fail-on error "$deb" >&2
echo "$deb"
