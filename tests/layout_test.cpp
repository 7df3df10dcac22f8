// The editor screen: regions, art, status bar, sprites, and how the layout
// follows the picture size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editing/grid_editor.h"
#include "frame/screen.h"
#include "layout/art.h"
#include "layout/screen_layout.h"
#include "support/test_support.h"

using test_support::read_rows;
using test_support::TestEditor;

namespace {

// Mouse button codes as the size calls take them: resize_to passes Left to shrink a side and Right
// to grow it.
constexpr int Left = 1, Right = 2;

// Whether any pixel of the rectangle has the colour.
bool has_colour(const frame::Screen& s, int x1, int y1, int x2, int y2, int colour) {
  // Both ends of each range are included, so x2 and y2 name the last pixel looked at. If x2 lies
  // before x1, nothing is looked at and the answer is false.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (frame::read_pixel(s, x, y) == colour) return true;
  return false;
}

// Whether text cell (row, column) holds a character drawn in the colour.
bool cell_has(const frame::Screen& s, int row, int column, int colour) {
  // Rows and columns count from 1 and a cell is 8 x 16 pixels: cell (30, 48) covers x 376 to 383
  // and y 464 to 479.
  return has_colour(s, 8 * (column - 1), 16 * (row - 1), 8 * column - 1, 16 * row - 1, colour);
}

// Brings the picture to w x h with the size buttons.
void resize_to(Editor& ed, int w, int h) {
  // Both loops stop only on an exact match, so w and h must be sizes the buttons can reach. Going
  // through the editing calls, not writing the store directly, makes the layout follow at each
  // step.
  while (ed.store.picture_width != w)
    editing::change_width(ed, ed.store.picture_width < w ? Right : Left);
  while (ed.store.picture_height != h)
    editing::change_height(ed, ed.store.picture_height < h ? Right : Left);
}

TEST(Layout, FollowsThePictureSize) {
  struct Case {
    int w, h;
    layout::Point up, down, left, right;
  };
  // The positions follow from 6 pixels per grid box. Up is at (6w + 20, 3h - 18) with down 22
  // below it; left is at (3w - 22, 6h + 18) with right 26 beside it. For 20 x 30 that gives up
  // (140, 72) and left (38, 198).
  const Case cases[] = {
      {50, 50, {320, 132}, {320, 154}, {128, 318}, {154, 318}},
      {8, 8, {68, 6}, {68, 28}, {2, 66}, {28, 66}},
      {20, 30, {140, 72}, {140, 94}, {38, 198}, {64, 198}},
  };
  // This editor is never resized, so its arrows at 50 x 50 serve as the pattern for every case.
  TestEditor reference;
  reference.set_up();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    TestEditor t;
    t.set_up();
    Editor& ed = *t.ed;
    resize_to(ed, c.w, c.h);
    const layout::Layout& l = ed.layout;
    const int top = 6 * c.h;
    for (int k = 1; k <= 10; ++k) {
      // Boxes 1 to 5 form the upper row and 6 to 10 the lower one, 42 pixels apart. At height 50,
      // box 7 has its icon at x = 26 + 42 * 1 = 68 and y = 300 + 73 = 373.
      EXPECT_EQ(l.tool_icon_x[k], 26 + 42 * ((k - 1) % 5)) << k;
      EXPECT_EQ(l.tool_icon_y[k], top + (k <= 5 ? 51 : 73)) << k;
      // The outline starts 6 pixels left of the icon anchor and 1 above it. Its far corner is 32
      // right and 16 down, so a box is 33 x 17 pixels.
      const int bx = 20 + 42 * ((k - 1) % 5), by = top + (k <= 5 ? 50 : 72);
      EXPECT_EQ(frame::read_pixel(ed.screen, bx, by), 7) << k;
      EXPECT_EQ(frame::read_pixel(ed.screen, bx + 32, by + 16), 7) << k;
    }
    EXPECT_EQ(frame::read_pixel(ed.screen, 13, top + 43), 8);
    EXPECT_EQ(frame::read_pixel(ed.screen, 227, top + 95), 8);
    EXPECT_EQ(frame::read_pixel(ed.screen, 18, top + 48), 8);  // the dark grey face

    // Each arrow stands at its pen start, drawn exactly as at 50 x 50.
    const layout::Layout& r = reference.ed->layout;
    const std::pair<layout::Point, layout::Point> arrows[] = {{c.up, r.shift_up_pos},
                                                              {c.down, r.shift_down_pos},
                                                              {c.left, r.shift_left_pos},
                                                              {c.right, r.shift_right_pos}};
    const layout::Point placed[] = {l.shift_up_pos, l.shift_down_pos, l.shift_left_pos,
                                    l.shift_right_pos};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(placed[i].x, arrows[i].first.x) << "arrow " << i;
      EXPECT_EQ(placed[i].y, arrows[i].first.y) << "arrow " << i;
      // Whole 19 x 19 blocks are compared, so remains of an arrow from an earlier size would show
      // up here as well as a wrongly drawn one.
      EXPECT_EQ(read_rows(ed.screen, arrows[i].first.x, arrows[i].first.y, 19, 19),
                read_rows(reference.ed->screen, arrows[i].second.x, arrows[i].second.y, 19, 19))
          << "arrow " << i;
    }

