// tests/support/test_support.h: building editors on the headless platform,
// running replay scripts, and reading pictures as rows of hex digits.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/editor.h"
#include "platform/headless/headless_platform.h"

namespace test_support {

// Script lines that get past the start-up intro (two SPACEs).
extern const char* const SkipIntro;

// A fresh editor on a headless platform driven by `script` (may be empty:
// then timed waits simply pass and a wait for an event ends the run).
struct TestEditor {
  explicit TestEditor(const std::string& script = "", platform::FileSystem* fs = nullptr);
  // Runs the whole program (start-up, intro, main loop) until the script is
  // done or the program ends; returns the exit status (0 when the script ran out).
  int run();
  // Set up the editor screen without the intro, as start-up leaves it.
  void set_up();

  std::unique_ptr<platform::HeadlessPlatform> platform;
  std::unique_ptr<Editor> ed;
  bool ended = false;  // the program ended itself (END, or a fatal file error)
};

// Whether rectangle `inner` lies within `outer`, edges included.
inline bool inside(const frame::Rect& inner, const frame::Rect& outer) {
  return outer.x1 <= inner.x1 && inner.x2 <= outer.x2 && outer.y1 <= inner.y1 &&
         inner.y2 <= outer.y2;
}

// Colour numbers of a screen rectangle as rows of hex digits ("0f3").
std::vector<std::string> read_rows(const frame::Screen& s, int x, int y, int w, int h);
// Plots rows of hex digits at (x, y).
void draw_rows(frame::Screen& s, int x, int y, const std::vector<std::string>& rows);

// A new empty directory under the system's temporary directory, removed
// with all it holds when the test program ends.
std::string make_temp_dir();

// A test that runs in a new scratch directory as its current directory.
class ScratchDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string dir_;

 private:
  std::string old_dir_;
};

// Whether text row `row` of the 640 x 480 pixels shows the text (in any
// colour) at some column.
bool row_shows(const std::uint8_t* pixels, int row, const std::string& text);
inline bool row_shows(const frame::Screen& s, int row, const std::string& text) {
  return row_shows(s.pixels.data(), row, text);
}
std::string read_file(const std::string& path);
// The colour numbers of a 640 x 480 picture in the VGA palette, as written
// by the replay's "shot" (307,200 bytes), or "" when it cannot be read.
std::string read_screen_png(const std::string& path);
// A stored screen of tests/data compared with `pixels`: true when they are
// the same. With ANIEDIT_UPDATE_SCREENS set the stored file is written
// from `pixels` instead.
bool matches_stored_screen(const std::string& name, const std::uint8_t* pixels);
void write_file(const std::string& path, const std::string& bytes);

// Runs the aniedit-replay program on a script in `dir`.
struct ReplayResult {
  int status = -1;
  std::string output;  // stdout and stderr
};
ReplayResult run_replay(const std::string& dir, const std::string& script,
                        const std::string& extra_args = "");

// The source tree and build tree, from the test environment.
std::string source_dir();
std::string binary_dir();

}  // namespace test_support
