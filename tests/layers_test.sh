#!/usr/bin/env bash
# The include rule of the layers (cmake/check_layers.cmake): the source tree
# keeps it, and each case of a small tree is accepted or refused as it should.
# Usage: layers_test.sh BUILD_DIR
set -euo pipefail

source_dir=${ANIEDIT_SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}
check=$source_dir/cmake/check_layers.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

if ! cmake -DSOURCE_DIR="$source_dir" -P "$check" >"$work/log" 2>&1; then
  cat "$work/log"
  echo "layers_test: the source tree breaks the include rule" >&2
  status=1
fi

# file, the header it includes, whether the rule accepts it
cases=(
  "frame/a.cpp        frame/screen.h         yes"
  "frame/a.cpp        platform/platform.h    yes"
  "frame/a.cpp        app/main_loop.h        no"
  "frame/a.cpp        devices/mouse.h        no"
  "editing/a.cpp      layout/screen_layout.h yes"
  "editing/a.cpp      frame/screen.h         yes"
  "layout/a.cpp       editing/grid_editor.h  no"
  "files/a.cpp        layout/art.h           no"
  "app/a.cpp          checks/checks.h        no"
  "checks/a.cpp       files/ani_format.h     yes"
  "platform/sdl/a.cpp platform/platform.h    yes"
  "platform/sdl/a.cpp frame/screen.h         no"
  "platform/sdl/a.cpp platform/web/page.h    no"
  "main/a.cpp         checks/checks.h        yes"
  "misc/a.cpp         frame/screen.h         no"
)
for c in "${cases[@]}"; do
  read -r file header accepted <<<"$c"
  tree=$work/tree
  rm -rf "$tree"
  mkdir -p "$tree/src/$(dirname "$file")"
  printf '#include "%s"\n#include <vector>\n' "$header" >"$tree/src/$file"
  if cmake -DSOURCE_DIR="$tree" -P "$check" >"$work/log" 2>&1; then got=yes; else got=no; fi
  if [ "$got" != "$accepted" ]; then
    echo "layers_test: $file including $header: accepted $got, expected $accepted" >&2
    cat "$work/log" >&2
    status=1
  fi
done
exit $status
