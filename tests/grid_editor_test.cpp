// The grid editor and palette: painting, colours, filling, slots, copying
// and size changes, driven through passes of the main loop.
#include "editing/grid_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_loop.h"
#include "frame/device_ops.h"
#include "frame/screen.h"
#include "pictures/picture_store.h"
#include "support/grid_invariant.h"
#include "support/test_support.h"

using test_support::grid_invariant_holds;
using test_support::grid_rows;
using test_support::read_rows;
using test_support::stored_rows;
using test_support::TestEditor;
using test_support::thumbnail_rows;

namespace {

constexpr int Left = 1, Right = 2;

// Presses the buttons at (x, y) for one pass and releases them in the next.
void click(TestEditor& t, int x, int y, int buttons = Left) {
  t.platform->set_device(x, y, buttons);
  app::main_loop_pass(*t.ed);
  // The release needs a pass of its own; otherwise the next click would reach the loop as a button
  // still held down.
  t.platform->set_device(x, y, 0);
  app::main_loop_pass(*t.ed);
}

// Counts all sounds of exactly this frequency since the editor was set up, so a test that clicks
// several times has to compare running totals.
int sounds_at(const TestEditor& t, double hz) {
  int n = 0;
  for (const auto& s : t.platform->sounds()) n += s.frequency_hz == hz;
  return n;
}

// The rows cut or padded with black to w x h.
std::vector<std::string> resized(std::vector<std::string> rows, int w, int h) {
  // Rows are cut or added at the bottom and columns at the right, so the top left part keeps its
  // place. Added rows already have the new width; the loop then adjusts the old ones.
  rows.resize(h, std::string(w, '0'));
  for (std::string& r : rows) r.resize(w, '0');
  return rows;
}

struct Editing : ::testing::Test {
  void SetUp() override { t.set_up(); }
  Editor& ed() { return *t.ed; }
  void click(int x, int y, int buttons = Left) { ::click(t, x, y, buttons); }
  int box(int col, int row) { return pictures::grid_box_colour(ed(), col, row); }
  // Gives every slot its own full-size picture: pixel (c, r) of slot s has
  // colour (c + 2r + s) mod 16.
  void fill_every_slot() {
    for (int s = 1; s <= 12; ++s) {
      std::vector<std::string> rows;
      for (int r = 0; r < 50; ++r) {
        std::string row;
        for (int c = 0; c < 50; ++c) row += "0123456789abcdef"[(c + 2 * r + s) % 16];
        rows.push_back(row);
      }
      test_support::draw_rows(ed().screen, ed().store.slot_x[s], ed().store.slot_y[s], rows);
      pictures::capture_slot(ed(), s);
    }
    pictures::grid_from_thumbnail(ed());
  }

  TestEditor t;
};

// A box is 6 pixels wide and high, so the box is the pointer position divided by 6, rounded down:
// 5 gives 0, 6 gives 1 and 299 gives 49, the last one.
TEST_F(Editing, PaintAndEraseTheBoxUnderThePointer) {
  struct Case {
    int x, y, col, row;
  };
  // A pointer on a grid line addresses the box to its right or below.
  const Case cases[] = {
      {0, 0, 0, 0}, {6, 0, 1, 0}, {5, 11, 0, 1}, {17, 12, 2, 2}, {299, 299, 49, 49}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "click at " << c.x << ", " << c.y);
    click(c.x, c.y, Left);
    EXPECT_EQ(box(c.col, c.row), 15);
    // The thumbnail of slot 1, the current slot, starts at (500, 0), so a box shows there at 500
    // plus its column.
    EXPECT_EQ(frame::read_pixel(ed().screen, 500 + c.col, c.row), 15);
    EXPECT_TRUE(grid_invariant_holds(ed()));
    click(c.x, c.y, Right);
    EXPECT_EQ(box(c.col, c.row), 0);
    EXPECT_TRUE(grid_invariant_holds(ed()));
  }
  EXPECT_EQ(t.platform->sounds().size(), 0u);  // painting is silent
}

TEST_F(Editing, ClicksBesideTheGridPaintNothing) {
  const auto before = ed().screen.pixels;
  click(300, 10);  // x = 6 w is the border line, outside
  click(10, 300);
  EXPECT_TRUE(before == ed().screen.pixels);
}

