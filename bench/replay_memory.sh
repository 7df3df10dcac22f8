#!/usr/bin/env bash
# Peak memory of aniedit-replay for scripts of 10,000 and 1,000,000 pointer
# moves (past the intro, the left button held, painting a serpentine over
# the grid, a hundredth of a second apart, then END answered with J), and the
# time each replay takes. Each size runs in a folder and a state folder of
# its own, so that no recovery copy of one run is offered to the next; a
# replay that does not end at the script's END fails the benchmark.
#
# Usage: bench/replay_memory.sh BUILD_DIR [MOVES...]
# Target: the replay of 1,000,000 moves within 10 MB of that of 10,000.
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR [MOVES...]}" && pwd)
shift
[ $# -gt 0 ] || set -- 10000 1000000
replay=$build_dir/aniedit-replay
[ -x "$replay" ] || { echo "$replay not built"; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (apt-get install time)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../tests/support/shell_test.sh"

# The script of N moves.
write_script() {
  awk -v n="$1" 'BEGIN {
    print "key SPACE"; print "wait 2.5"; print "key SPACE"; print "wait 1"; print "buttons 1"
    for (i = 0; i < n; ++i) {
      row = int(i / 100) % 100; step = i % 100
      x = 3 * (row % 2 == 0 ? step : 99 - step)
      print "move " x " " 3 * row; print "wait 0.01"
    }
    # END, the question about the unsaved pictures answered; the program
    # ends within the last wait, which is then the one line left.
    print "buttons 0"; print "wait 0.5"; print "click 400 125"; print "wait 1"; print "key J"
    print "wait 1"
  }'
}

first_kb=""
for moves in "$@"; do
  run=$work/run-$moves
  mkdir -p "$run"
  write_script "$moves" >"$run/script.txt"
  status=0
  (cd "$run" && own_folders "$run" &&
    /usr/bin/time -f "%M %e" -o time.txt "$replay" script.txt >out.txt 2>&1) || status=$?
  grep -qx "program ended with 1 script lines left" "$run/out.txt" && [ $status = 0 ] || {
    echo "the replay of $moves moves did not end at its END (status $status): $(tail -n 3 "$run/out.txt")"
    exit 1
  }
  read -r kb seconds <"$run/time.txt"
  size_mb=$(du -m "$run/script.txt" | cut -f1)
  extra=""
  if [ -z "$first_kb" ]; then
    first_kb=$kb
  else
    extra=$(awk -v a="$kb" -v b="$first_kb" -v m="$1" 'BEGIN {
      printf "; %+.1f MB against %d moves (target within 10)", (a - b) / 1024, m }')
  fi
  rm -rf "$run"
  awk -v n="$moves" -v kb="$kb" -v s="$seconds" -v mb="$size_mb" -v e="$extra" 'BEGIN {
    printf "replay of %d moves (script %d MB): peak resident %.1f MB, %.2f s (%.1f us a move)%s\n",
           n, mb, kb / 1024, s, 1e6 * s / n, e }'
done
