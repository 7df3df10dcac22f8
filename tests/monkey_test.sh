#!/usr/bin/env bash
# The monkey soak of the whole editor under its invariant checks: every
# regression script of tests/regressions replayed with aniedit-replay
# --check in a freshly prepared scratch directory; a short soak of twenty
# seeds, 100,000 input events in all, with one in twenty file operations
# failing; and one session with failing file operations replayed from its
# script, which the checks must see exactly as they saw the session.
# Usage: monkey_test.sh BUILD_DIR. MONKEY_EVENTS sets the events of the soak.
set -euo pipefail

build_dir=$(cd "${1:?usage: monkey_test.sh BUILD_DIR}" && pwd)
source_dir=${ANIEDIT_SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}
events=${MONKEY_EVENTS:-100000}
monkey=$build_dir/aniedit-monkey
replay=$build_dir/aniedit-replay
# A failing session leaves its script here.
out=$build_dir/monkey
mkdir -p "$out"
# The scratch files in memory where the machine offers it: syncing them to
# a disk is not what the soak tests.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  work=$(mktemp -d -p /dev/shm)
else
  work=$(mktemp -d)
fi
trap 'rm -rf "$work"' EXIT
. "$source_dir/tests/support/shell_test.sh"
own_folders "$work"
# The scratch directories the monkey makes for itself too.
export TMPDIR=$work
status=0

for script in "$source_dir"/tests/regressions/*.txt; do
  name=$(basename "$script" .txt)
  "$monkey" --prepare "$work/$name"
  if ! (cd "$work/$name" && "$replay" --check "$script"); then
    echo "monkey_test: the regression script $name fails" >&2
    status=1
  fi
done

cd "$out"
"$monkey" --seed 1 --events "$events" --session 5000 --faults 5 --dir "$work/soak" || status=1

"$monkey" --seed 99 --events 2000 --faults 10 --stats --save-script "$work/session.txt" \
  >"$work/session.log" || status=1
"$monkey" --replay "$work/session.txt" >"$work/replay.log" || status=1
if ! diff <(grep -v -e '^seed' -e 'gestures on' -e 'no failure' "$work/session.log") \
  <(grep -v '^replayed' "$work/replay.log"); then
  echo "monkey_test: the replayed script runs otherwise than its session" >&2
  status=1
fi
exit $status