// The button is never released between the passes. x runs from 20 to 56 in steps of one box, which
// gives columns 3 to 9, and y = 20 lies in row 3.
TEST_F(Editing, HeldButtonPaintsATrail) {
  t.platform->set_device(20, 20, Left);
  for (int x = 20; x < 60; x += 6) {
    t.platform->set_device(x, 20, Left);
    app::main_loop_pass(ed());
  }
  for (int col = 3; col < 10; ++col) EXPECT_EQ(box(col, 3), 15) << col;
  EXPECT_TRUE(grid_invariant_holds(ed()));
}

TEST(Palette, ChoosesTheColourUnderThePointer) {
  struct Case {
    int x, y, expected;  // -1: no choice, the colour stays 5
  };
  // From x = 4 on each colour takes 16 columns, so 20 gives (20 - 4) / 16 = 1. Columns 0 to 3 give
  // colours of their own, and 260 is the last column that counts, still as 15. Rows 456 to 475
  // count, both ends included.
  const Case cases[] = {
      {0, 460, 8},    {1, 460, 7},    {2, 460, 14},  {3, 460, 7},    {4, 460, 0},    {19, 460, 0},
      {20, 460, 1},   {35, 460, 1},   {36, 460, 2},  {243, 460, 14}, {244, 460, 15}, {260, 460, 15},
      {261, 460, -1}, {100, 455, -1}, {100, 456, 6}, {100, 475, 6},  {100, 476, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "click at " << c.x << ", " << c.y);
    // A new editor for each case starts the sounds at zero. The first click chooses colour 5 and
    // beeps once, so a second beep shows that the tested click chose something.
    TestEditor t;
    t.set_up();
    click(t, 16 * 5 + 10, 465);
    ASSERT_EQ(t.ed->store.current_colour, 5);
    click(t, c.x, c.y);
    const int expected = c.expected < 0 ? 5 : c.expected;
    EXPECT_EQ(t.ed->store.current_colour, expected);
    EXPECT_EQ(frame::read_pixel(t.ed->screen, 285, 465), expected);  // the indicator
    EXPECT_EQ(sounds_at(t, 800), c.expected < 0 ? 1 : 2);            // a beep per choice
  }
}

TEST_F(Editing, RightButtonOnTheIndicatorFillsThePicture) {
  click(16 * 9 + 10, 465);  // colour 9
  click(20, 20);            // one box already 9
  struct Case {
    int x, y, buttons;
    bool fills;
  };
  // The first four cases lie one pixel outside the left, right, upper and lower edge, the fifth
  // uses the wrong button. The case that fills comes last, because the grid stays filled and would
  // spoil the check of a later one.
  const Case cases[] = {{274, 465, Right, false}, {296, 465, Right, false},
                        {285, 452, Right, false}, {285, 476, Right, false},
                        {285, 465, Left, false},  {275, 453, Right, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "click at " << c.x << ", " << c.y);
    click(c.x, c.y, c.buttons);
    const auto rows = grid_rows(ed());
    const std::vector<std::string> all_nine(50, std::string(50, '9'));
    EXPECT_EQ(rows == all_nine, c.fills);
    EXPECT_TRUE(grid_invariant_holds(ed()));
  }
}

TEST_F(Editing, PictChoosesTheSlotAndWrapsAround) {
  // With a different picture in every slot, a grid left on the old slot would break the invariant.
  fill_every_slot();
  struct Step {
    int buttons, slot;
    const char* field;  // the number at row 30, columns 67-68
  };
  // Slot 1 is current at the start, so the left button goes back past it to 12 and the right
  // button returns from 12 to 1.
  const Step steps[] = {{Left, 12, "12"}, {Right, 1, " 1"}, {Right, 2, " 2"}, {Left, 1, " 1"}};
  for (const Step& s : steps) {
    click(400, 65, s.buttons);
    ASSERT_EQ(ed().store.current_slot, s.slot);
    EXPECT_TRUE(grid_invariant_holds(ed()));
    for (int k = 1; k <= 12; ++k)
      EXPECT_EQ(frame::read_pixel(ed().screen, ed().store.slot_x[k] - 2, ed().store.slot_y[k] + 2),
                k == s.slot ? 12 : 0)
          << "marker of slot " << k;
    // Digit cells: a blank cell holds no white pixel.
    for (int i = 0; i < 2; ++i) {
      // Text cells are 8 pixels wide and 16 high: columns 67 and 68 begin at x = 528 and 536, and
      // row 30 begins at y = 464. For slots below 10 the first cell must be blank, so the 1 of
      // "12" may not stay behind.
      bool white = false;
      for (int y = 464; y < 480; ++y)
        for (int x = 528 + 8 * i; x < 536 + 8 * i; ++x)
          white = white || frame::read_pixel(ed().screen, x, y) == 15;
      EXPECT_EQ(white, s.field[i] != ' ') << "cell " << i << " for slot " << s.slot;
    }
  }
}

