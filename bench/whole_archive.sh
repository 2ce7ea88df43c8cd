#!/usr/bin/env bash
# Whole commands on generated archives, each beside its floor in the same run: convert against a
# minimal C reader-writer (bench/convert_floor.c), dump and export against cat, render from the
# archive against render from a one-observation file; wall time and peak memory by /usr/bin/time,
# the median of RUNS runs.
# Usage: bench/whole_archive.sh [COUNT ...]   (default 10000 100000; RUNS=5 by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
bash "$root/scripts/install-deps.sh"
build=${BUILD:-$root/build}
cli=$build/cli/macularium-cli
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/convert_floor" "$here/convert_floor.c" -lm

# Median wall seconds and median peak KiB of a command run $runs times, its output thrown away.
measure() {
  local i start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/time" "$@" > /dev/null 2>&1 || true
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000 )) $(cat "$work/time")"
  done > "$work/runs"
  local t m
  t=$(cut -d' ' -f1 "$work/runs" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] / 1e6 }')
  m=$(cut -d' ' -f2 "$work/runs" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  echo "$t $m"
}

row() {  # name, floor name, command..., --, floor command...
  local name=$1 floorName=$2
  shift 2
  local command=() floor=()
  while [ "$1" != -- ]; do command+=("$1"); shift; done
  shift
  floor=("$@")
  read -r t m < <(measure "${command[@]}")
  read -r ft fm < <(measure "${floor[@]}")
  awk -v n="$name" -v f="$floorName" -v t="$t" -v m="$m" -v ft="$ft" -v fm="$fm" -v size="$size" 'BEGIN {
    printf "| %s | %.3f s | %s %.3f s | %.1f× | %.0f MiB | %.2f× the file |\n", n, t, f, ft, (ft > 0 ? t / ft : 0), m / 1024, m * 1024 / size }'
}

"$build/bench/make_archive" 1 "$work/one.zor"
echo "| command | median wall | floor | ratio | peak memory | peak / file size |"
echo "|---|---|---|---|---|---|"
for count in "${@:-10000 100000}"; do
  for n in $count; do
    file=$work/a$n.zor
    "$build/bench/make_archive" "$n" "$file"
    size=$(stat -c %s "$file")
    echo "| **$n observations, $((size / 1000)) kB** | | | | | |"
    row "convert" "C floor" "$cli" convert "$file" "$work/out.zor" -- "$work/convert_floor" "$file" "$work/floor.zor"
    # The floor of a printing command: cat of the bytes it prints.
    for command in dump "export --csv" report; do
      # shellcheck disable=SC2086
      "$cli" $command "$file" > "$work/printed" 2> /dev/null || true
      # shellcheck disable=SC2086
      row "$command" "cat of its output" "$cli" ${command/ */} "$file" ${command#"${command%% *}"} -- cat "$work/printed"
    done
    row "render (last)" "render of 1" "$cli" render "$file" -o "$work/x.png" -- "$cli" render "$work/one.zor" -o "$work/y.png"
  done
done
