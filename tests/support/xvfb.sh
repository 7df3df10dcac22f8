# tests/support/xvfb.sh: start_xvfb FOLDER SCREEN starts an X server of the
# test's own (source this file). Xvfb picks a free display itself and writes
# its number when it is ready; DISPLAY is exported and xvfb_pid holds the
# server's process id, for the test to end it. When the server does not start
# within 5 s, it returns 1 and FOLDER/xvfb.log holds the server's messages.
#
# Servers that pick their display at the same moment can take each other's
# socket, and a running one then refuses new clients; so the servers start
# one at a time, holding a lock on the folder of the X sockets meanwhile
# (on this file while that folder does not exist yet).
start_xvfb() {
  local lock started=1 sockets=/tmp/.X11-unix
  [ -d $sockets ] || sockets=${BASH_SOURCE[0]}
  exec {lock}<"$sockets"
  flock "$lock"
  Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" {lock}<&- &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$1/display" ] && started=0 && break
    sleep 0.05
  done
  exec {lock}<&-
  [ $started = 0 ] || return 1
  DISPLAY=":$(head -n 1 "$1/display")"
  export DISPLAY
}

# await_state LIMIT FAIL WHAT CHECK...: takes screenshots with the test's
# shoot until CHECK holds on one, for at most LIMIT seconds; otherwise, or
# when the editor (app_pid) ends meanwhile, the test's FAIL function is
# called with what was not seen.
await_state() {
  local limit=$1 fail=$2 what=$3
  shift 3
  for _ in $(seq $((limit * 10))); do
    kill -0 "$app_pid" 2>/dev/null || "$fail" "aniedit ended while waiting: $what"
    shoot
    "$@" && return 0
    sleep 0.1
  done
  "$fail" "$what (not seen within $limit s)"
}
