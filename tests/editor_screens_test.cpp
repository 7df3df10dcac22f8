// The screens of whole sessions, pixel for pixel against stored pictures
// (tests/data/screen-*.png): the editor after start-up, after loading each
// sample file, at the smallest and the largest picture size, the file
// chooser, the circle dialog and the sequence screen. A control moved by
// one pixel anywhere on them fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/ani_format.h"
#include "layout/controls.h"
#include "layout/screen_layout.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;

const char* const Samples[] = {"gehen2", "gehen3", "opa1", "opa2"};

// A session in a scratch folder holding the sample files, removed afterwards.
class EditorScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = fs::current_path();
    dir_ = test_support::make_temp_dir();
    for (const char* name : Samples)
      fs::copy_file(test_support::source_dir() + "/data/" + name + ".ani",
                    dir_ + "/" + name + ".ani");
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  // Runs the intro-skipping start, then `script`, which dumps the screen
  // into "screen.raw"; returns the dumped pixels.
  std::string screen_after(const std::string& script) {
    test_support::TestEditor t(std::string(test_support::SkipIntro) + script);
    EXPECT_EQ(t.run(), 0);
    EXPECT_FALSE(t.ended);
    return read_file(dir_ + "/screen.raw");
  }

  fs::path old_dir_;
  std::string dir_;
};

std::string click(int x, int y, int buttons = 1) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(buttons) +
         "\nwait 0.5\n";
}

// Clicks at the middle of a rectangle.
std::string click(const layout::Rect& r) { return click((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2); }

// The LOAD button, then the sample `index` (0 ...) of the chooser's sorted list.
std::string load_sample(int index) {
  std::string s = click(layout::button_area(1));
  for (int i = 0; i < index; ++i) s += "key DOWN\nwait 0.1\n";
  return s + "key ENTER\nwait 1\n";
}

// Tool box n as the tool panel places it for pictures `height` rows high.
layout::Rect tool_box_at(int height, int n) {
  test_support::TestEditor t;
  t.set_up();
  t.ed->store.picture_height = height;
  layout::draw_tool_panel(*t.ed);
  return layout::tool_box_area(t.ed->layout, n);
}

int sample_height(const char* name) {
  files::AniSet set;
  std::string error;
  EXPECT_TRUE(files::parse_ani(read_file(test_support::source_dir() + "/data/" + name + ".ani"),
                               set, error))
      << error;
  return set.height;
}

// Presses a size button `times` times with the left (smaller) or right
// (larger) button.
std::string size_clicks(int button, int buttons, int times) {
  const layout::Rect r = layout::button_area(button);
  std::string s;
  for (int i = 0; i < times; ++i) s += click(r.x1 + 4, r.y1 + 4, buttons);
  return s;
}

// Where the pointer rests before a picture is taken: on no control, so no
// hint stands on the hint line.
const std::string Rest = "move 470 440\nwait 0.5\n";
const std::string Dump = "dump screen.raw\n";

TEST_F(EditorScreens, MatchTheStoredPictures) {
  const int opa1_height = sample_height("opa1");
  const int gehen2_height = sample_height("gehen2");
  struct Case {
    const char* stored;
    std::string script;
  } cases[] = {
      {"screen-start.png", Rest + Dump},
      {"screen-gehen2.png", load_sample(0) + Rest + Dump},
      {"screen-gehen3.png", load_sample(1) + Rest + Dump},
      {"screen-opa1.png", load_sample(2) + Rest + Dump},
      {"screen-opa2.png", load_sample(3) + Rest + Dump},
      // From a sample down to the smallest size and up to the largest, so
      // that the grid, the arrows, the tool panel and the thumbnails move.
      {"screen-8x8.png",
       load_sample(2) + size_clicks(4, 1, 42) + size_clicks(5, 1, 42) + Rest + Dump},
      {"screen-50x50.png",
       load_sample(2) + size_clicks(4, 2, 42) + size_clicks(5, 2, 42) + Rest + Dump},
      {"screen-chooser.png", click(layout::button_area(1)) + "key DOWN\nwait 0.1\n" + Dump},
      {"screen-circle.png", load_sample(2) + click(tool_box_at(opa1_height, 8)) + Dump},
      {"screen-sequence.png", load_sample(0) + click(tool_box_at(gehen2_height, 10)) +
                                  click(160, 40) + click(220, 40) + Dump},
  };
  for (const Case& c : cases) {
    const std::string pixels = screen_after(c.script);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(frame::ScreenWidth * frame::ScreenHeight))
        << c.stored;
    EXPECT_TRUE(test_support::matches_stored_screen(
        c.stored, reinterpret_cast<const std::uint8_t*>(pixels.data())))
        << c.stored << " differs (ANIEDIT_UPDATE_SCREENS=1 stores the new screen)";
  }
}

}  // namespace
