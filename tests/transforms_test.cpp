// Tests of the mirrors, the turn by 90 degrees and the cyclic shifts, called
// directly on the current picture.
#include "editing/transforms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/editor.h"
#include "devices/mouse.h"
#include "picture_forms.h"
#include "support/test_support.h"

namespace {

using picture_forms::Rows;
using test_support::TestEditor;

using Transform = void (*)(editing::Editor&);

// Axis and amount are template arguments because a Transform is a plain function pointer without
// room for bound values. Each instance thus has the same signature as mirror_horizontal and can
// stand beside it in the case tables.
template <editing::ShiftAxis Axis, int By>
void shift(editing::Editor& ed) {
  editing::shift(ed, Axis, By);
}
// A negative amount moves the picture towards row 0 or column 0: after shift_up, row 0 shows what
// was row 1.
const Transform shift_up = shift<editing::ShiftAxis::Vertical, -1>;
const Transform shift_down = shift<editing::ShiftAxis::Vertical, 1>;
const Transform shift_left = shift<editing::ShiftAxis::Horizontal, -1>;
const Transform shift_right = shift<editing::ShiftAxis::Horizontal, 1>;

// GoogleTest builds a new fixture for each TEST_F, so no picture, pointer state or program time
// carries over between these tests. The member t must stay declared before ed, which is bound to
// *t.ed during construction.
struct Tools : ::testing::Test {
  TestEditor t;
  Editor& ed = *t.ed;
  void SetUp() override { t.set_up(); }
  void select_slot(int slot) { ed.store.current_slot = slot; }
};

// Rows whose column c is source column index[c] of `source`.
Rows map_columns(const Rows& source, const std::vector<int>& index) {
  // The result is as wide as `index`, not as `source`. Entries may repeat or leave columns out:
  // {0, 0, 2} turns "abc" into "aac". Each entry must be below the row length, as nothing checks
  // it here.
  Rows out;
  for (const std::string& row : source) {
    std::string r;
    for (int i : index) r += row[i];
    out.push_back(r);
  }
  return out;
}

// Lies above every row number used here (pictures are at most 50 high), so the comparison in
// map_rows never holds and no row is reversed.
constexpr int NoneReversed = 1000;

// Rows whose row r is source row index[r], reversed from row `first_reversed` on.
Rows map_rows(const Rows& source, const std::vector<int>& index,
              int first_reversed = NoneReversed) {
  Rows out;
  for (std::size_t r = 0; r < index.size(); ++r) {
    std::string row = source[index[r]];
    // `first_reversed` counts rows of the result, not of the source. Assigning a string from its
    // own reverse iterators works because assign builds a temporary string from the range first.
    if (static_cast<int>(r) >= first_reversed) row.assign(row.rbegin(), row.rend());
    out.push_back(row);
  }
  return out;
}

Rows reversed_rows(const Rows& source) {
  Rows out;
  for (const std::string& row : source) out.emplace_back(row.rbegin(), row.rend());
  return out;
}

TEST_F(Tools, MirrorLeftToRightKeepsTheLeftPartWithTheRoundedMiddle) {
  struct Case {
    int width;
    std::vector<int> columns;
  };
  const Case cases[] = {
      {8, {0, 1, 2, 4, 4, 2, 1, 0}},
      {9, {0, 1, 2, 3, 4, 3, 2, 1, 0}},
      {10, {0, 1, 2, 3, 4, 4, 3, 2, 1, 0}},
      {12, {0, 1, 2, 3, 4, 6, 6, 4, 3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("width " + std::to_string(c.width));
    const Rows source = picture_forms::random_picture(c.width, 9, c.width);
    picture_forms::load_current(ed, source);
    editing::mirror_left_to_right(ed);
    picture_forms::expect_all_forms(ed, map_columns(source, c.columns));
  }
}

// Rounds the middle as the left to right mirror does, but from row h - 1 - m on, row r takes
// source row h - 1 - r, so no middle row is lost. At height 8, m is 4: row 3 takes source row 4
// and row 4 takes source row 3, which swaps the two.
TEST_F(Tools, MirrorTopToBottomKeepsTheTopPartWithTheRoundedMiddle) {
  struct Case {
    int height;
    Transform transform;
    // For the reversed variant this is h - 1 - m, for example 12 - 1 - 6 = 5. At height 9 it is
    // the middle row 4, which keeps its place but still has its pixels reversed.
    int first_reversed;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {8, editing::mirror_top_to_bottom, NoneReversed, {0, 1, 2, 4, 3, 2, 1, 0}},
      {9, editing::mirror_top_to_bottom, NoneReversed, {0, 1, 2, 3, 4, 3, 2, 1, 0}},
      {10, editing::mirror_top_to_bottom, NoneReversed, {0, 1, 2, 3, 4, 4, 3, 2, 1, 0}},
      {12, editing::mirror_top_to_bottom, NoneReversed, {0, 1, 2, 3, 4, 6, 5, 4, 3, 2, 1, 0}},
      // The rows written by the second loop (h - 1 - m ... h - 1) reversed.
      {8, editing::mirror_top_to_bottom_reversed, 3, {0, 1, 2, 4, 3, 2, 1, 0}},
      {9, editing::mirror_top_to_bottom_reversed, 4, {0, 1, 2, 3, 4, 3, 2, 1, 0}},
      {12, editing::mirror_top_to_bottom_reversed, 5, {0, 1, 2, 3, 4, 6, 5, 4, 3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("height " + std::to_string(c.height) +
                 (c.first_reversed != NoneReversed ? " reversed" : ""));
    const Rows source = picture_forms::random_picture(11, c.height, c.height);
    picture_forms::load_current(ed, source);
    c.transform(ed);
    picture_forms::expect_all_forms(ed, map_rows(source, c.rows, c.first_reversed));
  }
}

TEST_F(Tools, MirrorHorizontalReversesEveryRow) {
  const Rows source = picture_forms::random_picture(13, 10, 3);
  picture_forms::load_current(ed, source);
  editing::mirror_horizontal(ed);
  picture_forms::expect_all_forms(ed, reversed_rows(source));
  editing::mirror_horizontal(ed);
  picture_forms::expect_all_forms(ed, source);
}

// D(c, r) = S(r, w - 1 - c) where the turned picture reaches, 0 elsewhere.
Rows turned_clockwise(const Rows& s) {
  // The result keeps the size of the source, which must have at least one row. The two conditions
  // in the loop keep the source row w - 1 - c below h and the source column r below w. For "abc"
  // over "def" the result is "0da" over "0eb": the turned picture would be 2 wide and 3 high, so
  // its third row, made of c and f, is cut off and column 0 stays '0'.
  const int h = static_cast<int>(s.size());
  const int w = static_cast<int>(s[0].size());
  Rows out(h, std::string(w, '0'));
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      if (c >= w - h && r < w) out[r][c] = s[w - 1 - c][r];
  return out;
}

TEST_F(Tools, Rotate90TurnsClockwiseAnchoredTopRightAndClipped) {
  struct Case {
    int w, h;
  };
  // Squares lose nothing, while the other sizes are clipped: 8 x 50 keeps only its first 8 source
  // rows, 50 x 8 only its first 8 source columns.
  const Case cases[] = {{9, 9}, {50, 50}, {10, 20}, {20, 10}, {8, 50}, {50, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const Rows source = picture_forms::random_picture(c.w, c.h, c.w * 100 + c.h, false);
    picture_forms::load_current(ed, source);
    editing::rotate_90(ed);
    const Rows expected = turned_clockwise(source);
    picture_forms::expect_all_forms(ed, expected);
    // Pixels written left of the board are gone; so is everything below
    // and right of the picture on the board.
    for (int y = 380; y <= 430; ++y)
      for (int x = 470; x <= 570; ++x) {
        // The picture's top left corner on the board is (520, 380). Turned, the 8 x 50 case is 50
        // wide and would reach left to 520 + 8 - 50 = 478, which the scan from 470 covers. Its
        // ends 570 and 430 lie one pixel beyond a picture of 50 x 50.
        const bool in_picture = x >= 520 && x < 520 + c.w && y < 380 + c.h;
        if (!in_picture) {
          // ASSERT stops at the first stray pixel; EXPECT could report up to 51 * 101 of them for
          // one case.
          ASSERT_EQ(frame::read_pixel(ed.screen, x, y), 0) << x << "," << y;
        }
      }
  }
}

// Relies on random_picture with a last argument of false giving no '0' pixels, since a black
// source pixel would look like a lost one in the wide case.
TEST_F(Tools, Rotate90OfTallAndWidePicturesLosesTheTurnedOffPart) {
  // 10 wide, 20 high: rows 10 to 19 of the result are black.
  picture_forms::load_current(ed, picture_forms::random_picture(10, 20, 7, false));
  editing::rotate_90(ed);
  // The check below compares two truths, so it also fails if one of rows 0 to 9 is entirely black.
  const Rows tall = picture_forms::thumbnail(ed);
  for (int r = 0; r < 20; ++r)
    EXPECT_EQ(tall[r].find_first_not_of('0') == std::string::npos, r >= 10) << "row " << r;
  // 20 wide, 10 high: columns 0 to 9 are black.
  picture_forms::load_current(ed, picture_forms::random_picture(20, 10, 8, false));
  editing::rotate_90(ed);
  for (const std::string& row : picture_forms::thumbnail(ed)) {
    EXPECT_EQ(row.substr(0, 10), std::string(10, '0'));
    EXPECT_EQ(row.substr(10).find('0'), std::string::npos);
  }
}

// Applying a transform `times` times restores the picture, on slots of
// both thumbnail columns, the top and the bottom row.
TEST_F(Tools, TransformsReturnToTheStartAfterTheirPeriod) {
  struct Case {
    const char* name;
    Transform transform;
    int w, h;
    int times;
  };
  // A cyclic shift by one pixel has the length of its axis as period: 13 for the height, 11 for
  // the width. The turn needs a square, as any other shape loses pixels that four turns can't
  // bring back.
  const Case cases[] = {
      {"mirror_horizontal", editing::mirror_horizontal, 15, 9, 2},
      {"rotate_90", editing::rotate_90, 12, 12, 4},
      {"shift_up", shift_up, 9, 13, 13},
      {"shift_down", shift_down, 9, 13, 13},
      {"shift_left", shift_left, 11, 8, 11},
      {"shift_right", shift_right, 11, 8, 11},
      {"shift_up 50", shift_up, 50, 50, 50},
      {"shift_right 50", shift_right, 50, 50, 50},
  };
  for (int slot : {1, 6, 12}) {
    select_slot(slot);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " on slot " + std::to_string(slot));
      const Rows source = picture_forms::random_picture(c.w, c.h, slot + c.times);
      picture_forms::load_current(ed, source);
      for (int i = 0; i < c.times; ++i) {
        c.transform(ed);
        // Without this check a transform that does nothing would pass, because the picture would
        // equal the source at the end as well.
        if (i == 0) {
          ASSERT_NE(picture_forms::thumbnail(ed), source);
        }
      }
      picture_forms::expect_all_forms(ed, source);
    }
  }
}

TEST_F(Tools, ShiftsMoveByOnePixelCyclically) {
  const Rows source = picture_forms::random_picture(9, 11, 21);
  const int w = 9, h = 11;
  std::vector<int> up, down, left, right;
  // Entry i names the source row that ends up in row i. Adding h before the remainder keeps it
  // from going negative: for i = 0, (0 + 11 - 1) % 11 is 10, whereas -1 % 11 is -1 in C++.
  for (int i = 0; i < h; ++i) {
    up.push_back((i + 1) % h);
    down.push_back((i + h - 1) % h);
  }
  for (int i = 0; i < w; ++i) {
    left.push_back((i + 1) % w);
    right.push_back((i + w - 1) % w);
  }
  struct Case {
    const char* name;
    Transform transform;
    Rows expected;
  };
  const Case cases[] = {
      {"up", shift_up, map_rows(source, up)},
      {"down", shift_down, map_rows(source, down)},
      {"left", shift_left, map_columns(source, left)},
      {"right", shift_right, map_columns(source, right)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picture_forms::load_current(ed, source);
    c.transform(ed);
    picture_forms::expect_all_forms(ed, c.expected);
  }
}

// Button 4 of the tool panel: three complete transforms in a row.
TEST_F(Tools, MirrorTurnMirrorOfASquarePicture) {
  const Rows source = picture_forms::random_picture(10, 10, 5);
  picture_forms::load_current(ed, source);
  editing::mirror_top_to_bottom(ed);
  // Read back from the editor instead of computed, so the expectation below depends only on the
  // turn and the second mirror. The square shape keeps the turn from clipping anything.
  const Rows mirrored = picture_forms::thumbnail(ed);
  editing::rotate_90(ed);
  editing::mirror_top_to_bottom(ed);
  const Rows turned = turned_clockwise(mirrored);
  picture_forms::expect_all_forms(ed, map_rows(turned, {0, 1, 2, 3, 4, 4, 3, 2, 1, 0}));
}

// Program time taken by ten transforms in a row: the shifts end with the
// 0.15 s pause, the others with the 0.2 s pause, both counted in clock ticks.
TEST_F(Tools, ShiftsPauseShorterThanTheToolPanelTransforms) {
  struct Case {
    const char* name;
    Transform transform;
    double min_s, max_s;
  };
  // Ten pauses come to 1.5 s for the shifts and 2.0 s for the others. The two ranges don't
  // overlap, so a transform with the other kind's pause fails.
  const Case cases[] = {
      {"shift_left", shift_left, 1.4, 1.8},
      {"shift_down", shift_down, 1.4, 1.8},
      {"mirror_horizontal", editing::mirror_horizontal, 2.0, 2.4},
      {"rotate_90", editing::rotate_90, 2.0, 2.4},
  };
  picture_forms::load_current(ed, picture_forms::random_picture(20, 20, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading the picture stays outside the measured time, and each case goes on with the picture
    // the previous one left.
    const double start = t.platform->time_s();
    for (int i = 0; i < 10; ++i) c.transform(ed);
    const double took = t.platform->time_s() - start;
    EXPECT_GE(took, c.min_s);
    EXPECT_LE(took, c.max_s);
  }
}

TEST_F(Tools, TransformsLeaveThePointerAsTheyFoundIt) {
  const Transform all[] = {editing::mirror_horizontal,
                           editing::mirror_left_to_right,
                           editing::mirror_top_to_bottom,
                           editing::mirror_top_to_bottom_reversed,
                           editing::rotate_90,
                           shift_up,
                           shift_down,
                           shift_left,
                           shift_right};
  picture_forms::load_current(ed, picture_forms::random_picture(8, 8, 2));
  // The count is compared with its value before the transforms, not with zero, and after each one,
  // so that a hide too many in one can't be cancelled by a show too many in another.
  const int hidden = ed.pointer.hide_count;
  for (Transform f : all) {
    f(ed);
    EXPECT_EQ(ed.pointer.hide_count, hidden);
  }
}

// Plays a script of clicks through the running editor, repeats the same work on a second editor by
// direct calls, and compares the pictures.
TEST(ToolPanel, ToolBoxesAndShiftArrowsOfTheRunningEditor) {
  // Paint three boxes, then tool box 1, tool box 6, tool box 4 and the up
  // and left shift arrows.
  const std::string paint = "click 3 3\nwait 0.1\nclick 45 9\nwait 0.1\nclick 291 141\nwait 0.1\n";
  std::string tools;
  for (int k : {1, 6, 4}) tools += picture_forms::click_tool_box(k);
  const std::string arrows = "click 325 140\nwait 0.5\nclick 133 325\nwait 0.5\n";
  TestEditor t(std::string(test_support::SkipIntro) + paint + tools + arrows);
  EXPECT_EQ(t.run(), 0);

  TestEditor direct;
  direct.set_up();
  Editor& e = *direct.ed;
  picture_forms::load_current(
      e, picture_forms::picture_with(50, 50, {{0, 0, 15}, {7, 1, 15}, {48, 23, 15}}));
  // Same order as the script: box 1 is the first step, box 6 the second, box 4 the next three,
  // then the two arrows. Order matters, since mirrors and turns don't commute.
  const Transform steps[] = {editing::mirror_horizontal,
                             editing::rotate_90,
                             editing::mirror_top_to_bottom,
                             editing::rotate_90,
                             editing::mirror_top_to_bottom,
                             shift_up,
                             shift_left};
  for (Transform f : steps) f(e);
  // The directly driven editor supplies the expected picture, so this checks which transforms the
  // clicks start; the tests above check what the transforms do.
  picture_forms::expect_all_forms(*t.ed, picture_forms::thumbnail(e));
  // Three beeps, one for each tool box, and none for the arrows.
  EXPECT_EQ(t.platform->sounds().size(), 3u);
}

}  // namespace