    // Changing the size step by step leaves the screen a full redraw draws.
    const auto stepped = ed.screen.pixels;
    layout::redraw_editor_screen(ed);
    EXPECT_TRUE(stepped == ed.screen.pixels);
  }
}

TEST(Layout, SetUpAndRedrawDrawTheSameScreen) {
  TestEditor t;
  t.set_up();
  const auto set_up = t.ed->screen.pixels;
  layout::redraw_editor_screen(*t.ed);
  EXPECT_TRUE(set_up == t.ed->screen.pixels);
  EXPECT_EQ(t.ed->pointer.hide_count, 0);  // start-up showed it, the redraw kept it shown
}

TEST(Layout, FixedRegionsHaveTheirColours) {
  TestEditor t;
  t.set_up();
  struct Case {
    int x, y, colour;
    const char* what;
  };
  // All coordinates assume the start size of 50 x 50, where grid lines lie on multiples of 6 from
  // 0 to 300. That is why (300, 300) is still a grid corner and x = 301 is already black.
  const Case cases[] = {
      {0, 0, 8, "grid corner"},        {6, 150, 8, "vertical grid line"},
      {150, 6, 8, "horizontal line"},  {300, 300, 8, "grid corner"},
      {1, 1, 0, "black box"},          {301, 0, 0, "right of the grid"},
      {381, 11, 8, "column edge"},     {382, 12, 7, "column outline"},
      {383, 13, 14, "column outline"}, {384, 14, 7, "column outline"},
      {385, 15, 8, "column face"},     {392, 24, 1, "button face"},
      {371, 177, 8, "title frame"},    {374, 180, 7, "title frame"},
      {376, 182, 4, "title face"},     {394, 283, 4, "apply face"},
      {393, 282, 7, "apply frame"},    {448, 230, 4, "accept face"},
      {520, 380, 0, "preview"},        {498, 4, 12, "slot marker"},
      {498, 53, 12, "slot marker"},    {551, 54, 12, "slot marker"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frame::read_pixel(t.ed->screen, c.x, c.y), c.colour)
        << c.what << " at " << c.x << ", " << c.y;
  // Button k starts at y = 20k. For k = 3 the sides are probed at y 65, the lower edge at y 74,
  // and the white label is looked for between y 63 and 71.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(frame::read_pixel(t.ed->screen, 388, 20 * k + 5), 12) << "button " << k;
    EXPECT_EQ(frame::read_pixel(t.ed->screen, 420, 20 * k + 5), 12) << "button " << k;
    EXPECT_EQ(frame::read_pixel(t.ed->screen, 400, 20 * k + 14), 12) << "button " << k;
    EXPECT_TRUE(has_colour(t.ed->screen, 392, 20 * k + 3, 416, 20 * k + 11, 15)) << "label " << k;
  }
  const layout::Layout& l = t.ed->layout;
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(frame::read_pixel(t.ed->screen, l.tool_icon_x[k], l.tool_icon_y[k]), 15) << k;
    EXPECT_EQ(frame::read_pixel(t.ed->screen, l.tool_icon_x[k] + 20, l.tool_icon_y[k] + 14), 15)
        << k;
  }
  EXPECT_EQ(frame::read_pixel(t.ed->screen, l.tool_icon_x[8] + 10, l.tool_icon_y[8]), 14);
  // Boxes 9 and 10 need only some white pixel within the 21 x 14 icon area, while the icons before
  // them are probed at exact points.
  for (int k = 9; k <= 10; ++k)
    EXPECT_TRUE(has_colour(t.ed->screen, l.tool_icon_x[k], l.tool_icon_y[k], l.tool_icon_x[k] + 20,
                           l.tool_icon_y[k] + 13, 15))
        << k;
  EXPECT_TRUE(has_colour(t.ed->screen, 360, 216, 448, 223, 8));  // credit label shadow
  EXPECT_TRUE(has_colour(t.ed->screen, 360, 215, 447, 222, 7));
}

