#!/usr/bin/env bash
# Builds the Debian package of Macularium: a release build in build-package with Debian's
# hardening flags and no tests, installed under /usr and packed by CPack, then checked by
# lintian (any error fails). Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# The package's programs are stripped (CPACK_STRIP_FILES), so no debug information is made.
export DEB_CXXFLAGS_MAINT_STRIP=-g
# Given on every run: CMake reads CXXFLAGS and LDFLAGS only when it first creates the folder.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DMACULARIUM_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-package -j"$(nproc)"
rm -f build-package/macularium_*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb=$(echo build-package/macularium_*.deb)
lintian --fail-on error "$deb" >&2
echo "$deb"
