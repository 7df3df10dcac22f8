#!/usr/bin/env bash
# The exported BASIC programs run in a real BASIC: for each picture set of
# the table, the editor saves it and exports it (through aniedit-replay),
# QB64-PE compiles the program, and screenshots of it running under Xvfb
# must show the twelve pictures where the program puts them, each pixel as
# the editor's thumbnail shows it in the VGA palette, one of pictures 1 to 6
# at the animation's place, and every other pixel black. Then the program
# of `anitool bas --sequence` for one set and a sequence: screenshots a
# moment apart must each show one picture on the walking line, the one of
# the sequence that belongs to the figure's place there, and the places must
# follow the sequence's tempo.
#
# Usage: tests/x11_basic_test.sh BUILD_DIR
# QB64PE_DIR names a folder holding a built qb64pe; without it the test is
# skipped (status 77), except under CI, where it fails.
set -u

build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/support/shell_test.sh"
program=$here/support/basic_program.sh

qb64=${QB64PE_DIR:-}
if [ -z "$qb64" ] || [ ! -x "$qb64/qb64pe" ]; then
  reason="QB64PE_DIR ${qb64:+($qb64) }names no folder with a built qb64pe"
  how="build QB64-PE and name its folder: README, Tests that cannot run here"
  [ -n "${CI:-}" ] && { echo "FAIL: $reason ($how)"; exit 1; }
  echo "SKIP: $reason ($how)"
  exit 77
fi
require_tools "bash scripts/deps.sh test" Xvfb xdotool import convert compare
for p in aniedit-replay anitool; do
  [ -x "$build_dir/$p" ] || { echo "FAIL: $build_dir/$p not built"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
own_folders "$work"

# The picture sets: name, width, height, and the colour of pixel (x, y) of
# slot k as an awk expression.
sets=(
  "colours 16 12 (x + k) % 16"
  "smallest 8 8 (x * y + k) % 16"
  "largest 50 50 (int(x / 3) + 5 * int(y / 2) + k) % 16"
  "black-bottom 40 17 y < 12 ? (x + 3 * y + k) % 16 : 0"
  "odd-width 49 23 (7 * x + 3 * y + k) % 16"
  "black 50 50 0"
  "walking 20 30 (x + y + k) % 15 + 1"
)
# The sequence played by the program of anitool bas --sequence, of the set
# "walking", whose pictures have no black pixel: each picture's box on the
# screen is the box of the screen's coloured pixels.
sequence_set=walking
sequence_pictures=(5 2 9 2 12 7 1)
sequence_delay=0.2

# Writes the text form of a set to standard output.
set_source() {
  awk -v w="$1" -v h="$2" "BEGIN {
    digits = \"0123456789abcdef\"
    print \"size \" w \" \" h
    print \"last_element \" 2 + 2 * h * int((w + 7) / 8)
    for (k = 1; k <= 12; k++) {
      print \"slot \" k
      for (y = 0; y < h; y++) {
        row = \"\"
        for (x = 0; x < w; x++) row = row substr(digits, ($3) + 1, 1)
        print row
      }
    }
  }"
}

# Past the intro with the file loaded; SAVE, J, the name, J to the export;
# a shot of the editor after it; END.
cat >"$work/save.txt" <<'EOF'
key SPACE
wait 2.5
key SPACE
wait 1
click 404 46
wait 0.5
key J
wait 0.5
type out
key ENTER
wait 6
key J
wait 4
shot editor.png
click 404 126
EOF

cases=()
for entry in "${sets[@]}"; do
  read -r name w h expr <<<"$entry"
  mkdir "$work/$name"
  set_source "$w" "$h" "$expr" >"$work/$name/in.txt"
  "$build_dir/anitool" pack "$work/$name/in.txt" "$work/$name/IN.ANI" || fail "$name: anitool pack"
  cases+=("$name")
