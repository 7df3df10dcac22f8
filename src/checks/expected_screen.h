// checks/expected_screen.h: the editor screen as a redraw from the state draws
// it, which the checks compare the screen with.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/editor.h"
#include "frame/screen.h"
#include "layout/controls.h"
#include "pictures/picture_data.h"

namespace checks {

// The angle field: after a step the rotation draws it as three digits, the
// redraw with leading blanks.
constexpr int AngleX1 = layout::AngleText.x, AngleY1 = layout::AngleText.y, AngleX2 = AngleX1 + 33,
              AngleY2 = AngleY1 + 10;
// The preview: after a spin it shows the spun picture until it is accepted
// or the picture is captured again.
constexpr int BoardX1 = pictures::PreviewX, BoardY1 = pictures::PreviewY, BoardX2 = BoardX1 + 50,
              BoardY2 = BoardY1 + 50;
// The face of the colour indicator, in current_colour.
constexpr int IndicatorX1 = layout::ColourField.x1, IndicatorY1 = layout::ColourField.y1,
              IndicatorX2 = layout::ColourField.x2, IndicatorY2 = layout::ColourField.y2;

// A machine that does nothing, for the editor the checks redraw on: its
// clock jumps to every deadline.
class StillPlatform : public platform::Platform {
 public:
  void attach_screen(const std::uint8_t*) override {}
  void set_pointer_visible(bool) override {}
  double now_s() override { return now_ += 0.001; }
  void pump() override {}
  void wait_until(double deadline_s) override { now_ = std::max(now_, deadline_s); }
  platform::PointerState pointer() override { return {}; }
  void move_pointer(int, int) override {}
  void confine_pointer_x(int, int) override {}
  void confine_pointer_y(int, int) override {}
  std::string next_key() override { return ""; }
  bool key_pending() override { return false; }
  void tone(double, double) override {}
  bool quit_requested() override { return false; }
  platform::FileSystem& files() override { return files_; }

 private:
  double now_ = 0;
  platform::PosixFileSystem files_;
};

// The editor screen as a redraw draws it, kept while the state that decides
// its fixed parts stays (the size and the current slot), with the pixels
// that show pictures or the current colour (checked on their own) and those
// the checks leave alone masked; and with the hint line as the loop left it.
// The redraws of the last few sizes and slots are kept, since sessions go
// back and forth between them.
struct ExpectedScreen {
  StillPlatform platform;
  Editor ed{platform};
  struct Key {
    int w = 0, h = 0, slot = 0;
    bool operator==(const Key&) const = default;
  } key;
  // The pixels compared in each row, as runs from x1 to before x2.
  struct Run {
    int x1, x2;
  };
  using Runs = std::array<std::vector<Run>, frame::ScreenHeight>;
  struct Drawn {
    Key key;
    std::vector<std::uint8_t> pixels;  // without a hint
    Runs runs;
  };
  static constexpr std::size_t Kept = 16;
  std::vector<Drawn> drawn;  // the latest first
  // Whether the expected screen has a hint, and which; unknown until drawn.
  bool hint_known = false, hint_shown = false;
  int hint_tool = 0;
  // The rows the hint changes, as they are with it.
  int hint_y1 = 0, hint_y2 = -1;
  std::vector<std::uint8_t> hint_rows;

  const Runs& runs() const { return drawn.front().runs; }
  // Row y of the expected screen.
  const std::uint8_t* expected_row(int y) const {
    if (y >= hint_y1 && y <= hint_y2)
      return &hint_rows[static_cast<std::size_t>(y - hint_y1) * frame::ScreenWidth];
    return &drawn.front().pixels[static_cast<std::size_t>(y) * frame::ScreenWidth];
  }

  // The redraw for the state of `from`, whose key is k; the hint as none.
  void draw(const Editor& from, const Key& k);
  // The hint line as the loop left it: hint `tool` if shown is 1.
  void draw_hint(bool shown, int tool);
};

}  // namespace checks
