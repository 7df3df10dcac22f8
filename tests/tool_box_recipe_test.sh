#!/usr/bin/env bash
# Adding a tool box as CONTRIBUTING.md says, in a scratch copy of the
# sources: an eleventh box that mirrors the picture. The copy builds, and
# its tests show the box drawn in the panel, answering the pointer with its
# hint and a click with its action, and the help screen with every part
# apart from the others.
# Usage: tool_box_recipe_test.sh BUILD_DIR
set -euo pipefail

build_dir=${1:?usage: tool_box_recipe_test.sh BUILD_DIR}
source_dir=${ANIEDIT_SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}
source "$source_dir/tests/support/shell_test.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
own_folders "$work"

copy=$work/copy
mkdir -p "$copy"
cp -r "$source_dir/CMakeLists.txt" "$source_dir/LICENSE" "$source_dir/cmake" "$source_dir/src" "$source_dir/docs" \
  "$source_dir/data" "$source_dir/tools" "$source_dir/tests" "$copy/"

# edit FILE LINE NEW: NEW goes in after the line that is exactly LINE, which
# must be there once.
edit() {
  local file=$copy/$1 line=$2 new=$3
  if [ "$(grep -cxF -- "$line" "$file")" != 1 ]; then
    echo "FAIL: $1 has no single line '$line'"
    exit 1
  fi
  LINE=$line NEW=$new awk '{ print } $0 == ENVIRON["LINE"] { print ENVIRON["NEW"] }' "$file" \
    >"$file.new"
  mv "$file.new" "$file"
}

# 1. The count.
sed -i 's/^constexpr int ToolCount = 10;$/constexpr int ToolCount = 11;/' \
  "$copy/src/layout/layout_state.h"
grep -q '^constexpr int ToolCount = 11;$' "$copy/src/layout/layout_state.h" ||
  { echo "FAIL: no ToolCount in src/layout/layout_state.h"; exit 1; }
# 2. The box's entry: a frame for an icon, and its two texts.
edit src/layout/art.cpp '     T::HintAnimation, T::HelpAnimation},' \
  '    {"c15r20d14l20u14", 0, 0, T::HintScratchBox, T::HelpScratchBox},'
# 3. The texts.
edit src/texts/texts.h '  HintAnimation,' '  HintScratchBox,'
edit src/texts/texts.h '  HelpAnimation,' '  HelpScratchBox,'
edit src/texts/german.cpp '    {Text::HintAnimation, "Starte Animation"},' \
  '    {Text::HintScratchBox, "Probe-Kasten"},'
edit src/texts/german.cpp '    {Text::HelpAnimation, "Spielt die Bilder als Figur ab"},' \
  '    {Text::HelpScratchBox, "Spiegelt das Bild zur Probe"},'
edit src/texts/english.cpp '    {Text::HintAnimation, "Start the animation"},' \
  '    {Text::HintScratchBox, "Scratch box"},'
edit src/texts/english.cpp '    {Text::HelpAnimation, "Plays the pictures as a figure"},' \
  '    {Text::HelpScratchBox, "Mirrors the picture, for a try"},'
edit src/texts/texts.cpp '    {Text::HintAnimation, bitmap(36)},' '    {Text::HintScratchBox, bitmap(36)},'
edit src/texts/texts.cpp '    {Text::HelpAnimation, bitmap(36)},' '    {Text::HelpScratchBox, bitmap(36)},'
# 4. The action.
edit src/app/main_loop.cpp '    sequence,' '    beep_then<editing::mirror_horizontal>,'

# A click on the new box runs its action, which the checks see by its hint.
cat >"$copy/tests/scratch_box_test.cpp" <<'TEST'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_loop.h"
#include "editing/grid_editor.h"
#include "layout/art.h"
#include "layout/controls.h"
#include "support/test_support.h"

TEST(ScratchBox, AClickRunsItsAction) {
  test_support::TestEditor t;
  t.set_up();
  Editor& ed = *t.ed;
  ASSERT_EQ(layout::ToolCount, 11);
  ed.pointer.mouse_x = 3;
  ed.pointer.mouse_y = 3;
  editing::paint_box(ed, 12);
  const auto before = ed.store.elements;
  std::vector<std::string> names;
  ed.check = [&names](Editor&, const char* after) { names.push_back(after); };
  const layout::Rect box = layout::tool_box_area(ed.layout, 11);
  t.platform->set_device(box.x1, box.y2, 1);
  t.platform->set_device(box.x1, box.y2, 0);
  app::main_loop_pass(ed);
  EXPECT_NE(std::find(names.begin(), names.end(), std::string("Probe-Kasten")), names.end());
  EXPECT_NE(ed.store.elements, before);
}
TEST

cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build_dir/CMakeCache.txt" 2>/dev/null || true)
if ! cmake -S "$copy" -B "$copy/build" -DANIEDIT_WERROR=ON -DANIEDIT_BENCH=OFF \
  ${cxx:+-DCMAKE_CXX_COMPILER="$cxx"} >"$work/log" 2>&1; then
  cat "$work/log"
  echo "FAIL: the scratch copy does not configure"
  exit 1
fi
for target in aniedit-replay tool_panel_test controls_test scratch_box_test; do
  if ! cmake --build "$copy/build" -j4 --target "$target" >"$work/log" 2>&1; then
    tail -40 "$work/log"
    echo "FAIL: $target of the copy with an eleventh box does not build"
    exit 1
  fi
done
for t in tool_panel_test controls_test scratch_box_test; do
  (cd "$copy/build" && "./$t") >"$work/log" 2>&1 || {
    grep -E "Failure|overlaps|FAILED|Expected|Which is" "$work/log" | head -40
    fail "$t with an eleventh box"
  }
done
finish
