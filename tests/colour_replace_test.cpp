// Tests of colour replacement: one recolouring at the pointer, and the mode
// with its pointer confinement, driven by scripts while the mode runs.
#include "editing/colour_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/editor.h"
#include "devices/mouse.h"
#include "layout/screen_layout.h"
#include "picture_forms.h"
#include "support/test_support.h"

namespace {

using picture_forms::Pixel;
using picture_forms::Rows;
using test_support::TestEditor;

struct ColourReplace : ::testing::Test {
  TestEditor t;
  Editor& ed = *t.ed;
  void SetUp() override { t.set_up(); }

  void click_at(int x, int y) {
    ed.pointer.mouse_x = x;
    ed.pointer.mouse_y = y;
    editing::replace_colour(ed);
  }
};

TEST_F(ColourReplace, RecoloursEveryBoxOfTheClickedColour) {
  const Rows source = picture_forms::picture_with(
      10, 9, {{1, 1, 4}, {7, 2, 4}, {9, 8, 4}, {3, 3, 5}, {4, 4, 12}, {5, 5, 2}});
  const Rows recoloured = picture_forms::picture_with(
      10, 9, {{1, 1, 2}, {7, 2, 2}, {9, 8, 2}, {3, 3, 5}, {4, 4, 12}, {5, 5, 2}});
  // Any pixel of any of the three boxes, the corners of a box included.
  const int points[][2] = {{7, 7}, {11, 11}, {43, 13}, {55, 49}, {59, 53}};
  for (const auto& p : points) {
    SCOPED_TRACE(std::to_string(p[0]) + "," + std::to_string(p[1]));
    picture_forms::load_current(ed, source);
    ed.store.current_colour = 2;
    click_at(p[0], p[1]);
    picture_forms::expect_all_forms(ed, recoloured);
  }
}

TEST_F(ColourReplace, AGridLineLooksForColour8) {
  struct Case {
    const char* name;
    std::vector<Pixel> before, after;
  };
  const Case cases[] = {
      {"boxes of colour 8", {{0, 0, 8}, {5, 6, 8}, {2, 2, 3}}, {{0, 0, 14}, {5, 6, 14}, {2, 2, 3}}},
      {"no box of colour 8", {{0, 0, 7}, {2, 2, 3}}, {{0, 0, 7}, {2, 2, 3}}},
  };
  // A vertical line, a horizontal line and a crossing.
  const int points[][2] = {{12, 20}, {20, 18}, {24, 24}};
  for (const Case& c : cases)
    for (const auto& p : points) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(p[0]) + "," +
                   std::to_string(p[1]));
      picture_forms::load_current(ed, picture_forms::picture_with(8, 8, c.before));
      ed.store.current_colour = 14;
      click_at(p[0], p[1]);
      picture_forms::expect_all_forms(ed, picture_forms::picture_with(8, 8, c.after));
    }
}

TEST_F(ColourReplace, TheCurrentColourItselfChangesNothing) {
  const Rows source = picture_forms::random_picture(12, 12, 6);
  picture_forms::load_current(ed, source);
  const int box_3_3 = std::stoi(source[3].substr(3, 1), nullptr, 16);
  ed.store.current_colour = box_3_3;
  click_at(6 * 3 + 2, 6 * 3 + 2);
  picture_forms::expect_all_forms(ed, source);
}

// The mode runs on a fresh editor; `script` drives the pointer while it runs.
struct ModeRun {
  TestEditor t;
  Rows before_status_bar;
  explicit ModeRun(const std::string& script, const Rows& picture, int colour) : t(script) {
    t.set_up();
    picture_forms::load_current(*t.ed, picture);
    t.ed->store.current_colour = colour;
    layout::draw_status_bar(*t.ed);
    before_status_bar = test_support::read_rows(t.ed->screen, 0, 451, 640, 29);
  }
  Editor& ed() { return *t.ed; }
};

// A 50 x 50 picture with colour 4 in the four corner boxes and at the centre.
Rows marked_picture() {
  return picture_forms::picture_with(
      50, 50, {{0, 0, 4}, {49, 0, 5}, {0, 49, 6}, {49, 49, 9}, {25, 25, 10}});
}

