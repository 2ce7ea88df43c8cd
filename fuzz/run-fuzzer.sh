#!/usr/bin/env bash
# Runs one fuzz target on a scratch copy of its committed corpus, so that the run leaves the
# repository as it was. An input that crashes is kept in ARTIFACTS/ and fails the run.
# Usage: run-fuzzer.sh BINARY CORPUS ARTIFACTS [libFuzzer options ...]
set -euo pipefail
binary=$1 corpus=$2 artifacts=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
if [ -d "$corpus" ]; then
  cp -R "$corpus"/. "$work/corpus"
fi
mkdir -p "$artifacts"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}
"$binary" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts/$(basename "$binary")-" "$@" "$work/corpus"
