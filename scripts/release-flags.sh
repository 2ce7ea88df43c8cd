# Sourced by the scripts that build a release: sets release_flags, the CMake options of the build
# the Debian package is made from. Debian's hardening flags (dpkg-buildflags, from dpkg-dev, which
# scripts/install-deps.sh installs) as a package build gets them, optimized as Debian builds
# (-O2), with line tables for a failing test's stack trace; the package's programs are stripped
# (CPACK_STRIP_FILES), so the tests and the package run the same code.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CXXFLAGS_MAINT_STRIP=-g
release_flags=(
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
  -DCMAKE_INSTALL_PREFIX=/usr
  # Given on every run: CMake reads CXXFLAGS and LDFLAGS only when it first creates the folder.
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
)
