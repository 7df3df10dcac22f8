#!/usr/bin/env bash
# Full screen of the windowed editor under a real X server (Xvfb) with a
# window manager (openbox): F11 and Alt+Enter switch a small window (the
# screen shown once) to the whole 1280 x 1024 screen (shown twice, centred
# on black) and back; in each state a click paints the grid box under the
# pointer, also on the first and last X pixel of a screen pixel.
#
# Usage: tests/x11_full_screen_test.sh BUILD_DIR
# Without Xvfb, openbox, xdotool or ImageMagick's import the test is skipped
# (status 77), except under CI (CI set), where they must be installed.
set -u

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
aniedit="$build_dir/aniedit"
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$here/x11_e2e_lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
. "$here/support/shell_test.sh"
require_tools "install xvfb, openbox, xdotool and imagemagick (bash scripts/deps.sh test)" \
  Xvfb openbox xdotool xwininfo xprop import od
[ -x "$aniedit" ] || { echo "FAIL: $aniedit not built"; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
stop() {
  echo "FAIL: $*"
  [ -s "$work/aniedit.log" ] && { echo "--- aniedit output:"; tail -n 20 "$work/aniedit.log"; }
  exit 1
}

# The server starts as the other X tests' do, one at a time (support/xvfb.sh),
# so that no two servers take the same socket.
. "$here/support/xvfb.sh"
start_xvfb "$work" 1280x1024x24
status=$?
pids+=("$xvfb_pid")
[ $status = 0 ] || stop "Xvfb did not start: $(cat "$work/xvfb.log")"
# The window manager and the editor keep their settings and state in the
# test's own folders.
own_folders "$work"
mkdir -p "$work/run"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

(cd "$work/run" && exec "$aniedit" .) >"$work/aniedit.log" 2>&1 &
app_pid=$!
pids+=($app_pid)
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^aniedit$' | head -n 1)
[ -n "$window" ] || stop "no window named aniedit appeared"
read -r root_width root_height <<<"$(xdotool getdisplaygeometry)"

# The window's place on the X screen (xwininfo's absolute corner, which a
# reparenting window manager does not shift) and its size.
window_geometry() {
  local info
  info=$(xwininfo -id "$window")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}
# The 640 x 480 screen lies in the window scaled by a whole factor, centred.
find_picture() {
  window_geometry
  scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
  [ "$scale" -ge 1 ] || scale=1
  origin_x=$((X + (WIDTH - 640 * scale) / 2))
  origin_y=$((Y + (HEIGHT - 480 * scale) / 2))
}
window_is() {
  window_geometry
  [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]
}
shoot() { import -window root -depth 8 "rgb:$work/shot.rgb" || stop "no screenshot"; }
# The colour of the X pixel (x, y), and of the middle of screen pixel (x, y).
root_pixel() { od -An -tx1 -j $((($2 * root_width + $1) * 3)) -N3 "$work/shot.rgb" | tr -d ' \n'; }
pixel() { root_pixel $((origin_x + $1 * scale + scale / 2)) $((origin_y + $2 * scale + scale / 2)); }
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
# await WHAT CHECK...: takes screenshots until CHECK holds on one, for at
# most 20 s; then the test stops with WHAT.
await() { await_state 20 stop "$@"; }
# A click at X pixel (x, y).
click_at() { xdotool mousemove "$1" "$2" click 1; }
editor_shown() { pixel_is $((16 * 4 + 12)) 465 aa0000; }

# Past the intro, which reads no key before its window shows.
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool windowsize --sync "$window" 700 520
find_picture
xdotool mousemove $((origin_x + 320)) $((origin_y + 240))
for _ in $(seq 40); do
  shoot
  editor_shown && break
  xdotool key space
  sleep 0.5
done
editor_shown || stop "the intro did not end"
await "the window did not become 700 x 520" window_is 700 520
find_picture
[ "$scale" = 1 ] || stop "a 700 x 520 window shows the screen $scale times"
click_at $((origin_x + 16 * 4 + 12)) $((origin_y + 465)) # palette box 4 (red)
await "the colour indicator did not turn red" pixel_is 285 465 aa0000

# Each step: the keys, the window's size and the factor it shows the screen
# at, and the grid row whose boxes the step paints. The first click lands
# on the last X pixel of screen pixel x = 6 c + 5 (box c), the second on
# the first X pixel of x = 6 c + 6, a grid line, which belongs to box c + 1.
row=1
for step in "F11:1280:1024:2" "F11:700:520:1" "alt+Return:1280:1024:2" "alt+Return:700:520:1"; do
  IFS=: read -r keys w h want_scale <<<"$step"
  xdotool key "$keys"
  await "$keys did not make the window $w x $h" window_is "$w" "$h"
  find_picture
  [ "$scale" = "$want_scale" ] || stop "after $keys the screen shows $scale times, not $want_scale"
  y=$((origin_y + (6 * row + 3) * scale))
  click_at $((origin_x + (6 * 4 + 5) * scale + scale - 1)) "$y"
  click_at $((origin_x + (6 * 8 + 6) * scale)) "$y"
  painted() {
    pixel_is $((6 * 4 + 3)) $((6 * row + 3)) aa0000 && pixel_is $((6 * 9 + 3)) $((6 * row + 3)) aa0000 &&
      pixel_is $((6 * 5 + 3)) $((6 * row + 3)) 000000 && pixel_is $((6 * 8 + 3)) $((6 * row + 3)) 000000
  }
  await "after $keys the clicks did not paint boxes 4 and 9 of row $row (and only those)" painted
  # Around the picture the screen is black.
  if [ "$origin_y" -gt 0 ] && [ "$w" = "$root_width" ]; then
    [ "$(root_pixel $((origin_x + 10)) $((origin_y - 1)))" = 000000 ] ||
      fail "after $keys the full screen is not black above the picture"
  fi
  row=$((row + 2))
done

kill -TERM "$app_pid"
wait "$app_pid" 2>/dev/null
finish
