// Tests of the circle tool: the outline of draw_circle for every radius and
// aspect the tool reaches, the control table and its limits, and the dialog
// driven by scripts while it runs.
#include "editing/circle_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/editor.h"
#include "devices/mouse.h"
#include "frame/device_ops.h"
#include "frame/screen.h"
#include "picture_forms.h"
#include "support/test_support.h"

namespace {

using editing::CircleControl;
using editing::CircleSettings;
using picture_forms::Rows;
using test_support::TestEditor;

// Every aspect the controls reach from 1.0, in their single-precision steps.
std::vector<float> reachable_aspects() {
  std::vector<float> aspects{1.0f};
  for (CircleControl control : {CircleControl::AspectMinus, CircleControl::AspectPlus}) {
    CircleSettings c;
    for (int i = 0; i < 25; ++i) {
      editing::step_circle(c, control, 50, 50);
      if (c.aspect != aspects.back()) aspects.push_back(c.aspect);
    }
  }
  return aspects;
}

constexpr int Ink = 15;

struct Figure {
  int cx, cy, radius;
  float aspect;
};

std::string describe(const Figure& f) {
  return "centre " + std::to_string(f.cx) + "," + std::to_string(f.cy) + " radius " +
         std::to_string(f.radius) + " aspect " + std::to_string(f.aspect);
}

// The rectangle around a figure that any outline pixel, and any pixel a
// leaking fill reaches first, lies in.
struct Window {
  int x1, y1, x2, y2;
  explicit Window(const Figure& f)
      : x1(std::max(0, f.cx - f.radius - 3)),
        y1(std::max(0, f.cy - f.radius - 3)),
        x2(std::min(frame::ScreenWidth - 1, f.cx + f.radius + 3)),
        y2(std::min(frame::ScreenHeight - 1, f.cy + f.radius + 3)) {}
};

// Per row of the window, the leftmost and rightmost pixel of the ink.
struct RowSpans {
  std::vector<int> min_x = std::vector<int>(frame::ScreenHeight, frame::ScreenWidth);
  std::vector<int> max_x = std::vector<int>(frame::ScreenHeight, -1);
};

RowSpans spans_of(const frame::Screen& s, const Window& w) {
  RowSpans r;
  for (int y = w.y1; y <= w.y2; ++y)
    for (int x = w.x1; x <= w.x2; ++x)
      if (s.at(x, y) == Ink) {
        r.min_x[y] = std::min(r.min_x[y], x);
        r.max_x[y] = std::max(r.max_x[y], x);
      }
  return r;
}

void clear(frame::Screen& s, const Window& w) {
  frame::reset_clip(s);
  frame::fill_box(s, w.x1 - 1, w.y1 - 1, w.x2 + 1, w.y2 + 1, 0);
}

// Draws the figure, unclipped or clipped to `clip`, fills it from the centre
// with the outline as border, and checks that the fill stays within the
// unclipped outline: in every row between its leftmost and its rightmost
// outline pixel. The outline also has the radii the aspect asks for.
void expect_fill_held(frame::Screen& s, const Figure& f, const frame::ClipRect* clip) {
  const Window win(f);
  clear(s, win);
  frame::draw_circle(s, f.cx, f.cy, f.radius, Ink, f.aspect);
  const RowSpans outline = spans_of(s, win);

  // aspect <= 1 keeps the horizontal radius, a larger aspect the vertical one.
  const double rx = f.aspect <= 1 ? f.radius : f.radius / f.aspect;
  const double ry = f.aspect <= 1 ? f.radius * f.aspect : f.radius;
  int top = frame::ScreenHeight, bottom = -1;
  for (int y = win.y1; y <= win.y2; ++y)
    if (outline.max_x[y] >= 0) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  ASSERT_NEAR(outline.max_x[f.cy] - f.cx, rx, 1.0) << describe(f);
  ASSERT_NEAR(f.cx - outline.min_x[f.cy], rx, 1.0) << describe(f);
  ASSERT_NEAR(bottom - f.cy, ry, 1.0) << describe(f);
  ASSERT_NEAR(f.cy - top, ry, 1.0) << describe(f);

  if (clip) {
    clear(s, win);
    frame::set_clip(s, clip->x1, clip->y1, clip->x2, clip->y2, 13);
    frame::draw_circle(s, f.cx, f.cy, f.radius, Ink, f.aspect);
  }
  frame::flood_fill(s, f.cx, f.cy, Ink, Ink);
  frame::reset_clip(s);
  const RowSpans filled = spans_of(s, win);
  for (int y = win.y1; y <= win.y2; ++y) {
    if (filled.max_x[y] < 0) continue;
    ASSERT_GE(filled.min_x[y], outline.min_x[y]) << describe(f) << " row " << y;
    ASSERT_LE(filled.max_x[y], outline.max_x[y]) << describe(f) << " row " << y;
  }
}

TEST(DrawCircle, OutlineHoldsAFillFromTheCentreForEveryRadiusAndAspect) {
  auto s = std::make_unique<frame::Screen>();
  for (float aspect : reachable_aspects())
    for (int radius = 2; radius <= 45; ++radius)
      expect_fill_held(*s, {285, 365, radius, aspect}, nullptr);
}

TEST(DrawCircle, ClippedOutlineHoldsAFillFromTheCentre) {
  // The circle preview of a 50 x 50 and of an 8 x 8 picture, with centres
  // inside it near and on its edges, so that the figure is cut.
  const frame::ClipRect clips[] = {{260, 340, 309, 389}, {260, 340, 267, 347}};
  auto s = std::make_unique<frame::Screen>();
  for (const frame::ClipRect& clip : clips) {
    const int centres[][2] = {
        {clip.x1, clip.y1}, {clip.x2, clip.y2 - 2}, {clip.x1 + 3, (clip.y1 + clip.y2) / 2}};
    for (const auto& c : centres)
      for (float aspect : reachable_aspects())
        for (int radius = 2; radius <= 45; ++radius)
          expect_fill_held(*s, {c[0], c[1], radius, aspect}, &clip);
  }
}

TEST(CircleSettings, OpeningValuesFollowThePictureSize) {
  struct Case {
    int w, h, x, y, radius;
  };
  const Case cases[] = {
      {50, 50, 285, 365, 15}, {8, 8, 264, 344, 2},   {9, 9, 264, 344, 2},
      {11, 11, 266, 346, 3},  {50, 8, 285, 344, 13}, {8, 50, 264, 365, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const CircleSettings s = editing::initial_circle(c.w, c.h);
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(s.y, c.y);
    EXPECT_EQ(s.radius, c.radius);
    EXPECT_EQ(s.aspect, 1.0f);
    EXPECT_EQ(s.fill, 0);
  }
}

TEST(CircleSettings, ControlTableTriesTheYBandsFromTheTop) {
  struct Case {
    int x, y;
    CircleControl control;
  };
  const Case cases[] = {
      {330, 317, CircleControl::RadiusMinus},
      {350, 337, CircleControl::RadiusMinus},
      {400, 317, CircleControl::RadiusPlus},
      {420, 337, CircleControl::RadiusPlus},
      {375, 327, CircleControl::None},
      {351, 327, CircleControl::None},
      {330, 397, CircleControl::AspectMinus},
      {420, 417, CircleControl::AspectPlus},
      // The aspect band wins at y = 397 and has no control in the middle.
      {366, 397, CircleControl::None},
      {384, 397, CircleControl::None},
      {375, 396, CircleControl::Down},
      {366, 379, CircleControl::Down},
      {366, 339, CircleControl::Up},
      {384, 357, CircleControl::Up},
      {350, 359, CircleControl::Left},
      {368, 377, CircleControl::Left},
      {382, 359, CircleControl::Right},
      {400, 377, CircleControl::Right},
      {375, 368, CircleControl::None},
      {330, 427, CircleControl::Fill},
      {372, 450, CircleControl::Fill},
      {384, 427, CircleControl::Ok},
      {414, 450, CircleControl::Ok},
      {376, 436, CircleControl::None},
      {375, 383, CircleControl::Down},
      {375, 420, CircleControl::None},
      {422, 315, CircleControl::None},
      {340, 338, CircleControl::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(editing::circle_control_at(c.x, c.y), c.control) << c.x << "," << c.y;
}

CircleSettings pressed(CircleControl control, int times, int w = 50, int h = 50) {
  CircleSettings c = editing::initial_circle(w, h);
  for (int i = 0; i < times; ++i) editing::step_circle(c, control, w, h);
  return c;
}

TEST(CircleSettings, RadiusAndAspectStopAtTheirLimits) {
  EXPECT_EQ(pressed(CircleControl::RadiusMinus, 13).radius, 2);
  EXPECT_EQ(pressed(CircleControl::RadiusMinus, 40).radius, 2);
  EXPECT_EQ(pressed(CircleControl::RadiusPlus, 30).radius, 45);
  EXPECT_EQ(pressed(CircleControl::RadiusPlus, 40).radius, 45);
  EXPECT_EQ(pressed(CircleControl::RadiusMinus, 1, 8, 8).radius, 2);

  // 18 presses go just below 0.1, where the lowest value stays.
  const float low = pressed(CircleControl::AspectMinus, 18).aspect;
  EXPECT_GT(pressed(CircleControl::AspectMinus, 17).aspect, 0.1f);
  EXPECT_LT(low, 0.1f);
  EXPECT_NEAR(low, 0.1f, 1e-5);
  EXPECT_EQ(pressed(CircleControl::AspectMinus, 19).aspect, low);
  EXPECT_EQ(pressed(CircleControl::AspectMinus, 30).aspect, low);
  // After 20 presses the sum is just below 2.0, so a 21st step is allowed.
  EXPECT_LT(pressed(CircleControl::AspectPlus, 20).aspect, 2.0f);
  const float high = pressed(CircleControl::AspectPlus, 21).aspect;
  EXPECT_NEAR(high, 2.05f, 1e-5);
  EXPECT_EQ(pressed(CircleControl::AspectPlus, 22).aspect, high);
  EXPECT_EQ(pressed(CircleControl::AspectPlus, 40).aspect, high);
}

TEST(CircleSettings, TheCentreMovesUntilTheCircleJustLeavesThePreview) {
  struct Case {
    CircleControl control;
    int w, h;
    int x, y;  // after many presses
  };
  const Case cases[] = {
      {CircleControl::Up, 50, 50, 285, 325},   {CircleControl::Down, 50, 50, 285, 405},
      {CircleControl::Left, 50, 50, 245, 365}, {CircleControl::Right, 50, 50, 325, 365},
      {CircleControl::Up, 8, 20, 264, 337},    {CircleControl::Down, 20, 8, 270, 353},
  };
  for (const Case& c : cases) {
    const CircleSettings s = pressed(c.control, 200, c.w, c.h);
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(s.y, c.y);
  }
}

// The dialog, driven by a script while circle_tool runs.

constexpr int OkX = 399, OkY = 438;

// The preview as OK draws it for these settings: the circle over black,
// clipped to the w x h preview, filled from the centre in fill mode.
Rows committed_circle(int w, int h, const CircleSettings& c, int colour) {
  auto s = std::make_unique<frame::Screen>();
  frame::set_clip(*s, 260, 340, 259 + w, 339 + h, 13);
  frame::draw_circle(*s, c.x, c.y, c.radius, colour, c.aspect);
  if (c.fill == 1) frame::flood_fill(*s, c.x, c.y, colour, colour);
  return test_support::read_rows(*s, 260, 340, w, h);
}

// The circle laid over the picture: its black pixels change nothing.
Rows laid_over(Rows picture, const Rows& circle) {
  for (std::size_t r = 0; r < picture.size(); ++r)
    for (std::size_t c = 0; c < picture[r].size(); ++c)
      if (circle[r][c] != '0') picture[r][c] = circle[r][c];
  return picture;
}

// The aspect after `steps` presses of aspect plus (negative: minus), in the
// single-precision arithmetic of the controls.
float stepped_aspect(int steps) {
  float a = 1.0f;
  for (int i = 0; i < steps; ++i) a = a + 0.05f;
  for (int i = 0; i > steps; --i) a = a - 0.05f;
  return a;
}

std::string click(int x, int y, int buttons = 1) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons) +
         "\nwait 0.3\n";
}

std::string clicks(int x, int y, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += click(x, y);
  return s;
}

struct DialogRun {
  TestEditor t;
  Rows picture;
  DialogRun(const std::string& script, const Rows& p, int colour)
      : t("wait 0.3\n" + script + "wait 2\n"), picture(p) {
    t.set_up();
    picture_forms::load_current(*t.ed, picture);
    t.ed->store.current_colour = colour;
  }
  Editor& ed() { return *t.ed; }
  void run() { editing::circle_tool(*t.ed); }
};

void expect_dialog_closed(Editor& ed) {
  for (const frame::ClipRect& r : {frame::ClipRect{255, 335, 316, 396}, {324, 311, 426, 455}})
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x) ASSERT_EQ(ed.screen.at(x, y), 0) << x << "," << y;
  EXPECT_EQ(ed.screen.clip.x1, 0);
  EXPECT_EQ(ed.screen.clip.y2, frame::ScreenHeight - 1);
  EXPECT_EQ(ed.pointer.hide_count, 0);
}

TEST(CircleDialog, OkAddsTheCircleOfTheSettingsToThePicture) {
  struct Case {
    const char* name;
    int w, h;
    std::string script;
    CircleSettings expected;
  };
  const Case cases[] = {
      {"opening values 50 x 50", 50, 50, "", {285, 365, 15, 1.0f, 0}},
      {"opening values 8 x 8", 8, 8, "", {264, 344, 2, 1.0f, 0}},
      {"opening values 9 x 11", 9, 11, "", {264, 346, 2, 1.0f, 0}},
      {"radius plus", 50, 50, clicks(410, 327, 3), {285, 365, 18, 1.0f, 0}},
      {"radius minus", 50, 50, clicks(340, 327, 2), {285, 365, 13, 1.0f, 0}},
      {"radius at its limit", 8, 8, clicks(340, 327, 2), {264, 344, 2, 1.0f, 0}},
      {"moved",
       50,
       50,
       clicks(375, 390, 2) + clicks(390, 365, 3) + clicks(375, 345, 1),
       {288, 366, 15, 1.0f, 0}},
      {"moved left", 20, 20, clicks(360, 365, 4), {266, 350, 6, 1.0f, 0}},
      {"aspect minus", 50, 50, clicks(340, 407, 4), {285, 365, 15, stepped_aspect(-4), 0}},
      {"aspect plus", 50, 50, clicks(410, 407, 3), {285, 365, 15, stepped_aspect(3), 0}},
      {"aspect at its lower limit",
       50,
       50,
       clicks(340, 407, 20),
       {285, 365, 15, stepped_aspect(-18), 0}},
      {"aspect at its upper limit",
       50,
       50,
       clicks(410, 407, 23),
       {285, 365, 15, stepped_aspect(21), 0}},
      {"filled", 30, 30, click(350, 438), {275, 355, 9, 1.0f, 1}},
      {"filled twice", 30, 30, click(350, 438) + click(350, 438), {275, 355, 9, 1.0f, 0}},
      // The aspect band wins at y = 397 and has no control where the down
      // arrow reaches it.
      {"y 397",
       50,
       50,
       "move 375 397\nbuttons 1\nwait 1\nbuttons 0\nwait 0.3\n",
       {285, 365, 15, 1.0f, 0}},
      // Both buttons neither act nor cancel.
      {"both buttons",
       50,
       50,
       "move 410 327\nbuttons 3\nwait 1\nbuttons 0\nwait 0.3\n",
       {285, 365, 15, 1.0f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogRun d(c.script + click(OkX, OkY), picture_forms::random_picture(c.w, c.h, c.w), 14);
    d.run();
    picture_forms::expect_all_forms(
        d.ed(), laid_over(d.picture, committed_circle(c.w, c.h, c.expected, 14)));
    expect_dialog_closed(d.ed());
  }
}

TEST(CircleDialog, RightButtonCancelsWithoutAChange) {
  const Rows picture = picture_forms::random_picture(40, 30, 5);
  DialogRun d(clicks(410, 327, 2) + click(350, 438) + click(375, 375, 2), picture, 9);
  d.run();
  picture_forms::expect_all_forms(d.ed(), picture);
  expect_dialog_closed(d.ed());
}

TEST(CircleDialog, ConfinesThePointerAndReleasesItAtTheScreenCentre) {
  // A click far below the dialog lands on its bottom edge, in the OK band.
  DialogRun d("move 0 0\nwait 0.3\n" + click(OkX, 470), picture_forms::random_picture(20, 20, 1),
              12);
  for (int i = 0; i < 55; ++i) d.t.platform->push_key("k");
  d.run();
  picture_forms::expect_all_forms(
      d.ed(), laid_over(d.picture, committed_circle(20, 20, editing::initial_circle(20, 20), 12)));
  // The keys typed while the tool ran are gone, up to 50 of them.
  int left = 0;
  while (!frame::read_key(d.ed()).empty()) ++left;
  EXPECT_EQ(left, 5);
  devices::mouse_state(d.ed());
  EXPECT_EQ(d.ed().pointer.mouse_x, 320);
  EXPECT_EQ(d.ed().pointer.mouse_y, 240);
  d.t.platform->set_device(0, 479, 0);
  devices::mouse_state(d.ed());
  EXPECT_EQ(d.ed().pointer.mouse_x, 0);
  EXPECT_EQ(d.ed().pointer.mouse_y, 479);
}

// The screen while the dialog runs, from a dump of the script.
struct Dumped {
  std::string raw;
  int at(int x, int y) const { return raw[y * frame::ScreenWidth + x]; }
};

Dumped dialog_screen(const std::string& script_before, const Rows& picture, int colour,
                     Rows* committed) {
  const std::string dir = test_support::make_temp_dir();
  const std::string path = dir + "/dialog.raw";
  DialogRun d(script_before + "dump " + path + "\n" + click(OkX, OkY), picture, colour);
  d.run();
  if (committed) *committed = picture_forms::thumbnail(d.ed());
  Dumped out{test_support::read_file(path)};
  std::filesystem::remove_all(dir);
  return out;
}

TEST(CircleDialog, DrawsTheDialogAndTheClippedPreview) {
  const Dumped s = dialog_screen("", Rows(50, std::string(50, '0')), 15, nullptr);
  ASSERT_EQ(s.raw.size(), 640u * 480u);
  // The preview frame's innermost outline shows the clip border.
  EXPECT_EQ(s.at(259, 339), 13);
  EXPECT_EQ(s.at(310, 390), 13);
  EXPECT_EQ(s.at(258, 338), 14);
  EXPECT_EQ(s.at(256, 336), 8);
  // The dialog frame and the light red marks of radius minus and plus.
  EXPECT_EQ(s.at(328, 315), 7);
  EXPECT_EQ(s.at(325, 312), 8);
  for (int x = 336; x <= 343; ++x) {
    EXPECT_EQ(s.at(x, 327), 12);
    EXPECT_EQ(s.at(x, 328), 12);
  }
  EXPECT_EQ(s.at(409, 324), 12);
  EXPECT_EQ(s.at(406, 327), 12);
  // The words: white "Radius" and "Aspect", light red "FILL" and "OK".
  auto count = [&](int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += s.at(x, y) == colour;
    return n;
  };
  EXPECT_GT(count(352, 320, 399, 335, 15), 40);
  EXPECT_GT(count(352, 400, 399, 415, 15), 40);
  EXPECT_GT(count(336, 432, 367, 447, 12), 30);
  EXPECT_GT(count(392, 432, 407, 447, 12), 15);
  // The arrows, filled red.
  EXPECT_GT(count(366, 339, 383, 356, 4), 20);
  EXPECT_GT(count(366, 379, 383, 396, 4), 20);
  // The circle of radius 15 around (285, 365).
  EXPECT_EQ(s.at(300, 365), 15);
  EXPECT_EQ(s.at(285, 350), 15);
  EXPECT_EQ(s.at(285, 365), 0);
}

TEST(CircleDialog, EachControlIsDrawnInsideTheAreaItAnswers) {
  const Dumped s = dialog_screen("", Rows(50, std::string(50, '0')), 15, nullptr);
  ASSERT_EQ(s.raw.size(), 640u * 480u);
  for (const editing::CircleControlArea& c : editing::CircleControls) {
    const layout::Rect& a = c.area;
    SCOPED_TRACE(testing::Message() << "control at " << a.x1 << ", " << a.y1);
    if (c.framed) {
      // The frame's outlines 7, 14, 7, 8 from the inside out; its outermost
      // one a pixel inside the area's edge, which stays black.
      const int in = editing::CircleFrameInset;
      const int colours[] = {7, 14, 7, 8};
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.at(a.x1 + in - i, a.y1 + in - i), colours[i]);
        EXPECT_EQ(s.at(a.x2 - in + i, a.y2 - in + i), colours[i]);
      }
      EXPECT_EQ(s.at(a.x1, a.y1), 0);
      EXPECT_EQ(s.at(a.x2, a.y2), 0);
    } else {
      // The red arrow lies in the area and none of it beside the area.
      int inside = 0, beside = 0;
      for (int y = a.y1 - 2; y <= a.y2 + 2; ++y)
        for (int x = a.x1 - 2; x <= a.x2 + 2; ++x) {
          const bool in_area = a.holds(x, y);
          if (s.at(x, y) == 4) ++(in_area ? inside : beside);
        }
      EXPECT_GT(inside, 20);
      EXPECT_EQ(beside, 0);
    }
    // The area's centre answers with the control.
    EXPECT_EQ(editing::circle_control_at((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2), c.control);
  }
}

TEST(CircleDialog, FillThroughASeedInThePreviewButOnlyAnOutlineOnOk) {
  // The centre moved 5 pixels above the preview: a seed below the centre
  // fills the visible part of the disc, while OK fills from the centre only.
  const Rows black(50, std::string(50, '0'));
  Rows committed;
  const Dumped s =
      dialog_screen(clicks(375, 345, 30) + click(350, 438) + "wait 0.5\n", black, 10, &committed);
  ASSERT_EQ(s.raw.size(), 640u * 480u);
  EXPECT_EQ(s.at(285, 345), 10);
  EXPECT_EQ(s.at(280, 341), 10);
  const CircleSettings outline{285, 335, 15, 1.0f, 0};
  EXPECT_EQ(committed, committed_circle(50, 50, outline, 10));
  EXPECT_EQ(committed[5].substr(20, 11), std::string(11, '0'));
}

TEST(CircleDialog, ToolBox8OfTheRunningEditor) {
  TestEditor t(std::string(test_support::SkipIntro) + picture_forms::click_tool_box(8) +
               clicks(410, 327, 2) + click(OkX, OkY) + "wait 1\n");
  EXPECT_EQ(t.run(), 0);
  CircleSettings c = editing::initial_circle(50, 50);
  c.radius = 17;
  picture_forms::expect_all_forms(*t.ed, committed_circle(50, 50, c, 15));
  expect_dialog_closed(*t.ed);
}

}  // namespace
