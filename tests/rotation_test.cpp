// Tests of the free rotation: the point pipeline through apply_rotation, the
// angle display, the spin of the preview and accepting it.
#include "editing/rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/editor.h"
#include "devices/bitmap_text.h"
#include "picture_forms.h"
#include "support/test_support.h"

namespace {

using picture_forms::Pixel;
using picture_forms::Rows;
using test_support::TestEditor;

struct Rotation : ::testing::Test {
  TestEditor t;
  Editor& ed = *t.ed;
  void SetUp() override { t.set_up(); }

  void apply(int angle) {
    ed.layout.rotation_angle = angle;
    editing::apply_rotation(ed);
  }
};

TEST_F(Rotation, AngleZeroAndFullTurnLeaveThePictureUnchanged) {
  for (int angle : {0, 360}) {
    for (int size : {8, 9, 10, 50}) {
      SCOPED_TRACE("angle " + std::to_string(angle) + ", size " + std::to_string(size));
      const Rows source = picture_forms::random_picture(size, size, angle + size, false);
      picture_forms::load_current(ed, source);
      apply(angle);
      picture_forms::expect_all_forms(ed, source);
    }
  }
}

TEST_F(Rotation, QuarterAndHalfTurnsMoveSinglePixels) {
  struct Case {
    int size, angle;
    Pixel from;
    int to_col, to_row;  // -1: turned off the picture and lost
  };
  // 90 degrees: (col, row) goes to (fw - (row - fh), fh + (col - fw)).
  const Case cases[] = {
      {9, 90, {0, 0, 12}, 8, 0},    {9, 90, {2, 7, 5}, 1, 2},     {50, 90, {3, 40, 9}, 10, 3},
      {10, 90, {9, 0, 4}, 10, -1},  {10, 90, {9, 1, 4}, 9, 9},    {9, 180, {0, 0, 14}, 8, 8},
      {9, 180, {6, 2, 3}, 2, 6},    {10, 180, {0, 3, 7}, -1, -1}, {10, 180, {1, 3, 7}, 9, 7},
      {50, 180, {49, 49, 1}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size) + ", angle " + std::to_string(c.angle) +
                 ", pixel " + std::to_string(c.from.col) + "," + std::to_string(c.from.row));
    picture_forms::load_current(ed, picture_forms::picture_with(c.size, c.size, {c.from}));
    apply(c.angle);
    std::vector<Pixel> expected;
    if (c.to_col >= 0 && c.to_col < c.size && c.to_row >= 0)
      expected.push_back({c.to_col, c.to_row, c.from.colour});
    picture_forms::expect_all_forms(ed, picture_forms::picture_with(c.size, c.size, expected));
  }
}

TEST_F(Rotation, QuarterTurnOfASquarePictureMatchesRotate90) {
  // On an odd square the pipeline turns exactly, like the tool-panel turn.
  const Rows source = picture_forms::random_picture(9, 9, 4, false);
  picture_forms::load_current(ed, source);
  apply(90);
  Rows expected(9, std::string(9, '0'));
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) expected[r][c] = source[8 - c][r];
  picture_forms::expect_all_forms(ed, expected);
}

TEST_F(Rotation, BlackPicturesHaveNoPoints) {
  const Rows black(12, std::string(12, '0'));
  picture_forms::load_current(ed, black);
  apply(45);
  picture_forms::expect_all_forms(ed, black);
  t.platform->set_device(380, 240, 0);
  editing::spin_preview(ed, 2);
  EXPECT_EQ(picture_forms::preview(ed), black);
}

TEST_F(Rotation, ApplyClearsTheBoardAroundThePreview) {
  picture_forms::load_current(ed, picture_forms::random_picture(50, 50, 9, false));
  apply(45);
  // A turn by 45 degrees throws the corners off the picture; the outlines
  // around the board remove them.
  for (int y = 370; y <= 440; ++y)
    for (int x = 510; x <= 580; ++x) {
      if (x >= 520 && x < 570 && y >= 380 && y < 430) continue;
      ASSERT_EQ(frame::read_pixel(ed.screen, x, y), 0) << x << "," << y;
    }
  picture_forms::expect_all_forms(ed, picture_forms::thumbnail(ed));
}

// The angle field after a step, drawn as the panel shows it.
Rows angle_field(Editor& ed) { return test_support::read_rows(ed.screen, 392, 266, 26, 11); }

TEST_F(Rotation, StepAngleWrapsAndShowsThreeDigits) {
  struct Case {
    int start, d, steps, end;
    const char* shown;
  };
  const Case cases[] = {
      {45, -1, 9, 36, "036"}, {1, -1, 1, 360, "360"}, {359, 1, 1, 0, "000"}, {0, -1, 1, 360, "360"},
      {360, 1, 1, 0, "000"},  {8, 1, 2, 10, "010"},   {3, 1, 2, 5, "005"},   {99, 1, 1, 100, "100"},
  };
  auto reference = std::make_unique<frame::Screen>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " stepped " + std::to_string(c.d) + " x " +
                 std::to_string(c.steps));
    ed.layout.rotation_angle = c.start;
    const double before = t.platform->time_s();
    for (int i = 0; i < c.steps; ++i) editing::step_angle(ed, c.d);
    const double took = t.platform->time_s() - before;
    EXPECT_EQ(ed.layout.rotation_angle, c.end);
    EXPECT_EQ(editing::format_angle(*t.ed).size(), 3u);
    // format_angle cleared the field: draw the text as step_angle does and compare.
    frame::fill_box(*reference, 392, 266, 417, 276, 0);
    devices::draw_text(*reference, c.shown, 392, 266, 14, 1);
    editing::step_angle(ed, -c.d);
    editing::step_angle(ed, c.d);
    EXPECT_EQ(angle_field(ed), test_support::read_rows(*reference, 392, 266, 26, 11));
    // About 0.1 s a step, in clock ticks of 1/18.2 s.
    EXPECT_GE(took, c.steps * 0.05);
    EXPECT_LE(took, c.steps * 0.12);
  }
  ed.layout.rotation_angle = 5;
  EXPECT_EQ(editing::format_angle(ed), "005");
  ed.layout.rotation_angle = 45;
  EXPECT_EQ(editing::format_angle(ed), "045");
  ed.layout.rotation_angle = 360;
  EXPECT_EQ(editing::format_angle(ed), "360");
}

