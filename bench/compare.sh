#!/usr/bin/env bash
# Runs editor_bench of an older commit and of this tree side by side: both
# optimised builds, made in a scratch folder, then each benchmark run in
# turns, ROUNDS times, so that both see the same machine. Prints the time of
# each benchmark on both sides (the median of the rounds) and their ratio.
#
# Usage: bench/compare.sh COMMIT [FILTER] [ROUNDS]
#   COMMIT  the commit to compare with (e.g. bae6859)
#   FILTER  a --benchmark_filter regex (default: the replayed painting session)
#   ROUNDS  runs of each side (default 5)
set -euo pipefail

commit=${1:?usage: bench/compare.sh COMMIT [FILTER] [ROUNDS]}
filter=${2:-BM_ReplayedPaintingSession}
rounds=${3:-5}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/old"
git -C "$source_dir" archive "$commit" | tar -x -C "$work/old"
jobs=$(nproc)
for side in old new; do
  src=$work/old
  [ $side = new ] && src=$source_dir
  cmake -S "$src" -B "$work/build-$side" -DCMAKE_BUILD_TYPE=Release -DANIEDIT_TESTS=OFF \
    >"$work/configure-$side.log"
  cmake --build "$work/build-$side" -j"$jobs" --target editor_bench >"$work/build-$side.log"
done

for round in $(seq "$rounds"); do
  for side in old new; do
    "$work/build-$side/editor_bench" --benchmark_filter="$filter" --benchmark_format=json \
      >"$work/$side-$round.json" 2>/dev/null
  done
done

# Each benchmark: the median over the rounds of its real time per iteration
# (per event where it counts events) on each side, and this tree's / old.
python3 - "$work" "$commit" <<'EOF'
import glob, json, statistics, sys

def read(side):
    times = {}
    for path in glob.glob(f"{sys.argv[1]}/{side}-*.json"):
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                value, unit = b["real_time"], b["time_unit"]
                if "per_event" in b:
                    value, unit = b["per_event"] * 1e6, "us/event"
                times.setdefault(b["name"], []).append((value, unit))
    return times

old, new = read("old"), read("new")
print(f"{'benchmark':30} {sys.argv[2]:>20} {'this tree':>20} {'ratio':>6}")
for name in old:
    if name not in new:
        continue
    o = statistics.median(v for v, _ in old[name])
    n = statistics.median(v for v, _ in new[name])
    unit = old[name][0][1]
    print(f"{name:30} {o:>11.3f} {unit:>8} {n:>11.3f} {unit:>8} {n / o:>6.2f}")
EOF
