// The controls of the editor screen: each drawn where its entry says, and
// each answering the main loop on exactly its area, with its action.
#include "layout/controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "editing/grid_editor.h"
#include "frame/screen.h"
#include "layout/art.h"
#include "layout/screen_layout.h"
#include "pictures/picture_data.h"
#include "support/test_support.h"

using layout::Rect;
using test_support::TestEditor;

namespace {

// Bits of the button mask that set_device takes. On the size buttons Left shrinks and Right grows,
// which resize_to relies on.
constexpr int Left = 1, Right = 2;

// Corners are inclusive, so growing by 1 gives the ring of pixels just outside r, and growing by
// -1 the rectangle just within its border: 10 to 19 becomes 9 to 20, or 11 to 18.
Rect grown(const Rect& r, int by) { return {r.x1 - by, r.y1 - by, r.x2 + by, r.y2 + by}; }

// Whether every pixel on the border of the rectangle has the colour.
bool border_is(const frame::Screen& s, const Rect& r, int colour) {
  for (int x = r.x1; x <= r.x2; ++x)
    if (frame::read_pixel(s, x, r.y1) != colour || frame::read_pixel(s, x, r.y2) != colour)
      return false;
  for (int y = r.y1; y <= r.y2; ++y)
    if (frame::read_pixel(s, r.x1, y) != colour || frame::read_pixel(s, r.x2, y) != colour)
      return false;
  // Also reached when both pairs of corners are inverted, as neither loop then reads a pixel; the
  // answer means something only for a real rectangle.
  return true;
}

// The smallest rectangle around the pixels not 0; x1 > x2 when there are none.
Rect drawn_box(const frame::Screen& s) {
  // Starts inverted and beyond the screen, so the first drawn pixel sets all four corners: for a
  // single pixel at (5, 7), min and max give 5, 7, 5, 7.
  Rect box{frame::ScreenWidth, frame::ScreenHeight, -1, -1};
  for (int y = 0; y < frame::ScreenHeight; ++y)
    for (int x = 0; x < frame::ScreenWidth; ++x)
      if (frame::read_pixel(s, x, y) != 0)
        box = {std::min(box.x1, x), std::min(box.y1, y), std::max(box.x2, x), std::max(box.y2, y)};
  return box;
}

using test_support::inside;

// The shape alone on a black screen, with its pen at `at` when given.
Rect shape_box(const std::string& shape, const layout::Point* at = nullptr) {
  // A new screen for each call, because drawn_box counts whatever is not black and would take in
  // pixels of an earlier shape.
  auto s = std::make_unique<frame::Screen>();
  // Without a pen position the path must carry its own, as the button paths do; the arrow shapes
  // get theirs from the move put in front.
  frame::draw_path(*s, (at ? layout::move_to(at->x, at->y) : std::string()) + shape);
  return drawn_box(*s);
}

TEST(Controls, EachIsDrawnAroundTheAreaItAnswers) {
  TestEditor t;
  t.set_up();
  const Editor& ed = *t.ed;
  const frame::Screen& s = ed.screen;
  // Copied into a vector so that the accept board, which is not part of the panel, goes through
  // the same checks.
  std::vector<layout::Control> controls(std::begin(layout::RotationPanel),
                                        std::end(layout::RotationPanel));
  controls.push_back(layout::AcceptBoard);
  for (const layout::Control& c : controls) {
    const Rect& a = c.area;
    SCOPED_TRACE(testing::Message() << "control at " << a.x1 << ", " << a.y1);
    switch (c.look) {
      case layout::Look::Frame:  // the frame's outlines 7, 14, ... on and around the area
        EXPECT_TRUE(border_is(s, a, 7));
        EXPECT_TRUE(border_is(s, grown(a, 1), 14));
        break;
      case layout::Look::OkButton:  // red inside, the frame's first outline around it
        for (int x : {a.x1, a.x2}) {
          for (int y : {a.y1, a.y2}) EXPECT_EQ(frame::read_pixel(s, x, y), 4);
        }
        EXPECT_TRUE(border_is(s, grown(a, 1), 7));
        break;
      case layout::Look::Plain:
        break;
    }
    if (c.arrow != layout::Arrow::None) {
      // The arrow is drawn again by itself, since on the editor's screen its pixels would be mixed
      // with those of the frame and the background.
      const Rect arrow = shape_box(layout::arrow_shape(ed.layout, c.arrow), &c.pen);
      // Stops here if the arrow drew nothing: the inverted box of a blank screen has no place that
      // could be compared with the area.
      ASSERT_LE(arrow.x1, arrow.x2);
      EXPECT_TRUE(inside(arrow, a));
      // Not touching the frame drawn on the area's border.
      if (c.look == layout::Look::Frame) {
        EXPECT_TRUE(inside(arrow, grown(a, -1)));
      }
    }
  }
  for (int k = 1; k <= layout::ButtonCount; ++k) {
    SCOPED_TRACE(testing::Message() << "button " << k);
    // The order is turned round compared with the arrows: a button's drawn outline surrounds the
    // area that answers, while an arrow lies within its control's area.
    EXPECT_TRUE(inside(layout::button_area(k), shape_box(ed.layout.button_path[k])));
  }
  // Colours count from 0, while buttons, tool boxes and thumbnails count from 1.
  for (int colour = 0; colour < 16; ++colour) {
    const Rect b = layout::palette_box(colour);
    EXPECT_TRUE(inside(b, layout::Palette));
    // Each box but the last loses its right column to the next.
    for (int x : {b.x1, colour < 15 ? b.x2 - 1 : b.x2}) {
      for (int y : {b.y1, b.y2}) EXPECT_EQ(frame::read_pixel(s, x, y), colour);
    }
  }
  // Being inside the palette would still allow a gap at its right end, so the last box must reach
  // the edge itself.
  EXPECT_EQ(layout::palette_box(15).x2, layout::Palette.x2);
  for (int k = 1; k <= pictures::SlotCount; ++k) {
    SCOPED_TRACE(testing::Message() << "thumbnail " << k);
    // The corners are inclusive, so + 49 makes a slot 50 pixels wide and high.
    const Rect thumbnail{ed.store.slot_x[k], ed.store.slot_y[k], ed.store.slot_x[k] + 49,
                         ed.store.slot_y[k] + 49};
    EXPECT_TRUE(inside(layout::thumbnail_area(k), thumbnail));
  }
  EXPECT_TRUE(inside(layout::ColourField, layout::ColourIndicator));
  for (int x : {layout::ColourField.x1, layout::ColourField.x2}) {
    for (int y : {layout::ColourField.y1, layout::ColourField.y2})
      EXPECT_EQ(frame::read_pixel(s, x, y), ed.store.current_colour);
  }
}

// The names of the actions the main loop starts, as its checks see them.
std::vector<std::string> actions_at(TestEditor& t, int x, int y, int buttons) {
  std::vector<std::string> names;
  // The loop also reports a plain "pass", which is no action and would otherwise stand in the list
  // beside the real names.
  t.ed->check = [&names](Editor&, const char* after) {
    if (std::string(after) != "pass") names.push_back(after);
  };
  // Press and release are both set before the loop runs, so the platform has to keep the press
  // until a pass reads it.
  t.platform->set_device(x, y, buttons);
  t.platform->set_device(x, y, 0);
  app::main_loop_pass(*t.ed);
  app::main_loop_pass(*t.ed);
  // The hook holds a reference to the local list, so it must be gone before the function returns;
  // a later pass would write to a dead object.
  t.ed->check = nullptr;
  return names;
}

bool has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(Controls, EachAnswersOnExactlyItsArea) {
  struct Case {
    Rect area;
    int buttons;
    const char* action;
  };
  // The action strings are compared whole with what the loop reports, so they must match letter
  // for letter, "HIGHT" included.
  const auto& panel = layout::RotationPanel;
  std::vector<Case> cases = {
      {panel[layout::SpinPlus].area, Left, "spin +2"},
      {panel[layout::SpinMinus].area, Left, "spin -2"},
      {panel[layout::AngleMinus].area, Left, "angle -1"},
      {panel[layout::AnglePlus].area, Left, "angle +1"},
      {panel[layout::ApplyRotation].area, Left, "apply rotation"},
      {layout::AcceptBoard.area, Left, "accept board"},
      {layout::button_area(3), Right, "PICT"},
      {layout::button_area(4), Right, "WIDTH"},
      {layout::button_area(5), Left, "HIGHT"},
      {layout::Palette, Left, "choose colour"},
      {layout::ColourIndicator, Right, "fill picture"},
  };
  for (int k = 1; k <= pictures::SlotCount; ++k)
    cases.push_back({layout::thumbnail_area(k), Left, "copy slot"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // The clicks really carry out their actions, so a new editor for each case keeps a filled
    // picture or a turned angle out of the next one.
    TestEditor t;
    t.set_up();
    const Rect& a = c.area;
    for (int x : {a.x1, a.x2}) {
      for (int y : {a.y1, a.y2})
        EXPECT_TRUE(has(actions_at(t, x, y, c.buttons), c.action)) << "at " << x << ", " << y;
    }
    const int mid_x = (a.x1 + a.x2) / 2, mid_y = (a.y1 + a.y2) / 2;
    // One pixel beyond the middle of each side: an area from 10 to 19 has its middle at 14 and is
    // probed at 9 and 20. Another control may answer there, so only this case's action is ruled
    // out.
    const std::pair<int, int> outside[] = {
        {a.x1 - 1, mid_y}, {a.x2 + 1, mid_y}, {mid_x, a.y1 - 1}, {mid_x, a.y2 + 1}};
    for (auto [x, y] : outside) {
      // An area at the edge of the screen has no pixel beyond that side to click on.
      if (x < 0 || y < 0 || x >= frame::ScreenWidth || y >= frame::ScreenHeight) continue;
      EXPECT_FALSE(has(actions_at(t, x, y, c.buttons), c.action)) << "at " << x << ", " << y;
    }
  }
}

// Brings the picture to w x h with the size buttons.
void resize_to(Editor& ed, int w, int h) {
  // The loops end only on the exact size, so w and h must be sizes that the buttons can reach.
  while (ed.store.picture_width != w)
    editing::change_width(ed, ed.store.picture_width < w ? Right : Left);
  while (ed.store.picture_height != h)
    editing::change_height(ed, ed.store.picture_height < h ? Right : Left);
}

TEST(Controls, ToolBoxesAndShiftArrowsFollowThePictureSize) {
  for (auto [w, h] : {std::pair{50, 50}, std::pair{23, 9}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    TestEditor t;
    t.set_up();
    // The layout below is read after the resizing, because the boxes and arrows take their places
    // from the picture size.
    Editor& ed = *t.ed;
    resize_to(ed, w, h);
    const layout::Layout& l = ed.layout;
    for (int n = 1; n <= layout::ToolCount; ++n) {
      SCOPED_TRACE(testing::Message() << "tool box " << n);
      const Rect box = layout::tool_box(l, n);
      EXPECT_TRUE(border_is(ed.screen, box, 7));
      EXPECT_TRUE(inside(layout::tool_box_area(l, n), box));
    }
    const std::pair<layout::Point, layout::Arrow> arrows[] = {
        {l.shift_up_pos, layout::Arrow::Up},
        {l.shift_down_pos, layout::Arrow::Down},
        {l.shift_left_pos, layout::Arrow::Left},
        {l.shift_right_pos, layout::Arrow::Right}};
    // Runs parallel to the arrows above: the same index joins a pen position and direction to the
    // action expected there.
    const char* names[] = {"shift up", "shift down", "shift left", "shift right"};
    for (int i = 0; i < 4; ++i) {
      const auto [pen, arrow] = arrows[i];
      SCOPED_TRACE(names[i]);
      const Rect a = layout::shift_arrow_area(pen, arrow);
      const Rect drawn = shape_box(layout::arrow_shape(ed.layout, arrow), &pen);
      EXPECT_TRUE(inside(drawn, a));
      for (int x : {a.x1, a.x2}) {
        for (int y : {a.y1, a.y2}) EXPECT_TRUE(has(actions_at(t, x, y, Left), names[i]));
      }
      const int mid_x = (a.x1 + a.x2) / 2, mid_y = (a.y1 + a.y2) / 2;
      for (auto [x, y] : {std::pair{a.x1 - 1, mid_y}, std::pair{a.x2 + 1, mid_y},
                          std::pair{mid_x, a.y1 - 1}, std::pair{mid_x, a.y2 + 1}})
        EXPECT_FALSE(has(actions_at(t, x, y, Left), names[i])) << "at " << x << ", " << y;
    }
    // The boxes of the instant tools answer on their corners, not beside.
    for (int n = 1; n <= 6; ++n) {
      SCOPED_TRACE(testing::Message() << "tool box " << n);
      const Rect a = layout::tool_box_area(l, n);
      // These tools report themselves by their German hint, so the name is taken from the table
      // and follows a change of the text.
      const std::string name = texts::text(texts::Language::German, layout::ToolBoxes[n].hint);
      for (int x : {a.x1, a.x2}) {
        for (int y : {a.y1, a.y2}) EXPECT_TRUE(has(actions_at(t, x, y, Left), name));
      }
      EXPECT_FALSE(has(actions_at(t, a.x1, a.y2 + 1, Left), name));
      EXPECT_FALSE(has(actions_at(t, a.x1 - 1, a.y1, Left), name));
      EXPECT_FALSE(has(actions_at(t, a.x2 + 1, a.y1, Left), name));
    }
  }
}

TEST(Controls, RotationPanelSteps) {
  struct Case {
    layout::RotationControl control;
    int angle, gamma;  // after one click from 45
  };
  // The angle steps by 1 and leaves gamma at 0. The spin controls leave the angle alone and end
  // with gamma 2 to either side of 270.
  const Case cases[] = {
      {layout::AngleMinus, 44, 0},
      {layout::AnglePlus, 46, 0},
      {layout::SpinPlus, 45, 272},
      {layout::SpinMinus, 45, 268},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    TestEditor t;
    t.set_up();
    // Set after set_up, which could otherwise replace it, and before the click that steps from it.
    t.ed->layout.rotation_angle = 45;
    const Rect& a = layout::RotationPanel[c.control].area;
    actions_at(t, a.x1, a.y1, Left);
    EXPECT_EQ(t.ed->layout.rotation_angle, c.angle);
    EXPECT_EQ(t.ed->rotation.rotation_gamma, c.gamma);
  }
}

}  // namespace
