#!/usr/bin/env bash
# Time of a long monkey soak: EVENTS random input events (1,000,000 unless
# given, in sessions of 10,000, seeds 1, 2, ...) of the whole editor under
# its invariant checks (one thread), with the peak memory. Meant for the
# build with the sanitizers (scripts/test.sh makes build/test-sanitize).
#
# Usage: bench/monkey_soak.sh BUILD_DIR [EVENTS]
# Target: 1,000,000 events under the sanitizers within 5 minutes.
set -euo pipefail

build_dir=$(cd "${1:?usage: $0 BUILD_DIR [EVENTS]}" && pwd)
events=${2:-1000000}
monkey=$build_dir/aniedit-monkey
[ -x "$monkey" ] || { echo "$monkey not built"; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (apt-get install time)"; exit 1; }
sanitized=no
grep -q __asan_init "$monkey" 2>/dev/null && sanitized=yes

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Whatever the monkey's editors keep outside its folder stays in the work folder.
. "$(dirname "$0")/../tests/support/shell_test.sh"
own_folders "$work"
cd "$work"
# The monkey runs in one thread, on one core.
/usr/bin/time -f "%e %U %M" -o "$work/time" "$monkey" --events "$events" --dir "$work/soak" >"$work/log" || {
  tail -n 5 "$work/log"
  exit 1
}
read -r seconds user kb <"$work/time"
tail -n 1 "$work/log"
awk -v n="$events" -v s="$seconds" -v u="$user" -v kb="$kb" -v san="$sanitized" 'BEGIN {
  printf "%d monkey events (sanitizers: %s): %.1f s (%.1f s user, %.0f us an event), peak resident %.0f MB (target 300 s)\n",
         n, san, s, u, 1e6 * s / n, kb / 1024 }'