TEST(StatusBar, PaletteFieldsAndNumbers) {
  TestEditor t;
  t.set_up();
  const frame::Screen& s = t.ed->screen;
  for (int k = 0; k < 16; ++k) {
    // Colour k fills 16 columns from 16k + 4, for example 68 to 83 for colour 4. The last field is
    // one column wider and ends at 260, right against the frame that starts at 261.
    const int x2 = k == 15 ? 260 : 16 * k + 19;
    for (int x : {16 * k + 4, x2})
      for (int y : {456, 475}) EXPECT_EQ(frame::read_pixel(s, x, y), k) << k << " at " << x;
  }
  const int frame_colours[] = {8, 7, 14, 7};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(frame::read_pixel(s, i, 465), frame_colours[i]);
    // The right side mirrors the left: the outermost columns are 0 and 264, so the same list is
    // read from the outside inwards on both.
    EXPECT_EQ(frame::read_pixel(s, 264 - i, 465), frame_colours[i]);
  }
  EXPECT_EQ(frame::read_pixel(s, 285, 465), 15);  // the colour indicator

  // The words are the button labels' strokes, in yellow, inside blue fields.
  struct Field {
    int x1, x2, button, pen_x, pen_y, label_x, label_y, column;
    const char* number;
  };
  const Field fields[] = {{324, 370, 4, 335, 466, 392, 83, 48, "50"},
                          {404, 450, 5, 416, 466, 392, 103, 58, "50"},
                          {486, 524, 3, 496, 466, 394, 63, 67, " 1"}};
  for (const Field& f : fields) {
    SCOPED_TRACE(testing::Message() << "field of button " << f.button);
    EXPECT_EQ(frame::read_pixel(s, f.x1, 460), 8);
    EXPECT_EQ(frame::read_pixel(s, f.x1 + 4, 464), 1);
    EXPECT_EQ(frame::read_pixel(s, f.x1 + 2, 470), 14);
    EXPECT_EQ(frame::read_pixel(s, f.pen_x, f.pen_y), 14);
    int strokes = 0;
    // Each white label pixel is moved by the distance between the two pen starts and must be
    // yellow there. For button 4, pixel (400, 90) maps to (343, 473).
    for (int y = 20 * f.button; y <= 20 * f.button + 14; ++y)
      for (int x = 388; x <= 420; ++x) {
        const bool in_label = frame::read_pixel(s, x, y) == 15;
        const int fx = x - f.label_x + f.pen_x, fy = y - f.label_y + f.pen_y;
        strokes += in_label;
        if (in_label) {
          EXPECT_EQ(frame::read_pixel(s, fx, fy), 14) << fx << ", " << fy;
        }
      }
    // Without this count the loop would pass on a label with no white pixels, as no stroke would
    // ever be compared.
    EXPECT_GT(strokes, 20);
    // The number takes two text cells of row 30. A space in the expected text requires an empty
    // cell, so " 1" must leave column 67 blank and show its digit in column 68.
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(cell_has(s, 30, f.column + i, 15), f.number[i] != ' ') << "cell " << i;
  }
}

