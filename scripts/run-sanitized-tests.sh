#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan
# and runs it. Every sanitizer stops its program at the first report, so a report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
# Warnings are the normal build's part (g++ with -Werror), so this build shows none.
# Not optimized, so that no access is optimized away before the sanitizers see it, and with line
# tables only, enough for the reports' stack traces: it builds in less than half the time of -O2 -g.
# By clang, which builds this unoptimized and instrumented code in some 30 % less time than g++,
# the compiler of the normal build; clang 14 does not say __SANITIZE_ADDRESS__ as g++ does, so the
# tests that leave out what AddressSanitizer cannot run are told here.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG" \
  -DMACULARIUM_BUILD_BENCHMARKS=OFF -DMACULARIUM_WERROR=OFF \
  -DCMAKE_CXX_FLAGS="$sanitize -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS -D__SANITIZE_ADDRESS__=1 -w" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" >/dev/null

# Set before the build too: test discovery runs the test programs.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
