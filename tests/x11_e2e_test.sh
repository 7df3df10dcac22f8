#!/usr/bin/env bash
# End-to-end test of the windowed editor under a real X server (Xvfb):
# paints one grid box in red through the palette and checks the box, its
# thumbnail pixel and its preview pixel on a screenshot, shows the help with
# F1, turns the wheel in the file chooser, takes the box back with Ctrl+Z
# and brings it again with Ctrl+Y; END asks about the unsaved picture and N
# stays; SIGTERM ends with status 143 and leaves a recovery copy, which the
# next start offers back (J shows the box again); END and J end with status
# 0 and remove the copy. Each run writes at most one line of output (that
# there is no sound). Every step waits for the state it brings, polling
# screenshots up to a time limit, rather than for a fixed time.
#
# Usage: tests/x11_e2e_test.sh BUILD_DIR
# Without Xvfb, xdotool or ImageMagick's import the test is skipped (status
# 77), except under CI (CI set), where they must be installed.
set -u

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
aniedit="$build_dir/aniedit"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/support/xvfb.sh"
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
. "$here/support/shell_test.sh"
own_folders "$work"

fail() {
  echo "FAIL: $*"
  if [ -s "$work/aniedit.log" ]; then
    echo "--- aniedit output:"
    tail -n 20 "$work/aniedit.log"
  fi
  exit 1
}

start_xvfb "$work" 1280x1024x24 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

# An empty working directory: the editor finds its sample files beside
# itself. Its recovery copy goes to the state folder of the test's own
# (own_folders above).
mkdir "$work/run"
copies() { find "$work/state" -name '*.ani' 2>/dev/null | wc -l; }
# Two picture files for the chooser (the intro's samples stay beside the program).
cp "$here/../data/gehen2.ani" "$work/run/A.ANI"
cp "$here/../data/gehen2.ani" "$work/run/B.ANI"

# The screen as the X server shows it, and the colour of a pixel of the
# 640 x 480 screen on it (once the window's place is known).
shoot() { import -window root -depth 8 "rgb:$work/shot.rgb" || fail "no screenshot"; }
pixel() {
  local x y
  x=$(root_x "$1")
  y=$(root_y "$2")
  od -An -tx1 -j $(((y * root_width + x) * 3)) -N3 "$work/shot.rgb" | tr -d ' \n'
}
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
# Whether yellow stands in text row ROW (16 pixels high) between the
# columns X and X + WIDTH - 1 of the screen: yellow_in ROW X WIDTH
yellow_in() {
  convert -size "${root_width}x${root_height}" -depth 8 "rgb:$work/shot.rgb" \
    -crop "$(($3 * scale))x$((16 * scale))+$(root_x "$2")+$(root_y $((16 * ($1 - 1))))" \
    -format %c histogram:info:- | grep -qi 'ffff55'
}
# await WHAT CHECK...: takes screenshots until CHECK holds on one, for at
# most 10 s; then the test fails with WHAT.
await() { await_state 10 fail "$@"; }
# The editor screen shows: its palette's red box.
editor_shown() { pixel_is $((16 * 4 + 12)) 465 aa0000; }
# A question stands on the status bar, in yellow, where the palette was.
question_shown() { pixel_is $((16 * 4 + 12)) 465 000000 && yellow_in 30 0 640; }
# The chooser shows, the name of text row ROW in yellow, not that of OTHER.
chooser_selects() { pixel_is 15 21 000000 && yellow_in "$1" 272 128 && ! yellow_in "$2" 272 128; }