TEST(Layout, AngleTextHasItsLeadingBlanks) {
  struct Case {
    int angle;
    const char* cells;  // which of the four character cells show a digit
  };
  const Case cases[] = {{45, ".##."}, {5, "..#."}, {100, ".###"}};
  for (const Case& c : cases) {
    TestEditor t;
    t.set_up();
    // Setting the angle directly changes nothing on the screen, hence the full redraw before the
    // cells are read.
    t.ed->layout.rotation_angle = c.angle;
    layout::redraw_editor_screen(*t.ed);
    // The cells are 8 pixels wide from x = 394, so cell 2 spans 410 to 417. The first cell stays
    // blank in every case: 5 has its digit in cell 2, 45 fills cells 1 and 2, and 100 fills cells
    // 1 to 3.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(has_colour(t.ed->screen, 394 + 8 * i, 267, 401 + 8 * i, 274, 14), c.cells[i] == '#')
          << "angle " << c.angle << ", cell " << i;
  }
}

TEST(Layout, SlotNumbersEndAtColumn79) {
  TestEditor t;
  t.set_up();
  struct Case {
    int row, column;
    bool digit;
  };
  // Column 79 covers x 624 to 631. A one-digit number there leaves column 78 blank, as in row 1; a
  // two-digit one fills 78 and 79, as in rows 12 and 20.
  const Case cases[] = {{1, 61, true},  {1, 78, false},  {1, 79, true},  {9, 79, true},
                        {12, 61, true}, {12, 77, false}, {12, 78, true}, {12, 79, true},
                        {20, 78, true}, {20, 79, true},  {20, 61, true}, {2, 61, false}};
  for (const Case& c : cases)
    EXPECT_EQ(cell_has(t.ed->screen, c.row, c.column, 15), c.digit)
        << "row " << c.row << ", column " << c.column;
}

TEST(Sprites, PackedInThePlanarLayout) {
  TestEditor t;
  t.set_up();
  const layout::Layout& l = t.ed->layout;
  const std::pair<const std::vector<std::int16_t>*, const char* const*> sprites[] = {
      {&l.sprite_exit, layout::SpriteExitRows},
      {&l.sprite_go, layout::SpriteGoRows},
      {&l.sprite_back, layout::SpriteBackRows},
      {&l.sprite_minus_plus, layout::SpriteMinusPlusRows}};
  // The position of a letter is its colour number: b is 1, r 4, g 7, L 9, R 12 and Y 14. A dot is
  // found at position 0 first, so it means black. Sprite rows may use only these characters, since
  // find would otherwise give no valid index.
  const std::string legend = ".b..r..g.L..R.Y.";
  for (const auto& [array, text] : sprites) {
    // Two header words hold width and height. A row of 40 pixels takes 5 bytes in each of 4
    // planes, so 17 rows need 340 bytes or 170 words, 172 with the header. The assertion stops the
    // test before a shorter array is indexed.
    ASSERT_EQ(array->size(), 172u);
    EXPECT_EQ((*array)[0], 40);
    EXPECT_EQ((*array)[1], 17);
    std::vector<std::string> expected;
    for (int r = 0; r < 17; ++r) {
      std::string row;
      for (char ch : std::string(text[r])) row += "0123456789abcdef"[legend.find(ch)];
      expected.push_back(row);
    }
    // Drawn, the array shows its rows; captured, the rows give the array back.
    auto screen = std::make_unique<frame::Screen>();
    frame::put_picture(*screen, 3, 5, *array, frame::PutAction::Pset);
    EXPECT_EQ(read_rows(*screen, 3, 5, 40, 17), expected);
    std::vector<std::int16_t> captured(172);
    // The corners are inclusive: x 3 to 42 is 40 pixels and y 5 to 21 is 17, the same area the
    // sprite was put on.
    ASSERT_TRUE(frame::capture_picture(*screen, 3, 5, 42, 21, captured));
    EXPECT_EQ(captured, *array);
  }
}

}  // namespace
