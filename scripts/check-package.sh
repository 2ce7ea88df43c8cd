#!/usr/bin/env bash
# Builds the Debian package (scripts/build-package.sh, which runs lintian; FOLDER as there) and
# checks that it holds exactly the files of packaging/deb-files.txt and depends on what Qt loads at
# run time.
# Usage: check-package.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(bash scripts/build-package.sh "$@" | tail -n 1)
if ! diff -u packaging/deb-files.txt <(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$'); then
  echo "FAIL: $deb holds other files than packaging/deb-files.txt (- listed, + packed)" >&2
  exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for package in qt6-translations-l10n libqt6svg6 qt6-image-formats-plugins libqt6widgets6; do
  if ! grep -qw "$package" <<<"$depends"; then
    echo "FAIL: $deb does not depend on $package: $depends" >&2
    exit 1
  fi
done
echo "package: $deb, $(wc -l <packaging/deb-files.txt) files as listed, lintian without errors"
