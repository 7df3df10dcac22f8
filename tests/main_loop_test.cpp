// The main editor loop: the hit areas of the dispatch and their bounds, the
// hints, END, keys, the sounds, quiet passes, and replayed sessions.
#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "devices/bitmap_text.h"
#include "editing/grid_editor.h"
#include "frame/program_exit.h"
#include "frame/screen.h"
#include "pictures/picture_store.h"
#include "support/grid_invariant.h"
#include "support/test_support.h"

using test_support::grid_invariant_holds;
using test_support::read_rows;
using test_support::TestEditor;
using test_support::thumbnail_rows;

namespace {

// The codes combine as bits, so Both is Left + Right. The dispatch tests use it to show that two
// buttons held together do not count as either one.
constexpr int Left = 1, Right = 2, Both = 3;

// Runs a single pass and returns whether it was quiet. Nothing releases the button afterwards, so
// repeated calls with the same arguments act as a button held down, unlike click.
bool pass(TestEditor& t, int x, int y, int buttons) {
  t.platform->set_device(x, y, buttons);
  return app::main_loop_pass(*t.ed);
}

// A quick click: press and release arrive together, so that an action that
// repeats while the button is held sees the release.
void click(TestEditor& t, int x, int y, int buttons = Left) {
  t.platform->set_device(x, y, buttons);
  t.platform->set_device(x, y, 0);
  app::main_loop_pass(*t.ed);
  app::main_loop_pass(*t.ed);
}

int sounds_at(const TestEditor& t, double hz) {
  int n = 0;
  // The exact comparison of doubles works because the tones asked for here, such as 440, 800 and
  // 880, are whole numbers that a double holds exactly.
  for (const auto& s : t.platform->sounds()) n += s.frequency_hz == hz;
  return n;
}

// Where the one white pixel of the current picture is, as (col, row).
std::pair<int, int> white_pixel(const Editor& ed) {
  // Rows are searched from the top and hex digit f stands for colour 15. Positions count from 0,
  // and (-1, -1) means the picture has no white at all. With several white pixels only the first
  // is reported, so the tests keep to one.
  const auto rows = thumbnail_rows(ed, ed.store.current_slot);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    if (auto c = rows[r].find('f'); c != std::string::npos) return {static_cast<int>(c), r};
  return {-1, -1};
}

// The hint line as rows, and what it shows with a given text drawn on it.
std::vector<std::string> hint_line(const Editor& ed) {
  // The strip hangs 64 pixels below the icons of the lower tool row, so it moves with the picture
  // height. At height 50 it starts at y = 373 + 64 = 437.
  return read_rows(ed.screen, 16, ed.layout.tool_icon_y[6] + 64, 305, 10);
}
std::vector<std::string> hint_line_with(const Editor& ed, const std::string& text) {
  // The text goes onto a separate screen, leaving the editor untouched. As the whole strip is
  // compared, the end of a longer earlier hint left behind would also be noticed. An empty text
  // gives the strip without a hint.
  auto s = std::make_unique<frame::Screen>();
  devices::draw_text(*s, text, 16, ed.layout.tool_icon_y[6] + 64, 14, 1);
  return read_rows(*s, 16, ed.layout.tool_icon_y[6] + 64, 305, 10);
}

// Runs the main loop on the set-up editor until the script is done.
void replay(TestEditor& t) {
  // Callers pass an editor that is not yet set up. The end of the script arrives as an exception
  // and is the normal way out; frame::EndProgram is not caught, so a script that hits END makes
  // its test fail.
  t.set_up();
  try {
    app::run_main_loop(*t.ed);
  } catch (const platform::ScriptFinished&) {
  }
}

TEST(Dispatch, ShiftArrowHitAreas) {
  struct Case {
    int x, y, buttons, col, row;  // where the white pixel at (3, 3) ends
  };
  // At 50 x 50 the up area is x 320 to 337 and y 132 to 148, and down has the same x with y 154 to
  // 170. Left is x 128 to 145 and y 318 to 335, right x 154 to 171. The cases sit on these bounds
  // and one pixel outside, and the right button moves nothing.
  const Case cases[] = {
      {320, 132, Left, 3, 2},  {337, 148, Left, 3, 2}, {320, 149, Left, 3, 3},
      {320, 153, Left, 3, 3},  {320, 154, Left, 3, 4}, {337, 170, Left, 3, 4},
      {320, 171, Left, 3, 3},  {319, 140, Left, 3, 3}, {338, 140, Left, 3, 3},
      {320, 132, Right, 3, 3}, {128, 318, Left, 2, 3}, {145, 335, Left, 2, 3},
      {146, 318, Left, 3, 3},  {154, 318, Left, 4, 3}, {171, 335, Left, 4, 3},
      {172, 318, Left, 3, 3},  {140, 336, Left, 3, 3}, {140, 317, Left, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "click at " << c.x << ", " << c.y);
    // A new editor for each case keeps one shift from adding to the next.
    TestEditor t;
    t.set_up();
    // Grid boxes are 6 pixels wide, so (20, 20) falls in box (3, 3), which gets the white start
    // colour.
    click(t, 20, 20);
    ASSERT_EQ(white_pixel(*t.ed), std::make_pair(3, 3));
    click(t, c.x, c.y, c.buttons);
    EXPECT_EQ(white_pixel(*t.ed), std::make_pair(c.col, c.row));
    EXPECT_TRUE(grid_invariant_holds(*t.ed));
  }
}

TEST(Dispatch, ThumbnailBands) {
  struct Case {
    int x, y, buttons, slot;  // the slot copied into slot 2, or 0
  };
  // Slots lie 60 pixels apart, 1 to 6 in the left column and 7 to 12 in the right one. The hit
  // bands are x 501 to 549 and 561 to 609. Slot 5 reaches down to y 289 and slot 6 begins at 301,
  // so clicks in the gaps copy nothing.
  const Case cases[] = {
      {500, 10, Left, 0},  {501, 10, Left, 1},  {501, 55, Left, 0},  {501, 49, Left, 1},
      {549, 10, Left, 1},  {550, 10, Left, 0},  {560, 10, Left, 0},  {561, 10, Left, 7},
      {609, 61, Left, 8},  {610, 61, Left, 0},  {560, 301, Left, 0}, {561, 349, Left, 12},
      {501, 60, Left, 0},  {501, 10, Right, 0}, {530, 289, Left, 5}, {530, 290, Left, 0},
      {530, 301, Left, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "click at " << c.x << ", " << c.y);
    TestEditor t;
    t.set_up();
    Editor& ed = *t.ed;
    // The row of the mark identifies the slot a picture came from: after a copy from slot 7 the
    // current picture has its white pixel at (1, 7).
    for (int s = 1; s <= 12; ++s) {  // slot s: a white pixel in row s
      frame::plot(ed.screen, ed.store.slot_x[s] + 1, ed.store.slot_y[s] + s, 15);
      pictures::capture_slot(ed, s);
    }
    // Slot 2 becomes the target so that a copy from slot 1 can be told from no copy. Its own mark
    // in row 2 is what must remain when the click misses.
    click(t, 400, 65, Right);  // slot 2
    ASSERT_EQ(ed.store.current_slot, 2);
    click(t, c.x, c.y, c.buttons);
    EXPECT_EQ(white_pixel(ed), std::make_pair(1, c.slot == 0 ? 2 : c.slot));
    EXPECT_EQ(sounds_at(t, 880), c.slot == 0 ? 0 : 1);
    EXPECT_TRUE(grid_invariant_holds(ed));
  }
}

TEST(Dispatch, ButtonColumnBounds) {
  struct Case {
    int x, y, buttons, slot, w, h;
  };
  // The column reacts for x 390 to 417. Rows 60 to 72 change the slot, 80 to 92 the width and 100
  // to 112 the height. Left steps down and wraps from slot 1 to slot 12; on the size buttons it
  // takes one off 50. Both buttons together do nothing.
  const Case cases[] = {
      {389, 65, Right, 1, 50, 50}, {390, 65, Right, 2, 50, 50}, {417, 65, Right, 2, 50, 50},
      {418, 65, Right, 1, 50, 50}, {400, 59, Right, 1, 50, 50}, {400, 60, Right, 2, 50, 50},
      {400, 72, Left, 12, 50, 50}, {400, 73, Right, 1, 50, 50}, {400, 65, Both, 1, 50, 50},
      {400, 80, Left, 1, 49, 50},  {400, 92, Left, 1, 49, 50},  {400, 93, Left, 1, 50, 50},
      {400, 100, Left, 1, 50, 49}, {400, 112, Left, 1, 50, 49}, {400, 99, Left, 1, 50, 50},
      {400, 85, Both, 1, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "click at " << c.x << ", " << c.y);
    TestEditor t;
    t.set_up();
    click(t, c.x, c.y, c.buttons);
    EXPECT_EQ(t.ed->store.current_slot, c.slot);
    EXPECT_EQ(t.ed->store.picture_width, c.w);
    EXPECT_EQ(t.ed->store.picture_height, c.h);
  }
}

TEST(Dispatch, EndButtonEndsWithEitherButtonAlone) {
  struct Case {
    int y, buttons;
    bool ends;
  };
  const Case cases[] = {{125, Both, false}, {125, Left, true}, {125, Right, true},
                        {119, Left, false}, {120, Left, true}, {132, Right, true},
                        {133, Left, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.y << ", buttons " << c.buttons);
    TestEditor t;
    t.set_up();
    bool ended = false;
    try {
      // END leaves the pass by throwing. When nothing is thrown, ended stays false, which is what
      // the misses expect.
      pass(t, 400, c.y, c.buttons);
    } catch (const frame::EndProgram& e) {
      ended = true;
      EXPECT_EQ(e.status, 0);
      EXPECT_FALSE(t.platform->pointer_visible());
      // The empty braces set every element to 0, so the whole screen must have been cleared to
      // colour 0 before the exception left the loop.
      std::array<std::uint8_t, frame::ScreenWidth * frame::ScreenHeight> black{};
      EXPECT_TRUE(t.ed->screen.pixels == black);
    }
    EXPECT_EQ(ended, c.ends);
  }
}

TEST(Dispatch, ToolBoxHitAreaIsTheTopSixteenRows) {
  struct Case {
    int box, dx, dy;  // from the icon anchor
    bool hit;
  };
  // Relative to the icon anchor a box is hit from -6 to 26 across and from -1 to 14 down. The
  // outline reaches one row further, to 15, and that last row does not react.
  const Case cases[] = {{1, -6, -1, true},  {1, 26, 14, true},  {1, -7, 5, false},
                        {1, 27, 5, false},  {1, 5, 15, false},  {1, 5, -2, false},
                        {6, -6, -1, true},  {6, 26, 14, true},  {6, 5, 15, false},
                        {10, 26, 14, true}, {10, 27, 0, false}, {5, 27, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box " << c.box << " at " << c.dx << ", " << c.dy);
    TestEditor t;
    t.set_up();
    const layout::Layout& l = t.ed->layout;
    const int x = l.tool_icon_x[c.box] + c.dx, y = l.tool_icon_y[c.box] + c.dy;
    // Resting there shows the box's hint exactly when the box is hit.
    pass(t, x, y, 0);
    EXPECT_EQ(t.ed->layout.hint_shown, c.hit);
    EXPECT_EQ(t.ed->layout.hint_tool, c.hit ? c.box : 0);
    if (c.box == 10) continue;  // its action is a screen of its own
    // A hit sounds 800 Hz once. Box 7 is not among the cases because it sounds 440 Hz instead.
    pass(t, x, y, Left);
    EXPECT_EQ(sounds_at(t, 800), c.hit ? 1 : 0);
  }
}

TEST(Hints, EveryToolShowsItsText) {
  // The empty first entry lets box k find its text at index k, as boxes count from 1.
  const char* const texts[] = {"",
                               "Spiegelverkehrt",
                               "Spiegelt links nach rechts",
                               "Spiegelt oben nach unten",
                               "Oben nach unten und drehen",
                               "Oben nach unten, Spiegelverkehrt",
                               "Drehe um 90 Grad",
                               "Farbe aendern",
                               "Kreis zeichnen",
                               "Loescht alle Bilder",
                               "Starte Animation"};
  TestEditor t;
  t.set_up();
  const layout::Layout& l = t.ed->layout;
  const auto empty = hint_line(*t.ed);
  for (int k = 1; k <= 10; ++k) {
    // Straight from the box before: the old hint goes, the new one comes, in one pass.
    pass(t, l.tool_icon_x[k] + 10, l.tool_icon_y[k] + 5, 0);
    EXPECT_EQ(hint_line(*t.ed), hint_line_with(*t.ed, texts[k])) << k;
  }
  // The tests use (450, 420) as a resting place: it is on no tool box, so a pass there without
  // buttons removes the hint.
  pass(t, 450, 420, 0);
  EXPECT_EQ(hint_line(*t.ed), empty);
  EXPECT_FALSE(t.ed->layout.hint_shown);
}

TEST(Hints, StayWhileOnTheBoxOrWhileAButtonIsHeld) {
  TestEditor t;
  t.set_up();
  const layout::Layout& l = t.ed->layout;
  const int x7 = l.tool_icon_x[7], y7 = l.tool_icon_y[7];
  pass(t, x7 + 10, y7 + 5, 0);
  const auto shown = hint_line_with(*t.ed, "Farbe aendern");
  EXPECT_EQ(hint_line(*t.ed), shown);
  pass(t, x7 - 6, y7 - 1, 0);  // the corner of the hit area
  EXPECT_EQ(hint_line(*t.ed), shown);
  pass(t, x7 - 7, y7 + 5, 0);  // one pixel left of it
  EXPECT_FALSE(t.ed->layout.hint_shown);
  EXPECT_EQ(hint_line(*t.ed), hint_line_with(*t.ed, ""));

  pass(t, x7 + 10, y7 + 5, 0);
  pass(t, x7 + 10, y7 + 5, Right);  // the right button starts no tool
  // With a button down the hint outlives leaving the box. It goes in the first pass that finds the
  // pointer elsewhere and no button held, which the next pass supplies.
  pass(t, 450, 420, Right);         // dragged away with the button held
  EXPECT_EQ(hint_line(*t.ed), shown);
  pass(t, 450, 420, 0);
  EXPECT_EQ(hint_line(*t.ed), hint_line_with(*t.ed, ""));
}

TEST(Hints, MoveWithTheToolPanel) {
  TestEditor t;
  t.set_up();
  while (t.ed->store.picture_height > 8) click(t, 400, 105, Left);
  const layout::Layout& l = t.ed->layout;
  // At height 8 the lower icon row is at 6 * 8 + 73 = 121, so the hint line starts at 185. The
  // check makes sure the panel has really moved before the hint is compared.
  ASSERT_EQ(l.tool_icon_y[6] + 64, 185);
  pass(t, l.tool_icon_x[6] + 10, l.tool_icon_y[6] + 5, 0);
  EXPECT_EQ(hint_line(*t.ed), hint_line_with(*t.ed, "Drehe um 90 Grad"));
}

TEST(StartUp, OpensTheEditorWithItsStartValues) {
  // Keys typed as the intro ends are still pending when the editor screen
  // is complete; the loop drops them and they change nothing.
  TestEditor t(std::string("key SPACE\nwait 2.5\nkey SPACE\ntype abcdefgh\nwait 1\n"));
  // Unlike the other tests, this one runs the whole program with its intro instead of calling
  // set_up, then compares the result with an editor that was only set up.
  ASSERT_EQ(t.run(), 0);
  TestEditor fresh;
  fresh.set_up();
  const Editor& ed = *t.ed;
  EXPECT_TRUE(ed.screen.pixels == fresh.ed->screen.pixels);  // 50 x 50, slot 1, colour 15, angle 45
  EXPECT_TRUE(t.platform->pointer_visible());
  EXPECT_EQ(ed.store.last_element, 822);
  EXPECT_EQ(ed.store.room(), 823);
  const editing::RotationState& r = ed.rotation;
  // The tables are scaled by 180, and the expected values are deliberately not the nearest
  // integers: 180 * sin 90 would be 180 but the table holds 179, and a full turn gives -1 and 179
  // instead of 0 and 180. Building the tables with different rounding would fail here.
  EXPECT_EQ(r.sin_table[90], 179);
  EXPECT_EQ(r.cos_table[0], 180);
  EXPECT_EQ(r.sin_table[360], -1);
  EXPECT_EQ(r.cos_table[360], 179);
  EXPECT_EQ(ed.layout.rotation_angle, 45);
  EXPECT_EQ(r.rotation_alpha, 0);
  EXPECT_EQ(r.rotation_beta, 180);
  EXPECT_EQ(r.rotation_scale_num, 70);
  EXPECT_EQ(r.rotation_scale_den, 70);
}

TEST(MainLoop, KeysAreDroppedEveryPass) {
  TestEditor t;
  t.set_up();
  const auto before = t.ed->screen.pixels;
  // Two keys are queued before a single pass, so a loop that took only one key per pass would
  // leave the second pending.
  t.platform->push_key("a");
  t.platform->push_key("\r");
  pass(t, 450, 420, 0);
  EXPECT_FALSE(t.platform->key_pending());
  EXPECT_TRUE(before == t.ed->screen.pixels);
}

TEST(MainLoop, QuietPassesLetTheLoopSleep) {
  struct Case {
    const char* what;
    int x, y, buttons;
    std::vector<bool> quiet;  // of consecutive passes with the pointer held still
  };
  // The first pass at a new place is not quiet in any case. Holding still on a painted box is
  // quiet from then on, and so is growing the width past 50. The slot button repeats while held,
  // so its passes must keep reporting work or the loop would sleep through the repeats.
  const Case cases[] = {
      {"idle", 450, 420, 0, {false, true, true}},
      {"painting one box", 20, 20, Left, {false, true, true}},
      {"repeating a paced action", 400, 65, Right, {false, false, false}},
      {"a size button at its limit", 400, 85, Right, {false, true, true}},
  };
  for (const Case& c : cases) {
    TestEditor t;
    t.set_up();
    std::vector<bool> quiet;
    for (std::size_t i = 0; i < c.quiet.size(); ++i) quiet.push_back(pass(t, c.x, c.y, c.buttons));
    EXPECT_EQ(quiet, c.quiet) << c.what;
  }
}

TEST(MainLoop, DispatchSoundsAndToolsWithOwnScreens) {
  // Box 7 sounds its own tone, no beep; the right button leaves its mode.
  TestEditor t;
  t.set_up();
  const layout::Layout& l = t.ed->layout;
  // Both presses are queued before the one pass, because the colour mode runs inside that pass and
  // needs the right press to come back out.
  t.platform->set_device(l.tool_icon_x[7], l.tool_icon_y[7], Left);
  t.platform->set_device(l.tool_icon_x[7], l.tool_icon_y[7], Right);
  app::main_loop_pass(*t.ed);
  EXPECT_EQ(sounds_at(t, 800), 0);
  EXPECT_EQ(sounds_at(t, 440), 1);
  EXPECT_EQ(t.ed->pointer.hide_count, 0);
}

TEST(MainLoop, SilentAreasKeepThePointerShown) {
  struct Click {
    int x, y, buttons;
  };
  // Painting, erasing, filling, the arrows, the slot and size buttons and
  // the rotation panel sound nothing.
  const Click clicks[] = {{20, 20, Left},   {20, 20, Right},  {285, 465, Right}, {320, 132, Left},
                          {320, 154, Left}, {128, 318, Left}, {154, 318, Left},  {400, 65, Right},
                          {400, 85, Left},  {400, 105, Left}, {380, 240, Left},  {425, 240, Left},
                          {365, 270, Left}, {435, 270, Left}, {400, 290, Left},  {455, 238, Left}};
  TestEditor t;
  t.set_up();
  for (const Click& c : clicks) {
    click(t, c.x, c.y, c.buttons);
    // The list is never emptied, so it covers everything since set-up: after a first sound the
    // later clicks fail too, and the first message names the culprit.
    EXPECT_TRUE(t.platform->sounds().empty()) << c.x << ", " << c.y;
    EXPECT_EQ(t.ed->pointer.hide_count, 0) << c.x << ", " << c.y;
  }
  click(t, 20, 20);
  EXPECT_TRUE(grid_invariant_holds(*t.ed));
}

TEST(MainLoop, SequenceScreenReturnsToTheEditor) {
  // Box 10 at 50 x 50: anchor (194, 373); the EXIT sprite at (386, 320).
  TestEditor t("wait 0.1\nclick 204 380\nwait 1\nclick 400 328\nwait 1\n");
  TestEditor fresh;
  fresh.set_up();
  replay(t);
  // Zero means each hide was matched by a show, also across the change to the other screen and
  // back.
  EXPECT_EQ(t.ed->pointer.hide_count, 0);
  EXPECT_TRUE(t.ed->screen.pixels == fresh.ed->screen.pixels);
  EXPECT_EQ(sounds_at(t, 800), 2);  // the box, then EXIT
}

TEST(MainLoop, DeleteAllRedrawsOnlyWhenConfirmed) {
  // Box 9 at 50 x 50: anchor (152, 373).
  TestEditor t(
      "wait 0.1\nclick 20 20\nwait 0.3\n"
      "click 160 380\nwait 0.3\nkey N\nwait 0.5\n"
      "move 450 420\nwait 0.3\n");
  replay(t);
  // After N the pixel painted at (20, 20) must still be in box (3, 3). The script ends with a move
  // to (450, 420), away from the tool boxes.
  EXPECT_EQ(white_pixel(*t.ed), std::make_pair(3, 3));
  EXPECT_EQ(frame::read_pixel(t.ed->screen, 285, 465), 15);  // the status bar is back
  EXPECT_EQ(sounds_at(t, 800), 1);

  TestEditor confirmed(
      "wait 0.1\nclick 20 20\nwait 0.3\n"
      "click 160 380\nwait 0.3\nkey J\nwait 0.5\n"
      "move 450 420\nwait 0.3\n");
  replay(confirmed);
  // J confirms, and (-1, -1) says that no white pixel is left in the current picture.
  EXPECT_EQ(white_pixel(*confirmed.ed), std::make_pair(-1, -1));
  EXPECT_TRUE(grid_invariant_holds(*confirmed.ed));
  EXPECT_EQ(confirmed.ed->pointer.hide_count, 0);
}

TEST(Replay, PaintTrailAndSizeChanges) {
  // Colour 4 spans x 68 to 83 in the palette, so x = 76 picks it. The held button passes x 10, 16
  // and 22 at y 10, which are boxes 1, 2 and 3 of row 1. The final 2 in the second height click is
  // the right button, which grows the height back to 50 before it shrinks again.
  TestEditor t(
      "wait 0.1\nclick 76 465\nwait 0.3\n"                         // palette: colour 4
      "move 10 10\nbuttons 1\nwait 0.05\nmove 16 10\nwait 0.05\n"  // a held button
      "move 22 10\nwait 0.05\nbuttons 0\nwait 0.1\n"               // paints a trail
      "click 400 85\nwait 0.3\n"                                   // width 49
      "click 400 105\nwait 0.3\nclick 400 105 2\nwait 0.3\n"       // height 49, 50
      "click 400 105\nwait 0.3\n"                                  // height 49
      "move 160 375\nwait 0.2\n");                                 // rest on box 9
  replay(t);
  const Editor& ed = *t.ed;
  ASSERT_EQ(ed.store.picture_width, 49);
  ASSERT_EQ(ed.store.picture_height, 49);
  EXPECT_TRUE(grid_invariant_holds(ed));
  struct Pixel {
    int x, y, colour;
    const char* what;
  };
  // At 49 x 49 the borders move from 300 to 6 * 49 = 294 and the panel edge to 294 + 43 = 337. Box
  // (c, r) begins at pixel (6c + 1, 6r + 1), so (23, 11) is the last inner pixel of box (3, 1). In
  // the thumbnail, which starts at (500, 0), the trail is x 501 to 503.
  const Pixel pixels[] = {
      {1, 7, 0, "box (0, 1)"},          {7, 7, 4, "box (1, 1)"},
      {13, 7, 4, "box (2, 1)"},         {23, 11, 4, "box (3, 1)"},
      {25, 7, 0, "box (4, 1)"},         {501, 1, 4, "thumbnail"},
      {503, 1, 4, "thumbnail"},         {504, 1, 0, "thumbnail"},
      {521, 381, 4, "preview"},         {285, 465, 4, "indicator"},
      {294, 3, 8, "new right border"},  {296, 3, 0, "removed column"},
      {3, 294, 8, "new bottom border"}, {3, 296, 0, "removed row"},
      {322, 130, 12, "up arrow tip"},   {322, 133, 4, "up arrow face"},
      {161, 333, 0, "old right arrow"}, {13, 337, 8, "panel edge"},
      {18, 342, 8, "panel face"},       {20, 344, 7, "box 1 outline"},
      {13, 343, 8, "panel edge"},       {498, 53, 12, "marker"},
  };
  for (const Pixel& p : pixels)
    EXPECT_EQ(frame::read_pixel(ed.screen, p.x, p.y), p.colour) << p.what;
  EXPECT_EQ(ed.layout.tool_icon_y[1], 345);
  // The pointer rests at (160, 375). Box 9 now has its anchor at (152, 367), so the point is still
  // inside although the panel moved up by 6.
  EXPECT_EQ(hint_line(ed), hint_line_with(ed, "Loescht alle Bilder"));
  // The blocks are the two text cells of row 30 from columns 48 and 58, where width and height
  // stand. Equal sizes must give equal pixels.
  EXPECT_EQ(read_rows(ed.screen, 376, 464, 16, 16), read_rows(ed.screen, 456, 464, 16, 16))
      << "both number fields show 49";
}

}  // namespace
