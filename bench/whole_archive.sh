#!/usr/bin/env bash
# Whole commands on generated archives, each paired with its floor in the same run: A, floor, A,
# floor, ..., the figure being the median of the ratios of the pairs, so that a machine whose speed
# drifts still compares like with like. Floors: convert against a minimal C reader-writer
# (bench/convert_floor.c); a printing command against cat of the bytes it prints, both into the
# same pipe to a cat that throws them away; render and protocol of one observation against the
# same command on a one-record file, and of the last one against that plus a C walk of the file's
# record headers (bench/walk_floor.c). Every row says on which processors it ran (CORES, given to
# taskset -c; all the process may use when unset) and the cache state (warm: every file is read
# once before the runs). Wall time by date; processor time (user + system) and peak memory by
# /usr/bin/time of the command itself, without the cat it prints into.
# Usage: bench/whole_archive.sh [COUNT ...]   (default 10000 100000; RUNS=5, CORES unset; ONLY, a
# regular expression, keeps the rows whose command it matches: ONLY='render|protocol'; AGAINST, the
# macularium-cli of another build, makes the same command run by it every row's floor)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
bash "$root/scripts/install-deps.sh" > /dev/null
build=${BUILD:-$root/build}
cli=$build/cli/macularium-cli
runs=${RUNS:-5}
cores=${CORES:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/convert_floor" "$here/convert_floor.c" -lm
cc -O2 -o "$work/walk_floor" "$here/walk_floor.c"
pin=()
if [ -n "$cores" ]; then
  pin=(taskset -c "$cores")
fi
coreSet=${cores:-all $(nproc)}

# Wall microseconds of one run of a shell line; the peak KiB of its command goes to $work/peak.
timed() {
  local start end
  start=$(date +%s%N)
  "${pin[@]}" bash -c "$1" > /dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# name, floor's name, command line, floor's line (each a shell line; PEAK is replaced by a
# /usr/bin/time that writes the command's peak memory).
row() {
  local name=$1 floorName=$2 command=$3 floor=$4 i a b
  [[ $name =~ ${ONLY:-.} ]] || return 0
  if [ -n "${AGAINST:-}" ]; then  # the same command by another build is the floor
    floorName="the same by $AGAINST"
    floor=${command//PEAK/}
    floor=${floor//$cli/$AGAINST}
  fi
  local peak="/usr/bin/time -f '%M %U %S' -o $work/peak"
  timed "${command//PEAK/}" > /dev/null  # warm-up: the files in the page cache
  : > "$work/pairs"
  for ((i = 0; i < runs; i++)); do
    a=$(timed "${command//PEAK/$peak}")
    cp "$work/peak" "$work/peak.$i"
    b=$(timed "$floor")
    echo "$a $b" >> "$work/pairs"
  done
  local t ft ratio m cpu
  t=$(cut -d' ' -f1 "$work/pairs" | median)
  ft=$(cut -d' ' -f2 "$work/pairs" | median)
  ratio=$(awk '{ print $1 / $2 }' "$work/pairs" | median)
  m=$(cat "$work"/peak.* | cut -d' ' -f1 | median)
  cpu=$(cat "$work"/peak.* | awk '{ print $2 + $3 }' | median)
  rm -f "$work"/peak.*
  awk -v n="$name" -v f="$floorName" -v t="$t" -v ft="$ft" -v r="$ratio" -v m="$m" \
    -v cpu="$cpu" -v size="$size" -v cores="$coreSet" 'BEGIN {
    goal = m * 1024 <= 1.5 * size + 16 * 1048576 ? "yes" : "no"
    printf "| %s | %s, warm | %.3f s | %s: %.3f s | %.2f× | %.2f s | %.1f MiB (%.2f× the file) | %s |\n",
      n, cores, t / 1e6, f, ft / 1e6, r, cpu, m / 1024, m * 1024 / size, goal }'
}

"$build/bench/make_archive" 1 "$work/one.zor"
echo "| command | processors, cache | median wall | floor: median wall | median ratio of the pairs | processor time | peak memory | ≤ 1.5× the file + 16 MiB |"
echo "|---|---|---|---|---|---|---|---|"
counts=("$@")
if [ ${#counts[@]} -eq 0 ]; then
  counts=(10000 100000)
fi
for n in "${counts[@]}"; do
  file=$work/a$n.zor
  "$build/bench/make_archive" "$n" "$file"
  size=$(stat -c %s "$file")
  echo "| **$n observations, $((size / 1000)) kB** | | | | | | | |"
  row "convert" "C floor" "PEAK $cli convert $file $work/out.zor" \
    "$work/convert_floor $file $work/floor.zor"
  # The floor of a printing command: cat of the bytes it prints, into the same pipe.
  for command in "dump" "export --csv" "export --csv --per-observation" "report"; do
    read -r -a words <<< "$command"
    "$cli" "${words[0]}" "$file" "${words[@]:1}" > "$work/printed" 2> /dev/null || true
    row "$command" "cat of its output" "PEAK $cli ${words[0]} $file ${words[*]:1} | cat > /dev/null" \
      "cat $work/printed | cat > /dev/null"
  done
  row "render --index 1" "render of a one-record file" "PEAK $cli render $file --index 1 -o $work/x.png" \
    "$cli render $work/one.zor -o $work/y.png"
  row "render (the last)" "render of a one-record file + C walk" "PEAK $cli render $file -o $work/x.png" \
    "$cli render $work/one.zor -o $work/y.png && $work/walk_floor $file"
  row "protocol --index 1" "protocol of a one-record file" \
    "PEAK $cli protocol $file --index 1 -o $work/x.pdf" "$cli protocol $work/one.zor -o $work/y.pdf"
  row "protocol (the last)" "protocol of a one-record file + C walk" \
    "PEAK $cli protocol $file -o $work/x.pdf" \
    "$cli protocol $work/one.zor -o $work/y.pdf && $work/walk_floor $file"
done