TEST_F(Editing, ThumbnailClickCopiesThatSlotIntoTheCurrentOne) {
  fill_every_slot();
  const auto slot3 = thumbnail_rows(ed(), 3);
  // Taken before the click, so that the last comparison proves the two slots differed and the copy
  // really changed slot 1.
  const auto slot1 = thumbnail_rows(ed(), 1);
  click(501, 121);  // slot 3, band 2
  EXPECT_EQ(thumbnail_rows(ed(), 1), slot3);
  EXPECT_EQ(thumbnail_rows(ed(), 3), slot3);
  EXPECT_EQ(stored_rows(ed(), 3), slot3);
  EXPECT_TRUE(grid_invariant_holds(ed()));
  EXPECT_EQ(sounds_at(t, 880), 1);
  EXPECT_NE(slot1, slot3);

  // Onto itself: nothing changes, but the tone sounds.
  click(501, 1);
  // Slot 1 still holds the copy of slot 3 made by the first click.
  EXPECT_EQ(thumbnail_rows(ed(), 1), slot3);
  EXPECT_TRUE(grid_invariant_holds(ed()));
  EXPECT_EQ(sounds_at(t, 880), 2);
}

TEST_F(Editing, SizeButtonsStopAtTheirLimits) {
  // 42 clicks take the width from 50 down to 8; the click after them must change nothing, which
  // the comparison of the whole screen shows.
  for (int w = 50; w > 8; --w) click(400, 85, Left);
  ASSERT_EQ(ed().store.picture_width, 8);
  const auto at_eight = ed().screen.pixels;
  click(400, 85, Left);
  EXPECT_EQ(ed().store.picture_width, 8);
  EXPECT_TRUE(at_eight == ed().screen.pixels);

  // Stops at 49, so that the step onto the upper limit itself is checked apart from the refused
  // one after it.
  for (int w = 8; w < 49; ++w) click(400, 85, Right);
  ASSERT_EQ(ed().store.picture_width, 49);
  click(400, 85, Right);
  EXPECT_EQ(ed().store.picture_width, 50);
  const auto at_fifty = ed().screen.pixels;
  click(400, 85, Right);
  click(400, 105, Right);
  EXPECT_EQ(ed().store.picture_width, 50);
  EXPECT_EQ(ed().store.picture_height, 50);
  EXPECT_TRUE(at_fifty == ed().screen.pixels);
}

TEST_F(Editing, SizeChangeKeepsTheTopLeftPartOfEverySlot) {
  fill_every_slot();
  std::vector<std::vector<std::string>> expected(13);
  for (int s = 1; s <= 12; ++s) expected[s] = thumbnail_rows(ed(), s);

  struct Step {
    int y, buttons, w, h;
  };
  // Shrink, then grow back: the lost column or row comes back black.
  const Step steps[] = {
      {85, Left, 49, 50}, {85, Right, 50, 50}, {105, Left, 50, 49}, {105, Right, 50, 50}};
  for (const Step& st : steps) {
    click(400, st.y, st.buttons);
    ASSERT_EQ(ed().store.picture_width, st.w);
    ASSERT_EQ(ed().store.picture_height, st.h);
    EXPECT_EQ(ed().store.last_element, pictures::estimate_elements(st.w, st.h));
    EXPECT_TRUE(grid_invariant_holds(ed()));
    for (int s = 1; s <= 12; ++s) {
      SCOPED_TRACE(testing::Message() << "slot " << s << " at " << st.w << " x " << st.h);
      expected[s] = resized(expected[s], st.w, st.h);
      EXPECT_EQ(thumbnail_rows(ed(), s), expected[s]);
      EXPECT_EQ(stored_rows(ed(), s), expected[s]);
      // One column and one row beyond the picture are black.
      const int x0 = ed().store.slot_x[s], y0 = ed().store.slot_y[s];
      EXPECT_EQ(read_rows(ed().screen, x0 + st.w, y0, 1, st.h),
                std::vector<std::string>(st.h, "0"));
      EXPECT_EQ(read_rows(ed().screen, x0, y0 + st.h, st.w, 1),
                std::vector<std::string>{std::string(st.w, '0')});
    }
  }
}

