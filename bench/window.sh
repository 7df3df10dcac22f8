#!/usr/bin/env bash
# Measures the windowed editor under Xvfb: the time from launch to the mapped
# window, and for an editor idling on its editor screen (past the intro) the
# CPU it uses over 10 seconds, whether it wakes while nothing happens, its
# threads and its resident memory.
#
# Usage: bench/window.sh BUILD_DIR [LAUNCHES]
# Targets: mapped within 60 ms; idle under 0.1 % of a core with no periodic
# wake-ups; under 20 MB resident.
set -u

build_dir=$(cd "${1:?usage: $0 BUILD_DIR [LAUNCHES]}" && pwd)
launches=${2:-5}
idle_s=10
aniedit="$build_dir/aniedit"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing (apt-get install xvfb xdotool)"; exit 1; }
done
[ -x "$aniedit" ] || { echo "$aniedit not built"; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "${XEV_PID:-}" ] && kill "$XEV_PID" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

here=$(cd "$(dirname "$0")/../tests/support" && pwd)
. "$here/xvfb.sh"
start_xvfb "$work" 1280x1024x24 || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
# The editor's recovery copies go to a state folder of its own.
. "$here/shell_test.sh"
own_folders "$work"
mkdir "$work/run"
cd "$work/run" || exit 1

now_ns() { date +%s%N; }

# The root window's substructure events as they happen (xev), so that the
# moment of mapping is seen without polling; without xev, xdotool polls.
if command -v xev >/dev/null 2>&1; then
  coproc XEV { exec xev -root -event substructure; }
  sleep 0.5
fi

# Starts aniedit and waits until its window is mapped; sets launch_ms.
launch() {
  local t0 line
  t0=$(now_ns)
  "$aniedit" . >/dev/null 2>&1 &
  app_pid=$!
  if [ -n "${XEV_PID:-}" ]; then
    while IFS= read -r -t 10 line <&"${XEV[0]}"; do
      case $line in MapNotify*) break ;; esac
    done
  else
    until xdotool search --onlyvisible --name '^aniedit$' >/dev/null 2>&1; do
      kill -0 "$app_pid" 2>/dev/null || break
    done
  fi
  launch_ms=$((($(now_ns) - t0) / 1000000))
  kill -0 "$app_pid" 2>/dev/null || { echo "aniedit ended before its window appeared"; exit 1; }
}

stop() {
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
}

map_ms=()
for _ in $(seq "$launches"); do
  launch
  map_ms+=("$launch_ms")
  sleep 0.5
  stop
done
sorted=$(printf '%s\n' "${map_ms[@]}" | sort -n)
median=$(echo "$sorted" | sed -n "$(((launches + 1) / 2))p")

# One more launch, past the intro (SPACE twice), then left alone.
launch
pid=$app_pid
sleep 1
xdotool key space
sleep 3
xdotool key space
sleep 2
kill -0 "$pid" 2>/dev/null || { echo "aniedit ended during start-up"; exit 1; }

# CPU time from /proc: utime + stime in clock ticks (all threads), and the
# run time of every thread in nanoseconds from schedstat; wake-ups as the
# context switches of all threads.
cpu_ticks() { sed 's/.*) //' "/proc/$pid/stat" | awk '{print $12 + $13}'; }
run_ns() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
switches() {
  cat /proc/"$pid"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} END {print s + 0}'
}
status_kb() { awk -v k="$1:" '$1 == k {print $2}' "/proc/$pid/status"; }

ticks0=$(cpu_ticks)
ns0=$(run_ns)
sw0=$(switches)
sleep "$idle_s"
ticks1=$(cpu_ticks)
ns1=$(run_ns)
sw1=$(switches)
hz=$(getconf CLK_TCK)

echo "aniedit under Xvfb 1280x1024 ($DISPLAY), $(nproc) cores"
echo "launch to mapped window (ms): median $median; runs: ${map_ms[*]} (target < 60)"
echo "  seen by: $([ -n "${XEV_PID:-}" ] && echo "xev (MapNotify)" || echo "polling xdotool")"
awk -v n=$((ns1 - ns0)) -v s="$idle_s" 'BEGIN {
  printf "idle CPU over %d s (editor screen): %.4f %% of one core (%.2f ms; target < 0.1 %%)\n",
         s, n / (s * 1e7), n / 1e6 }'
awk -v t=$((ticks1 - ticks0)) -v hz="$hz" -v s="$idle_s" 'BEGIN {
  printf "  by utime+stime: %d ticks of 1/%d s = %.2f %%\n", t, hz, 100 * t / (hz * s) }'
echo "wake-ups while idle (context switches in ${idle_s} s): $((sw1 - sw0)) (target 0)"
echo "threads: $(status_kb Threads)"
awk -v r="$(status_kb VmRSS)" -v h="$(status_kb VmHWM)" -v s="$(status_kb RssShmem)" 'BEGIN {
  printf "resident memory: %.1f MB (peak %.1f MB, of it shared window buffer %.1f MB; target < 20)\n",
         r / 1024, h / 1024, s / 1024 }'