# start_editor CHECK: starts the editor in $work/run with the arguments
# editor_args and gets past the intro until CHECK holds (SPACE ends each of
# the intro's two phases; it is pressed until the intro is over, as the
# intro reads no key before its window shows).
editor_args=(.)
start_editor() {
  local check=$1
  (cd "$work/run" && exec "$aniedit" ${editor_args[@]+"${editor_args[@]}"}) >"$work/aniedit.log" 2>&1 &
  app_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^aniedit$' | head -n 1)
  [ -n "$window" ] || fail "no window named aniedit appeared"
  # The 640 x 480 screen lies in the window scaled by a whole factor, centred.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
  [ "$scale" -ge 1 ] || scale=1
  origin_x=$((X + (WIDTH - 640 * scale) / 2))
  origin_y=$((Y + (HEIGHT - 480 * scale) / 2))
  # The keys go to the window under the pointer.
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  for _ in $(seq 20); do
    kill -0 "$app_pid" 2>/dev/null || fail "aniedit ended during start-up"
    shoot
    "$check" && return 0
    xdotool key space
    sleep 0.5
  done
  fail "the intro did not end"
}
read -r root_width root_height <<<"$(xdotool getdisplaygeometry)"
root_x() { echo $((origin_x + $1 * scale + scale / 2)); }
root_y() { echo $((origin_y + $1 * scale + scale / 2)); }
click() {
  xdotool mousemove "$(root_x "$1")" "$(root_y "$2")" click 1
}

start_editor editor_shown

click $((16 * 4 + 12)) 465 # palette box 4 (red)
await "the colour indicator did not turn red" pixel_is 285 465 aa0000
click $((6 * 2 + 3)) $((6 * 3 + 3)) # grid box (2, 3)
painted_everywhere() { pixel_is 15 21 aa0000 && pixel_is 502 3 aa0000 && pixel_is 522 383 aa0000; }
await "the painted box did not show in the grid, the thumbnail and the preview" painted_everywhere

# F1 shows the help, whose tool panel is dark grey where the grid is black;
# a key brings the editor back.
xdotool key F1
await "F1 showed no help screen" pixel_is 17 100 555555
xdotool key space
await "the editor did not come back after the help" pixel_is 15 21 aa0000

# One notch of the wheel in the chooser moves the yellow selection from the
# first name (text row 4) to the second (row 5); Esc leaves it.
click 404 26 # LOAD
await "the chooser did not open on its first name" chooser_selects 4 5
xdotool mousemove "$(root_x 320)" "$(root_y 200)" click 5
await "the wheel did not move the chooser's selection" chooser_selects 5 4
xdotool key Escape
await "Esc did not bring the editor back" pixel_is 15 21 aa0000

# Ctrl+Z takes the paint back, Ctrl+Y brings it again.
for step in "ctrl+z:000000" "ctrl+y:aa0000"; do
  IFS=: read -r keys want <<<"$step"
  xdotool key "$keys"
  await "after $keys the grid box is not #$want" pixel_is 15 21 "$want"
done

# END with the painted picture unsaved asks first; N keeps the editor.
click 404 126
await "END asked nothing" question_shown
xdotool type n
await "the status bar did not come back after N" editor_shown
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
start_editor question_shown
xdotool type j
await "the recovered grid box is not red" pixel_is 15 21 aa0000

click 404 126 # END, then J to the question
await "END asked nothing" question_shown
xdotool type j
expect_end "END and J" 0
[ "$(copies)" = 0 ] || fail "the recovery copy is left after END and J"

# Without a folder, as the desktop's menu starts it, the editor works in the
# picture folder: ~/aniedit here, as no desktop picture folder is set. It
# is made at the start with the samples copied in, except where a file of
# the user's has a sample's name (in any case), which stays as it was.
pictures=$HOME/aniedit
mkdir -p "$pictures"
cp "$here/../data/gehen3.ani" "$pictures/OPA1.ANI"
editor_args=()
start_editor editor_shown
for f in gehen2 gehen3 opa2; do
  cmp -s "$here/../data/$f.ani" "$pictures/$f.ani" || fail "$f.ani was not copied into $pictures"
done
cmp -s "$here/../data/gehen3.ani" "$pictures/OPA1.ANI" || fail "the user's OPA1.ANI was changed"
[ -e "$pictures/opa1.ani" ] && fail "opa1.ani was copied beside the user's OPA1.ANI"
grep -qxF "aniedit works in $pictures" "$work/aniedit.log" ||
  fail "the picture folder was not named: $(head -n 3 "$work/aniedit.log")"
[ -e "$work/run/gehen2.ani" ] && fail "samples were copied into the current folder"
click 404 126 # END: nothing changed, so no question
for _ in $(seq 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "aniedit in the picture folder did not end after END"
app_pid=""
echo "PASS"