TEST_F(Editing, GridFromThumbnailPausesAsTheCallerAsks) {
  struct Case {
    pictures::Pause pause;
    int ticks;  // 0.2 s and 0.15 s, counted in whole clock ticks
  };
  const Case cases[] = {{pictures::Pause::Edit, 4}, {pictures::Pause::Shift, 3}};
  for (const Case& c : cases) {
    const double t0 = frame::timer_seconds(ed());
    pictures::grid_from_thumbnail(ed(), c.pause);
    const double took = frame::timer_seconds(ed()) - t0;
    EXPECT_NEAR(took * frame::TicksPerSecond, c.ticks, 0.01);
  }
}

TEST_F(Editing, ThumbnailFromGridCopiesEveryBox) {
  for (int i = 0; i < 50; ++i) pictures::fill_grid_box(ed(), i, (3 * i) % 50, i % 16);
  pictures::thumbnail_from_grid(ed());
  EXPECT_TRUE(grid_invariant_holds(ed()));
  EXPECT_EQ(frame::read_pixel(ed().screen, 500 + 7, 21), 7);
}

// Painting a box updates only that pixel of the store and the preview; a
// whole capture of the thumbnail afterwards must change nothing, also where
// the entry or the preview was not a capture of the thumbnail before.
TEST(PaintBox, LeavesWhatAWholeCaptureGives) {
  struct Case {
    const char* what;
    void (*prepare)(Editor& ed);
  } cases[] = {
      {"a fresh 50 x 50 picture", [](Editor&) {}},
      {"a 17 x 13 picture",
       [](Editor& ed) {
         for (int i = 0; i < 33; ++i) editing::change_width(ed, Left);
         for (int i = 0; i < 37; ++i) editing::change_height(ed, Left);
       }},
      // The rotation panel's spin leaves the turned picture in the preview.
      {"a preview that shows another picture",
       [](Editor& ed) {
         for (int i = 0; i < 50; ++i)
           frame::plot(ed.screen, pictures::PreviewX + i, pictures::PreviewY + i / 2, i % 15 + 1);
       }},
      {"padding bits set in the entry, as a file may hold them",
       [](Editor& ed) {
         for (int i = 0; i < 33; ++i) editing::change_width(ed, Left);
         // Row 0, plane 0, third byte: columns 16 ... 23, of which 17 ... 23
         // lie beyond the width.
         ed.store.slot_array(ed.store.current_slot)[3] |= 0x0001;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestEditor t;
    t.set_up();
    Editor& ed = *t.ed;
    c.prepare(ed);
    unsigned seed = 5;
    for (int i = 0; i < 40; ++i) {
      seed = seed * 1103515245 + 12345;
      const int col = static_cast<int>(seed >> 8) % ed.store.picture_width;
      const int row = static_cast<int>(seed >> 16) % ed.store.picture_height;
      ed.store.current_colour = static_cast<int>(seed >> 24) % 16;
      click(t, 6 * col + 3, 6 * row + 3, i % 5 == 4 ? Right : Left);
      const frame::Screen painted = ed.screen;
      const std::vector<std::int16_t> stored = ed.store.elements;
      pictures::capture_current_picture(ed);
      ASSERT_TRUE(ed.screen.pixels == painted.pixels) << "paint " << i;
      ASSERT_EQ(ed.store.elements, stored) << "paint " << i;
      EXPECT_TRUE(grid_invariant_holds(ed));
    }
  }
}

}  // namespace