TEST(ColourReplaceMode, ThePointerStaysInTheGridAndIsReleasedAfterwards) {
  // Clicks far outside the grid land on its edge boxes.
  const char* script =
      "wait 0.6\n"
      "click 600 400\n"
      "wait 0.3\n"
      "click 0 0\n"
      "wait 0.3\n"
      "move 450 10\n"
      "click 2 450\n"
      "wait 0.3\n"
      "click 640 480 2\n"
      "wait 2\n";
  ModeRun run(script, marked_picture(), 2);
  Editor& ed = run.ed();
  editing::colour_replacement_mode(ed);
  picture_forms::expect_all_forms(
      ed, picture_forms::picture_with(
              50, 50, {{0, 0, 2}, {49, 0, 5}, {0, 49, 2}, {49, 49, 2}, {25, 25, 10}}));
  // After the mode: the status bar as before, the pointer at (320, 240)
  // and free to reach the whole screen, the text colour white again.
  EXPECT_EQ(test_support::read_rows(ed.screen, 0, 451, 640, 29), run.before_status_bar);
  devices::mouse_state(ed);
  EXPECT_EQ(ed.pointer.mouse_x, 320);
  EXPECT_EQ(ed.pointer.mouse_y, 240);
  run.t.platform->set_device(639, 479, 0);
  devices::mouse_state(ed);
  EXPECT_EQ(ed.pointer.mouse_x, 639);
  EXPECT_EQ(ed.pointer.mouse_y, 479);
  EXPECT_EQ(ed.screen.text_colour, 15);
  EXPECT_EQ(ed.pointer.hide_count, 0);
  ASSERT_FALSE(run.t.platform->sounds().empty());
  EXPECT_EQ(run.t.platform->sounds().front().frequency_hz, 440);
}

TEST(ColourReplaceMode, ShowsItsQuestionOnTheStatusBar) {
  const std::string dir = test_support::make_temp_dir();
  const std::string path = dir + "/mode.raw";
  ModeRun run("wait 0.8\ndump " + path + "\nclick 100 100 2\nwait 1\n", marked_picture(), 2);
  editing::colour_replacement_mode(run.ed());
  const std::string raw = test_support::read_file(path);
  std::filesystem::remove_all(dir);
  ASSERT_EQ(raw.size(), 640u * 480u);
  // The text in yellow from column 4 on row 30, the palette gone.
  int yellow = 0, other = 0;
  for (int y = 451; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int v = raw[y * 640 + x];
      if (v == 14 && y >= 464 && x >= 24 && x < 24 + 8 * 69)
        ++yellow;
      else if (v != 0)
        ++other;
    }
  EXPECT_GT(yellow, 500);
  EXPECT_EQ(other, 0);
}

TEST(ColourReplaceMode, AButtonHeldFromTheToolBoxRecoloursAtTheGridCentre) {
  // The click on the tool box is still held 0.4 s later: the first pass
  // recolours under the pointer, which the mode put at the grid centre
  // (3 w, 3 h). For an even width that is a crossing of grid lines.
  struct Case {
    int size;
    std::vector<Pixel> before, after;
  };
  const Case cases[] = {
      {49, {{24, 24, 10}, {0, 0, 8}, {1, 1, 10}}, {{24, 24, 3}, {0, 0, 8}, {1, 1, 3}}},
      {50, {{25, 25, 10}, {0, 0, 8}, {1, 1, 10}}, {{25, 25, 10}, {0, 0, 3}, {1, 1, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size));
    ModeRun run("wait 0.6\nbuttons 0\nwait 0.2\nclick 10 10 2\nwait 1\n",
                picture_forms::picture_with(c.size, c.size, c.before), 3);
    run.t.platform->set_device(100, 420, 1);
    editing::colour_replacement_mode(run.ed());
    picture_forms::expect_all_forms(run.ed(), picture_forms::picture_with(c.size, c.size, c.after));
  }
}

TEST(ColourReplaceMode, RightButtonLeavesWithoutRecolouringAndBothButtonsStay) {
  // Both buttons together keep the mode and do not recolour; the right
  // button alone leaves.
  ModeRun run("wait 0.6\nmove 3 3\nbuttons 3\nwait 0.5\nbuttons 0\nwait 0.2\nclick 3 3 2\nwait 1\n",
              marked_picture(), 2);
  const double start = run.t.platform->time_s();
  editing::colour_replacement_mode(run.ed());
  EXPECT_GT(run.t.platform->time_s() - start, 1.2);
  picture_forms::expect_all_forms(run.ed(), marked_picture());
}

TEST(ColourReplaceMode, ToolBox7OfTheRunningEditor) {
  // Paint two boxes white, choose red, then recolour the black boxes.
  test_support::TestEditor fresh;
  fresh.set_up();
  const Rows status_bar = test_support::read_rows(fresh.ed->screen, 0, 451, 640, 29);
  const std::string script = std::string(test_support::SkipIntro) +
                             "click 3 3\nwait 0.1\nclick 100 200\nwait 0.1\n"
                             "click 70 465\nwait 0.5\n" +
                             picture_forms::click_tool_box(7) +
                             "click 40 40\nwait 0.5\nclick 40 40 2\nwait 1\n";
  TestEditor t(script);
  EXPECT_EQ(t.run(), 0);
  Rows expected(50, std::string(50, '4'));
  expected[0][0] = expected[33][16] = 'f';
  picture_forms::expect_all_forms(*t.ed, expected);
  // The status bar is drawn again, now with red in the colour indicator.
  Rows now = test_support::read_rows(t.ed->screen, 0, 451, 640, 29);
  for (int y = 455; y <= 475; ++y) now[y - 451].replace(275, 21, std::string(21, 'f'));
  EXPECT_EQ(now, status_bar);
}

}  // namespace
