// The tool panel and the help screen for however many tool boxes there are:
// every box drawn inside the panel and answering with its hint, and every
// part of the help screen apart from the others.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "editing/grid_editor.h"
#include "frame/colours.h"
#include "layout/art.h"
#include "layout/controls.h"
#include "layout/help_screen.h"
#include "layout/screen_layout.h"
#include "pictures/grid.h"
#include "support/test_support.h"
#include "widgets/pointer.h"

namespace {

using layout::Rect;
using test_support::TestEditor;

using test_support::inside;
// Edges belong to the rectangles, so the comparisons are strict: one ending at x 10 and one
// starting at x 11 are apart, but two that share column 10 are not.
bool apart(const Rect& a, const Rect& b) {
  return a.x2 < b.x1 || b.x2 < a.x1 || a.y2 < b.y1 || b.y2 < a.y1;
}
// Both edges are included, and r must lie on the screen because the pixels are read without a
// range check.
bool any_pixel_in(const std::uint8_t* pixels, const Rect& r, int colour) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (pixels[y * frame::ScreenWidth + x] == colour) return true;
  return false;
}
std::string text_of(const Rect& r) {
  return std::to_string(r.x1) + "," + std::to_string(r.y1) + " - " + std::to_string(r.x2) + "," +
         std::to_string(r.y2);
}

// Goes to the size step by step through the editor's own size changes, the right button for larger
// and the left for smaller. The size must be one these steps can reach, or the loop does not end.
void resize_to(Editor& ed, int w, int h) {
  while (ed.store.picture_width != w)
    editing::change_width(ed,
                          ed.store.picture_width < w ? widgets::RightButton : widgets::LeftButton);
  while (ed.store.picture_height != h)
    editing::change_height(
        ed, ed.store.picture_height < h ? widgets::RightButton : widgets::LeftButton);
}

TEST(ToolPanel, EveryBoxStandsInThePanelAndShowsItsHintWhereThePointerRests) {
  for (auto [w, h] : {std::pair{50, 50}, std::pair{8, 8}, std::pair{31, 17}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    TestEditor t;
    t.set_up();
    Editor& ed = *t.ed;
    resize_to(ed, w, h);
    const int grid_bottom = pictures::BoxPitch * h;
    // The outline is widened by 3 pixels, and this wider frame must still fit strictly between the
    // grid and the status bar.
    const Rect frame = layout::grown(layout::tool_panel_outline(grid_bottom), 3);
    EXPECT_GT(frame.y1, grid_bottom);
    EXPECT_LT(frame.y2, layout::StatusBar.y1);
    for (int n = 1; n <= layout::ToolCount; ++n) {
      SCOPED_TRACE(testing::Message() << "tool box " << n);
      const Rect box = layout::tool_box(ed.layout, n);
      EXPECT_TRUE(inside(box, layout::grown(layout::tool_panel_outline(grid_bottom), -1)));
      // Two opposite corners in light grey show that the box was drawn at the very place and size
      // that tool_box gives.
      EXPECT_EQ(frame::read_pixel(ed.screen, box.x1, box.y1), frame::LightGrey);
      EXPECT_EQ(frame::read_pixel(ed.screen, box.x2, box.y2), frame::LightGrey);
      // Comparing with the earlier boxes only is enough to cover each pair once.
      for (int m = 1; m < n; ++m) EXPECT_TRUE(apart(box, layout::tool_box(ed.layout, m))) << m;
      // The pointer rests on the box: its hint shows on the hint line.
      t.platform->set_device((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2, 0);
      // Setting the device only moves the pointer; the hint is brought up or taken away by the
      // pass of the main loop that follows.
      app::main_loop_pass(ed);
      EXPECT_TRUE(ed.layout.hint_shown);
      EXPECT_EQ(ed.layout.hint_tool, n);
      const Rect line = layout::hint_line(ed.layout);
      EXPECT_GT(line.y1, frame.y2);
      EXPECT_TRUE(any_pixel_in(ed.screen.pixels.data(), line, frame::Yellow));
      // Beside the panel the hint goes.
      t.platform->set_device(frame.x2 + 1, frame.y1, 0);
      app::main_loop_pass(ed);
      // The rectangle kept from the time the hint was shown is searched again, so both the state
      // and the pixels must be clear. This also gives the next box a start without a hint.
      EXPECT_FALSE(ed.layout.hint_shown);
      EXPECT_FALSE(any_pixel_in(ed.screen.pixels.data(), line, frame::Yellow));
    }
  }
}

TEST(HelpScreen, EveryPartStandsApartInsideTheFrameInBothLanguages) {
  for (texts::Language language : {texts::Language::German, texts::Language::English}) {
    SCOPED_TRACE(static_cast<int>(language));
    const std::string dir = test_support::make_temp_dir();
    // The screen is dumped while the help is open, and the SPACE after it closes the help again.
    // The checks therefore use the dump, not the editor's screen at the end.
    TestEditor t("wait 1\ndump " + dir + "/help.raw\nkey SPACE\nwait 0.5\n");
    // The language is set before set_up, so the editor screen is already built in it.
    t.ed->settings.language = language;
    t.set_up();
    t.platform->push_key(std::string(layout::HelpKey));
    while (t.platform->lines_left() > 0) app::main_loop_pass(*t.ed);
    const std::string shot = test_support::read_file(dir + "/help.raw");
    // The dump holds one byte per pixel. A missing or short file must stop the test here, since
    // the searches below index the bytes without a check.
    ASSERT_EQ(shot.size(), t.ed->screen.pixels.size());
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(shot.data());

    // Parts must keep at least 4 pixels away from each screen edge.
    const Rect room = layout::grown(widgets::WholeScreen, -4);
    const std::vector<layout::HelpPart> parts = layout::help_parts(*t.ed);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const layout::HelpPart& p = parts[i];
      EXPECT_TRUE(inside(p.area, room)) << p.name << " at " << text_of(p.area);
      // A part counts as drawn when one pixel of any of these three colours lies in its area; the
      // test does not check what it shows.
      EXPECT_TRUE(any_pixel_in(pixels, p.area, frame::Yellow) ||
                  any_pixel_in(pixels, p.area, frame::LightGrey) ||
                  any_pixel_in(pixels, p.area, frame::LightRed))
          << p.name << " is not drawn at " << text_of(p.area);
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_TRUE(apart(p.area, parts[j].area))
            << p.name << " at " << text_of(p.area) << " overlaps " << parts[j].name << " at "
            << text_of(parts[j].area);
    }
    // Each tool box's hint is among them.
    for (int n = 1; n <= layout::ToolCount; ++n) {
      // The name must match the one from help_parts letter for letter, for instance "hint of tool
      // 3", so a tool whose hint is left out of the list fails by name.
      const std::string name = "hint of tool " + std::to_string(n);
      EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const layout::HelpPart& p) {
        return p.name == name;
      })) << name;
    }
  }
}

}  // namespace
