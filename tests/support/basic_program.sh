#!/usr/bin/env bash
# tests/support/basic_program.sh: compiles a BASIC program with QB64-PE and
# takes screenshots of it running, for the tests of the exported programs.
#
#   basic_program.sh compile QB64PE_DIR PROG.bas PROG
#   basic_program.sh shoot PROG SHOT_PREFIX SECONDS...
#
# compile: builds PROG from PROG.bas, one compile at a time in that QB64-PE;
# a compile error exits 1 with the compiler's message.
# shoot: runs PROG under an X server of its own (Xvfb picks a free display),
# waits for its window, and writes SHOT_PREFIX-1.png, -2.png, ... of the
# 640 x 480 window at each of SECONDS after the window appeared. Then it ends
# the program and the server by their process ids. A runtime error, a
# program that ends before the last screenshot or a 640 x 480 window that
# does not appear within 10 s exits 1 with the reason.
set -u
. "$(dirname "$0")/xvfb.sh"

die() {
  echo "$*"
  exit 1
}

compile() {
  local qb64=$1 bas exe
  bas=$(realpath "$2")
  exe=$(realpath -m "$3")
  [ -x "$qb64/qb64pe" ] || die "no qb64pe in $qb64"
  rm -f "$exe"
  # qb64pe finds its libraries relative to the current folder and works in
  # a folder of its own there: one compile at a time, whoever runs it.
  if ! (cd "$qb64" && flock 9 && ./qb64pe -x -q "$bas" -o "$exe") 9<"$qb64/qb64pe" >"$exe.log" 2>&1 ||
    [ ! -x "$exe" ]; then
    die "compile error in $(basename "$bas"): $(sed 's/\x1b\[[0-9;]*m//g' "$exe.log" | grep . | head -n 5 | tr '\n' ' ')"
  fi
}

# One run of the program, in a subshell of its own that ends what it started;
# status 3 when the X server stopped taking clients before the program's
# window appeared, 4 when the program ended before it.
shoot_once() {
  local exe=$1 prefix=$2
  shift 2
  work=$(mktemp -d)
  xvfb_pid=""
  app_pid=""
  trap end_run EXIT
  start_xvfb "$work" 800x600x24 || die "Xvfb did not start: $(head -c 300 "$work/xvfb.log")"

  # A runtime error asks "Continue?" on standard input: the answer is no.
  echo n >"$work/answer"
  # setsid: the program's group, for a runtime error starts a message
  # window and a shell of its own.
  (cd "$work" && LIBGL_ALWAYS_SOFTWARE=1 exec setsid "$exe") <"$work/answer" >"$work/out" 2>"$work/err" &
  app_pid=$!
  # The window opens in the size of the text screen and takes the graphics
  # screen's size when the program's first line has run.
  local window="" size=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --maxdepth 1 --name '^Untitled$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
    [ "$size" = 640x480 ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  local started
  started=$(date +%s%N)
  errors() { grep -a . "$work/err" | grep -av '^Warning: Missing charsets' | head -n 4 | tr '\n' ' '; }
  if [ -z "$window" ]; then
    xdotool getdisplaygeometry >/dev/null 2>&1 || return 3
    # A crash before the first window (seen as a segmentation fault in the
    # graphics library's start under a heavy load) is tried again, as a lost
    # server is; a program that fails so every time still fails.
    if ! kill -0 "$app_pid" 2>/dev/null; then
      echo "the program ended without a window: $(errors)"
      exit 4
    fi
    die "no window within 10 s: $(errors)"
  fi
  [ "$size" = 640x480 ] || die "the window is $size, not 640x480: $(errors)"
  # The window opens one pixel beyond the top-left corner of the screen.
  xdotool windowmove "$window" 0 0
  local n=0 at
  for at in "$@"; do
    n=$((n + 1))
    local wait_ms
    wait_ms=$(awk -v at="$at" -v now="$(date +%s%N)" -v t0="$started" \
      'BEGIN { ms = at * 1000 - (now - t0) / 1e6; print (ms > 0 ? ms / 1000 : 0) }')
    sleep "$wait_ms"
    grep -aq 'Runtime error' "$work/err" && die "runtime error: $(errors)"
    kill -0 "$app_pid" 2>/dev/null || die "the program ended before screenshot $n: $(errors)"
    size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
    [ "$size" = 640x480 ] || die "the window is $size, not 640x480"
    import -window "$window" -depth 8 "$prefix-$n.png" 2>"$work/import.log" ||
      die "no screenshot: $(head -c 300 "$work/import.log")"
  done
  grep -aq 'Runtime error' "$work/err" && die "runtime error: $(errors)"
  return 0
}

# Ends the program's group and the server, and removes the run's folder.
end_run() {
  [ -n "$app_pid" ] && kill -- -"$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait
  rm -rf "$work"
}

# An X server that another one's start robbed of its socket (see xvfb.sh),
# or a crash of the program before its window, fails the program's start;
# then it starts again with a new server, twice at most.
shoot() {
  local exe
  exe=$(realpath "$1")
  shift
  local status reason log
  log=$(mktemp)
  for _ in 1 2 3; do
    (shoot_once "$exe" "$@") >"$log"
    status=$?
    reason=$(cat "$log")
    case $status in
      3) reason="the X server took no clients" ;;
      4) ;;
      *)
        rm -f "$log"
        [ -n "$reason" ] && echo "$reason"
        exit $status
        ;;
    esac
    echo "$reason; starting again" >&2
  done
  rm -f "$log"
  die "$reason, three times"
}

case "${1:-}" in
  compile) [ $# = 4 ] || die "usage: $0 compile QB64PE_DIR PROG.bas PROG"; shift; compile "$@" ;;
  shoot) [ $# -ge 4 ] || die "usage: $0 shoot PROG SHOT_PREFIX SECONDS..."; shift; shoot "$@" ;;
  *) die "usage: $0 compile QB64PE_DIR PROG.bas PROG | shoot PROG SHOT_PREFIX SECONDS..." ;;
esac
