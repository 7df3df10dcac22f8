# tests/support/xvfb.sh: start_xvfb FOLDER SCREEN starts an X server of the
# test's own (source this file). Xvfb picks a free display itself and writes
# its number when it is ready; DISPLAY is exported and xvfb_pid holds the
# server's process id, for the test to end it. When the server does not start
# within 5 s, it returns 1 and FOLDER/xvfb.log holds the server's messages.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$1/display" ] && break
    sleep 0.05
  done
  [ -s "$1/display" ] || return 1
  DISPLAY=":$(head -n 1 "$1/display")"
  export DISPLAY
}
