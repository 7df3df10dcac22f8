#!/usr/bin/env bash
# The layers as the build enforces them: the include rule
# (cmake/check_layers.cmake) holds for the source tree and accepts or refuses
# each case of a small tree as it should, in every spelling of an include;
# and in a scratch copy of the sources, each forbidden form planted in the
# frame layer fails the build: the includes at the check, a call upward
# without any include at the link of the layer alone; and a layer's code
# that touches the state of a layer above or beside it does not compile,
# since it sees only its own layer's view of the editor.
# Usage: layers_test.sh BUILD_DIR
set -euo pipefail

build_dir=${1:?usage: layers_test.sh BUILD_DIR}
source_dir=${ANIEDIT_SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}
check=$source_dir/cmake/check_layers.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$source_dir/tests/support/shell_test.sh"
own_folders "$work"
status=0

if ! cmake -DSOURCE_DIR="$source_dir" -P "$check" >"$work/log" 2>&1; then
  cat "$work/log"
  echo "layers_test: the source tree breaks the include rule" >&2
  status=1
fi

# file | the include line | whether the rule accepts it
cases=(
  'frame/a.cpp        | #include "frame/screen.h"           | yes'
  'frame/a.cpp        | #include "platform/platform.h"      | yes'
  'frame/a.cpp        | #include "app/main_loop.h"          | no'
  'frame/a.cpp        | #  include "app/main_loop.h"        | no'
  'frame/a.cpp        |   #include"app/main_loop.h"         | no'
  'frame/a.cpp        | #	include <app/main_loop.h>         | no'
  'frame/a.cpp        | #include <app/main_loop.h>          | no'
  'frame/a.cpp        | #include "../app/main_loop.h"       | no'
  'frame/a.cpp        | #include "../frame/screen.h"        | yes'
  'frame/a.cpp        | #include <frame/screen.h>           | yes'
  'frame/a.cpp        | #include <sys/stat.h>               | yes'
  'frame/a.cpp        | #include "devices/mouse.h"          | no'
  'frame/a.cpp        | // #include "app/main_loop.h"       | yes'
  'editing/a.cpp      | #include "layout/screen_layout.h"   | yes'
  'editing/a.cpp      | #include "frame/screen.h"           | yes'
  'layout/a.cpp       | #include "editing/grid_editor.h"    | no'
  'layout/a.cpp       | #include <editing/grid_editor.h>    | no'
  'files/a.cpp        | #include "layout/art.h"             | no'
  'app/a.cpp          | #include "checks/checks.h"          | no'
  'checks/a.cpp       | #include "files/ani_format.h"       | yes'
  'checks/a.cpp       | #include "app/editor.h"             | yes'
  'files/a.cpp        | #include "animation/editor.h"       | no'
  'layout/a.cpp       | #include "editing/editor.h"         | no'
  'platform/sdl/a.cpp | #include "platform/platform.h"      | yes'
  'platform/sdl/a.cpp | #include "frame/screen.h"           | no'
  'platform/sdl/a.cpp | #include <frame/screen.h>           | no'
  'platform/sdl/a.cpp | #include "platform/web/page.h"      | no'
  'platform/sdl/a.cpp | #include <platform/web/page.h>      | no'
  'main/a.cpp         | #include "checks/checks.h"          | yes'
  'misc/a.cpp         | #include "frame/screen.h"           | no'
)
trim() { sed 's/^[[:space:]]*//; s/[[:space:]]*$//' <<<"$1"; }
for c in "${cases[@]}"; do
  IFS='|' read -r file line accepted <<<"$c"
  file=$(trim "$file")
  accepted=$(trim "$accepted")
  line=${line# }
  line=${line%"${line##*[! ]}"}
  tree=$work/tree
  rm -rf "$tree"
  mkdir -p "$tree/src/$(dirname "$file")"
  printf '%s\n#include <vector>\n' "$line" >"$tree/src/$file"
  if cmake -DSOURCE_DIR="$tree" -P "$check" >"$work/log" 2>&1; then got=yes; else got=no; fi
  if [ "$got" != "$accepted" ]; then
    echo "layers_test: $file with '$line': accepted $got, expected $accepted" >&2
    cat "$work/log" >&2
    status=1
  fi
done

# The build of a scratch copy, with the build directory's compiler.
copy=$work/copy
mkdir -p "$copy"
cp -r "$source_dir/CMakeLists.txt" "$source_dir/LICENSE" "$source_dir/cmake" "$source_dir/src" "$source_dir/data" \
  "$source_dir/tools" "$copy/"
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build_dir/CMakeCache.txt" 2>/dev/null || true)
cmake -S "$copy" -B "$copy/build" -DANIEDIT_TESTS=OFF -DANIEDIT_BENCH=OFF \
  ${cxx:+-DCMAKE_CXX_COMPILER="$cxx"} >"$work/log" 2>&1 || {
  cat "$work/log"
  echo "layers_test: the scratch copy does not configure" >&2
  exit 1
}
# build TARGET: whether the scratch copy's TARGET builds (its log in $work/log)
build() { cmake --build "$copy/build" -j4 --target "$1" >"$work/log" 2>&1; }
if ! build check_layers || ! build aniedit_frame_alone; then
  cat "$work/log"
  echo "layers_test: the unchanged scratch copy does not build" >&2
  exit 1
fi

planted=$copy/src/frame/screen.cpp
cp "$planted" "$work/screen.cpp"
# Each include line, planted in the frame layer, fails the check.
for line in '#  include "app/main_loop.h"' '#include <app/main_loop.h>' \
  '#include "../app/main_loop.h"' '#include "editing/history.h"'; do
  cp "$work/screen.cpp" "$planted"
  printf '%s\n' "$line" >>"$planted"
  if build check_layers; then
    echo "layers_test: '$line' in src/frame/ passed the build" >&2
    status=1
  fi
done

# A call from the frame layer to a function of the app layer, declared by
# hand, passes the include check and compiles; the frame layer alone does
# not link.
cp "$work/screen.cpp" "$planted"
cat >>"$planted" <<'EOF'
namespace app {
int planted_answer();
}
int planted_question() { return app::planted_answer(); }
EOF
cat >>"$copy/src/app/main_loop.cpp" <<'EOF'
namespace app {
int planted_answer() { return 42; }
}
EOF
if ! build check_layers; then
  cat "$work/log"
  echo "layers_test: the planted call without include failed the include check" >&2
  status=1
fi
# refused TARGET PATTERN WHAT: TARGET must fail to build, with PATTERN in its
# log, else WHAT is reported.
refused() {
  if build "$1"; then
    echo "layers_test: $3 built" >&2
    status=1
  elif ! grep -q "$2" "$work/log"; then
    cat "$work/log"
    echo "layers_test: $3 failed to build for another reason" >&2
    status=1
  fi
}
refused aniedit_frame_alone "planted_answer" "a call from src/frame/ to src/app/"

# Each layer's view of the editor holds only the state of that layer and of
# the layers it uses: the state of another layer, read with no include at
# all, fails to compile in the layer.
# source file of the layer | its namespace | the state read
reads=(
  'layout/screen_layout.cpp | layout   | history'
  'files/save.cpp           | files    | layout'
  'pictures/grid.cpp        | pictures | files'
  'editing/transforms.cpp   | editing  | sequence'
  'animation/sequence.cpp   | animation | loop'
)
for r in "${reads[@]}"; do
  IFS='|' read -r file space member <<<"$r"
  file=$(trim "$file")
  space=$(trim "$space")
  member=$(trim "$member")
  layer=${file%%/*}
  cp "$source_dir/src/$file" "$copy/src/$file"
  printf 'namespace %s {\nconst void* planted_read(Editor& ed) { return &ed.%s; }\n}\n' \
    "$space" "$member" >>"$copy/src/$file"
  refused "aniedit_$layer" "has no member named .$member\|no member named '$member'" \
    "src/$file reading ed.$member"
  cp "$source_dir/src/$file" "$copy/src/$file"
done
exit $status
