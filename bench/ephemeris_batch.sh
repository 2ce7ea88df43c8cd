#!/usr/bin/env bash
# Times `macularium-cli ephemeris --batch` on 200,000 instants, as a whole process, and beside it
# the same model evaluated with numpy (bench/ephemeris_numpy.py) on the same input.
# Usage: bench/ephemeris_batch.sh [path to macularium-cli]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/../scripts/install-deps.sh"
cli=${1:-build/cli/macularium-cli}
input=$(mktemp)
trap 'rm -f "$input"' EXIT
# Six instants a day on days 1 to 28 of every month from 1950 on.
awk 'BEGIN {
  n = 0
  for (y = 1950; n < 200000; y++)
    for (m = 1; m <= 12 && n < 200000; m++)
      for (d = 1; d <= 28 && n < 200000; d++)
        for (h = 1; h <= 21 && n < 200000; h += 4) {
          printf "%04d-%02d-%02d %02d:%02d\n", y, m, d, h, (7 * n) % 60
          n++
        }
}' > "$input"
timed() {  # label, command...
  local label=$1 start end lines
  shift
  start=$(date +%s.%N)
  lines=$("$@" < "$input" | wc -l)
  end=$(date +%s.%N)
  awk -v l="$label" -v n="$lines" -v s="$start" -v e="$end" \
    'BEGIN { printf "%s: instants: %d, seconds: %.3f\n", l, n, e - s }'
}
timed macularium-cli "$cli" ephemeris --batch
timed numpy /usr/bin/python3 "$here/ephemeris_numpy.py"
