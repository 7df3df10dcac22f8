#!/usr/bin/env bash
# End-to-end test of the windowed editor under a real X server (Xvfb):
# paints one grid box in red through the palette and checks the box, its
# thumbnail pixel and its preview pixel on a screenshot, shows the help with
# F1, turns the wheel in the file chooser, takes the box back with Ctrl+Z
# and brings it again with Ctrl+Y; END asks about the unsaved picture and N
# stays; SIGTERM ends with status 143 and leaves a recovery copy, which the
# next start offers back (J shows the box again); END and J end with status
# 0 and remove the copy. Each run writes at most one line of output (that
# there is no sound).
#
# Usage: tests/x11_e2e_test.sh BUILD_DIR
# Without Xvfb, xdotool or ImageMagick's import the test is skipped (status
# 77), except under CI (CI set), where they must be installed.
set -u

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
aniedit="$build_dir/aniedit"
here=$(cd "$(dirname "$0")" && pwd)
# In a sanitizer build, leaks of the libraries beneath SDL are not ours.
export LSAN_OPTIONS="suppressions=$here/x11_e2e_lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

missing=""
for tool in Xvfb xdotool import convert od; do
  command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
  if [ -n "${CI:-}" ]; then
    echo "FAIL: missing tools:$missing"
    exit 1
  fi
  echo "SKIP: missing tools:$missing (install xvfb, xdotool and imagemagick to run this test)"
  exit 77
fi
if [ ! -x "$aniedit" ]; then
  echo "FAIL: $aniedit not built"
  exit 1
fi

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [ -s "$work/aniedit.log" ]; then
    echo "--- aniedit output:"
    tail -n 20 "$work/aniedit.log"
  fi
  exit 1
}

# Xvfb picks a free display itself and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# An empty working directory: the editor finds its sample files beside
# itself. Its recovery copy goes to a state folder of the test's own.
mkdir "$work/run"
export XDG_STATE_HOME="$work/state"
copies() { find "$work/state" -name '*.ani' 2>/dev/null | wc -l; }
# Two picture files for the chooser (the intro's samples stay beside the program).
cp "$here/../data/gehen2.ani" "$work/run/A.ANI"
cp "$here/../data/gehen2.ani" "$work/run/B.ANI"

start_editor() {
  (cd "$work/run" && exec "$aniedit" .) >"$work/aniedit.log" 2>&1 &
  app_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^aniedit$' | head -n 1)
  [ -n "$window" ] || fail "no window named aniedit appeared"
  # Past the start-up intro; the keys go to the window under the pointer.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 1
  xdotool key space
  sleep 3
  xdotool key space
  sleep 1
  kill -0 "$app_pid" 2>/dev/null || fail "aniedit ended during start-up"
}
start_editor

# The 640 x 480 screen lies in the window scaled by a whole factor, centred.
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
[ "$scale" -ge 1 ] || scale=1
origin_x=$((X + (WIDTH - 640 * scale) / 2))
origin_y=$((Y + (HEIGHT - 480 * scale) / 2))
root_x() { echo $((origin_x + $1 * scale + scale / 2)); }
root_y() { echo $((origin_y + $1 * scale + scale / 2)); }
click() {
  xdotool mousemove "$(root_x "$1")" "$(root_y "$2")"
  sleep 0.2
  xdotool click 1
  sleep 0.5
}

click $((16 * 4 + 12)) 465          # palette box 4 (red)
click $((6 * 2 + 3)) $((6 * 3 + 3)) # grid box (2, 3)
sleep 0.5

root_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
import -window root -depth 8 "rgb:$work/shot.rgb" || fail "no screenshot"
pixel() {
  local x y
  x=$(root_x "$1")
  y=$(root_y "$2")
  od -An -tx1 -j $(((y * root_width + x) * 3)) -N3 "$work/shot.rgb" | tr -d ' \n'
}
status=0
for point in "grid box:15:21" "thumbnail:502:3" "preview:522:383"; do
  IFS=: read -r what x y <<<"$point"
  colour=$(pixel "$x" "$y")
  if [ "$colour" != "aa0000" ]; then
    echo "FAIL: $what pixel ($x, $y) is #$colour, expected #aa0000 (red)"
    status=1
  fi
done
[ "$status" = 0 ] || fail "the painted box did not show everywhere"

# F1 shows the help, whose tool panel is dark grey where the grid is black;
# a key brings the editor back.
xdotool key F1
sleep 0.5
import -window root -depth 8 "rgb:$work/shot.rgb" || fail "no screenshot"
[ "$(pixel 17 100)" = 555555 ] || fail "F1 showed no help screen (#$(pixel 17 100) at (17, 100))"
xdotool key space
sleep 0.5
import -window root -depth 8 "rgb:$work/shot.rgb" || fail "no screenshot"
[ "$(pixel 15 21)" = aa0000 ] || fail "the editor did not come back after the help"

# One notch of the wheel in the chooser moves the yellow selection from the
# first name (text row 4) to the second (row 5); Esc leaves it.
click 404 26 # LOAD
sleep 0.5
xdotool mousemove "$(root_x 320)" "$(root_y 200)" click 5
sleep 0.5
import -window root -depth 8 "rgb:$work/shot.rgb" || fail "no screenshot"
yellow_in_row() {
  convert -size "${root_width}x$(xdotool getdisplaygeometry | cut -d' ' -f2)" -depth 8 \
    "rgb:$work/shot.rgb" -crop "$((128 * scale))x$((16 * scale))+$(root_x 272)+$(root_y $((16 * ($1 - 1))))" \
    -format %c histogram:info:- | grep -qi 'ffff55'
}
yellow_in_row 5 && ! yellow_in_row 4 || fail "the wheel did not move the chooser's selection"
xdotool key Escape
sleep 0.5

shoot() { import -window root -depth 8 "rgb:$work/shot.rgb" || fail "no screenshot"; }
# Ctrl+Z takes the paint back, Ctrl+Y brings it again.
for step in "ctrl+z:000000" "ctrl+y:aa0000"; do
  IFS=: read -r keys want <<<"$step"
  xdotool key "$keys"
  sleep 0.5
  shoot
  colour=$(pixel 15 21)
  [ "$colour" = "$want" ] || fail "after $keys the grid box is #$colour, expected #$want"
done

# END with the painted picture unsaved asks first; N keeps the editor.
click 404 126
xdotool type n
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "aniedit ended after N to the question before ending"

# Waits for the editor to end and checks its exit status.
expect_end() {
  for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "aniedit still running 5 s after $1"
  wait "$app_pid"
  local exit_status=$?
  app_pid=""
  [ "$exit_status" = "$2" ] || fail "aniedit exited with status $exit_status after $1, not $2"
  # Choosing the colour beeps: with or without a sound device, at most one
  # line on stderr about it and nothing from the libraries beneath.
  if grep -q '^ALSA lib' "$work/aniedit.log" || [ "$(grep -c . "$work/aniedit.log")" -gt 1 ]; then
    fail "more than one line of output"
  fi
}

# SIGTERM writes the recovery copy at once and ends.
kill -TERM "$app_pid"
expect_end SIGTERM 143
[ "$(copies)" = 1 ] || fail "no recovery copy after SIGTERM"

# The next start offers it back: J shows the red box again.
start_editor
xdotool type j
sleep 1
shoot
colour=$(pixel 15 21)
[ "$colour" = "aa0000" ] || fail "the recovered grid box is #$colour, not red"

click 404 126 # END, then J to the question
xdotool type j
expect_end "END and J" 0
[ "$(copies)" = 0 ] || fail "the recovery copy is left after END and J"
echo "PASS"