// The board as the pipeline leaves it for one gamma, computed on a second
// editor from the same picture.
Rows board_for_gamma(const Rows& picture, int gamma) {
  TestEditor other;
  other.set_up();
  picture_forms::load_current(*other.ed, picture);
  editing::collect_points(*other.ed);
  other.ed->rotation.rotation_gamma = gamma;
  editing::transform_points(*other.ed);
  editing::draw_points(*other.ed);
  return picture_forms::preview(*other.ed);
}

TEST_F(Rotation, GammaOf270LeavesEveryPointInPlace) {
  const Rows source = picture_forms::random_picture(50, 50, 11, false);
  EXPECT_EQ(board_for_gamma(source, 270), source);
}

struct SpinCase {
  int step;
  double hold_s;
  bool odd;  // the clockwise spin past 360 goes on on odd angles
};

TEST_F(Rotation, SpinTurnsThePreviewWhileTheButtonIsHeldAndAcceptStoresIt) {
  const SpinCase cases[] = {{2, 0.5, false}, {2, 6.0, true}, {-2, 0.5, false}, {-2, 6.0, false}};
  const Rows source = picture_forms::random_picture(20, 14, 3, false);
  for (const SpinCase& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step) + ", held " + std::to_string(c.hold_s));
    TestEditor spin("wait " + std::to_string(c.hold_s) + "\nbuttons 0\nwait 1\n");
    spin.set_up();
    Editor& e = *spin.ed;
    picture_forms::load_current(e, source);
    const int angle = e.layout.rotation_angle;
    spin.platform->set_device(380, 240, 1);
    const double start = spin.platform->time_s();
    editing::spin_preview(e, c.step);
    EXPECT_GE(spin.platform->time_s() - start, c.hold_s - 0.1);
    const int gamma = e.rotation.rotation_gamma;
    EXPECT_GE(gamma, 0);
    EXPECT_LE(gamma, 360);
    EXPECT_EQ(gamma % 2 != 0, c.odd) << gamma;
    // The board keeps the last frame shown, one step before the final gamma.
    int shown = gamma - c.step;
    if (c.odd && shown < 1) shown += 360;
    if (shown > 360) shown -= 360;
    const Rows board = picture_forms::preview(e);
    EXPECT_NE(board, source);
    EXPECT_EQ(board, board_for_gamma(source, shown)) << "gamma " << gamma;
    // Neither the angle nor the store changed; accepting stores the board.
    EXPECT_EQ(e.layout.rotation_angle, angle);
    EXPECT_EQ(picture_forms::stored(e), source);
    EXPECT_EQ(picture_forms::thumbnail(e), source);
    editing::accept_board(e);
    picture_forms::expect_all_forms(e, board);
  }
}

TEST_F(Rotation, AcceptWithoutSpinKeepsThePicture) {
  const Rows source = picture_forms::random_picture(17, 23, 8);
  picture_forms::load_current(ed, source);
  editing::accept_board(ed);
  picture_forms::expect_all_forms(ed, source);
}

TEST(RotationPanel, ControlsOfTheRunningEditor) {
  // Paint a box, step the angle from 45 down to 43, apply; then spin the
  // preview briefly and accept it.
  const std::string paint = "click 243 153\nwait 0.3\n";
  const std::string steps = "click 365 270\nwait 0.3\nclick 365 270\nwait 0.3\n";
  const std::string apply = "click 403 292\nwait 0.5\n";
  const std::string spin = "move 380 240\nbuttons 1\nwait 0.3\nbuttons 0\nwait 0.3\n";
  const std::string accept = "click 457 239\nwait 0.5\n";
  TestEditor t(std::string(test_support::SkipIntro) + paint + steps + apply + "wait 0.2\n" + spin +
               accept);
  EXPECT_EQ(t.run(), 0);
  EXPECT_EQ(t.ed->layout.rotation_angle, 43);

  // The same on a second editor, calling the actions directly.
  TestEditor direct;
  direct.set_up();
  Editor& e = *direct.ed;
  picture_forms::load_current(e, picture_forms::picture_with(50, 50, {{40, 25, 15}}));
  e.layout.rotation_angle = 43;
  editing::apply_rotation(e);
  const Rows applied = picture_forms::thumbnail(e);
  EXPECT_NE(applied, picture_forms::picture_with(50, 50, {{40, 25, 15}}));
  // The spin moved the pixel further; accepting stored the board as shown.
  const Rows result = picture_forms::thumbnail(*t.ed);
  EXPECT_NE(result, applied);
  int lit = 0;
  for (const std::string& row : result)
    lit += static_cast<int>(std::count(row.begin(), row.end(), 'f'));
  EXPECT_EQ(lit, 1);
  picture_forms::expect_all_forms(*t.ed, result);
}

}  // namespace
