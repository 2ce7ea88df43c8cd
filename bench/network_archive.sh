#!/usr/bin/env bash
# The network commands on an archive of FILES files of COUNT observations each, every file its own
# observer: `observers` and `series --monthly` against `series --csv` on the same files, run
# alternately RUNS times; wall and processor (user + system) seconds by /usr/bin/time, and the
# median of the pairs' ratios.
# Usage: bench/network_archive.sh [FILES [COUNT]]   (default 100 10000; RUNS=5 by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
bash "$root/scripts/install-deps.sh"
build=${BUILD:-$root/build}
cli=$build/cli/macularium-cli
files=${1:-100}
count=${2:-10000}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

archive=()
for ((i = 1; i <= files; i++)); do
  name=$(printf 'pozorovatel%03d' "$i")
  "$build/bench/make_archive" "$count" "$work/$name.zor" "$name" "$i"
  archive+=("$work/$name.zor")
done

# "wall cpu" of one run, its output thrown away.
timed() {
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" > /dev/null
  awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$work/time"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "| command ($files files × $count observations) | median wall | median processor | wall / series --csv (median of pairs) | processor / series --csv |"
echo "|---|---|---|---|---|"
for command in "series --csv" "series --monthly" "observers --csv"; do
  : > "$work/pairs"
  for ((r = 0; r < runs; r++)); do
    read -r bw bc < <(timed "$cli" series "${archive[@]}" --csv)
    # shellcheck disable=SC2086
    read -r tw tc < <(timed "$cli" ${command% *} "${archive[@]}" ${command#* })
    echo "$tw $tc $bw $bc" >> "$work/pairs"
  done
  wall=$(cut -d' ' -f1 "$work/pairs" | median)
  cpu=$(cut -d' ' -f2 "$work/pairs" | median)
  wallRatio=$(awk '{ print $1 / $3 }' "$work/pairs" | median)
  cpuRatio=$(awk '{ print $2 / $4 }' "$work/pairs" | median)
  printf '| `%s` | %.2f s | %.2f s | %.2f× | %.2f× |\n' "$command" "$wall" "$cpu" "$wallRatio" "$cpuRatio"
done