done
for sample in "$here"/../data/*.ani; do
  name=$(basename "$sample" .ani)
  mkdir "$work/$name"
  cp "$sample" "$work/$name/IN.ANI"
  cases+=("$name")
done

# Saved and exported by the editor, then compiled one after the other (the
# compiler works in its own folder).
# compile WHAT PROG.bas PROG
compile() {
  local message
  message=$(bash "$program" compile "$qb64" "$2" "$3") || { fail "$1: $message"; return 1; }
}
ready=()
for name in "${cases[@]}"; do
  dir=$work/$name
  if ! (cd "$dir" && "$build_dir/aniedit-replay" --open IN.ANI "$work/save.txt") >"$dir/replay.log" 2>&1; then
    fail "$name: aniedit-replay: $(head -c 300 "$dir/replay.log")"
  elif [ ! -f "$dir/OUT.bas" ] || [ ! -f "$dir/editor.png" ]; then
    fail "$name: the save wrote no OUT.bas: $(head -c 300 "$dir/replay.log")"
  elif compile "$name" "$dir/OUT.bas" "$dir/out"; then
    ready+=("$name")
  fi
done
walk=$work/$sequence_set
printf 'aniedit sequence\r\npictures %s\r\ndelay %s\r\n' "${sequence_pictures[*]}" "$sequence_delay" >"$walk/OUT.SEQ"
walk_ready=""
if [ -f "$walk/OUT.ANI" ] && [ -f "$walk/editor.png" ]; then
  if ! "$build_dir/anitool" bas "$walk/OUT.ANI" "$walk/walk.bas" --sequence >"$walk/anitool.log" 2>&1; then
    fail "anitool bas --sequence: $(head -c 300 "$walk/anitool.log")"
  elif compile sequence "$walk/walk.bas" "$walk/walk"; then
    walk_ready=1
  fi
fi

# Every program runs under an X server of its own, all at once: the
# exports for two screenshots about one picture of the animation apart, the
# sequence for five.
pids=()
for name in "${ready[@]}"; do
  bash "$program" shoot "$work/$name/out" "$work/$name/shot" 1 1.9 >"$work/$name/shoot.log" 2>&1 &
  pids+=($!)
done
walk_times=(1 1.5 2 2.5 3)
if [ -n "$walk_ready" ]; then
  bash "$program" shoot "$walk/walk" "$walk/walk" "${walk_times[@]}" >"$walk/walk.log" 2>&1 &
  walk_pid=$!
fi

# The thumbnail of slot k in the editor and where the program puts picture k.
thumbnail_at() { echo "$((k <= 6 ? 500 : 560))+$((60 * ((k - 1) % 6)))"; }
program_at() { echo "$((52 * ((k - 1) % 6 + 1)))+$((k <= 6 ? 150 : 200))"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1; }

for i in "${!ready[@]}"; do
  name=${ready[$i]}
  dir=$work/$name
  if ! wait "${pids[$i]}"; then
    fail "$name: $(cat "$dir/shoot.log")"
    continue
  fi
  w=$(sed -n 2p "$dir/OUT.ANI" | tr -d '\r')
  h=$(sed -n 3p "$dir/OUT.ANI" | tr -d '\r')
  size=${w}x$h
  # The screen the program must show: black with the twelve thumbnails, and
  # the animation's place black as well (it is checked on its own).
  composite=()
  for k in $(seq 12); do
    composite+=("(" "$dir/editor.png[$size+$(thumbnail_at)]" +repage ")" -geometry "+$(program_at)" -composite)
  done
  convert -size 640x480 xc:black "${composite[@]}" "$dir/expected.png"
  for shot in 1 2; do
    picture="$dir/shot-$shot.png"
    shown=""
    for k in 1 2 3 4 5 6; do
      if [ "$(differing "${picture}[$size+400+200]" "$dir/editor.png[$size+$(thumbnail_at)]")" = 0 ]; then
        shown=$k
        break
      fi
    done
    if [ -z "$shown" ]; then
      fail "$name, screenshot $shot: the animation at (400, 200) shows none of pictures 1 to 6"
      break
    fi
    convert "$picture" -fill black -draw "rectangle 400,200 $((399 + w)),$((199 + h))" "$dir/still.png"
    total=$(differing "$dir/still.png" "$dir/expected.png")
    [ "$total" = 0 ] && continue
    wrong="" outside=$total
    for k in $(seq 12); do
      at=$(program_at)
      count=$(differing "$dir/still.png[$size+$at]" "$dir/expected.png[$size+$at]")
      [ "$count" = 0 ] || wrong="$wrong picture $k at (${at/+/, }): $count;"
      outside=$((outside - count))
    done
    fail "$name, screenshot $shot: $total pixels differ from the editor's thumbnails,$wrong outside the pictures: $outside"
    break
  done
done

# The sequence player walks from x = 398 two pixels to the left per picture
# (it turns at the left edge, far beyond these screenshots): picture j of
# the play (from 0) stands at x = 398 - 2 j and is sequence picture j mod n.
if [ -n "$walk_ready" ]; then
  if ! wait "$walk_pid"; then
    fail "sequence: $(cat "$walk/walk.log")"
  else
    w=$(sed -n 2p "$walk/OUT.ANI" | tr -d '\r')
    h=$(sed -n 3p "$walk/OUT.ANI" | tr -d '\r')
    n=${#sequence_pictures[@]}
    steps=()
    for i in "${!walk_times[@]}"; do
      shot=$((i + 1))
      box=$(convert "$walk/walk-$shot.png" -format '%@' info:)
      x=${box#*+}
      x=${x%+*}
      j=$(((398 - x) / 2))
      if [ "$box" != "${w}x$h+$x+360" ] || [ $((398 - 2 * j)) != "$x" ] || [ "$j" -lt 0 ]; then
        fail "sequence, screenshot $shot: coloured pixels in $box, not one picture of ${w}x$h on the walking line (x = 398, 396, ..., y = 360)"
        break
      fi
      k=${sequence_pictures[$((j % n))]}
      count=$(differing "$walk/walk-$shot.png[${w}x$h+$x+360]" "$walk/editor.png[${w}x$h+$(thumbnail_at)]")
      if [ "$count" != 0 ]; then
        fail "sequence, screenshot $shot: at x = $x (picture $((j + 1)) of the play) $count pixels differ from picture $k"
        break
      fi
      steps+=("$j")
    done
    # The tempo, from the first screenshot to the last: each picture lasts
    # the delay and one display frame, give or take what BASIC's TIMER
    # counts in, ticks of 1/18.2 s (one tick more for a busy machine).
    last=$((${#walk_times[@]} - 1))
    if [ ${#steps[@]} = ${#walk_times[@]} ]; then
      verdict=$(awk -v got=$((steps[last] - steps[0])) -v t="${walk_times[0]}" -v t1="${walk_times[$last]}" \
        -v d="$sequence_delay" 'BEGIN {
          t = t1 - t; d += 1 / 60; tick = 1 / 18.2
          if (got < t / (d + 2 * tick) - 1 || got > t / (d - tick) + 1)
            printf "%d pictures shown in %.1f s, not about %.1f", got, t, t / d
        }')
      [ -z "$verdict" ] || fail "sequence: $verdict"
    fi
  fi
fi
finish
