// state/layout_state.h: positions and shapes of the editor screen that are
// computed or loaded while the program runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/geometry.h"

namespace layout {

using frame::Point;

struct Layout {
  // Icon anchor of each tool box 1 ... 10: box left edge + 6, top edge + 1.
  std::array<int, 11> tool_icon_x{};
  std::array<int, 11> tool_icon_y{};
  // Pen starts of the four shift arrows.
  Point shift_up_pos, shift_down_pos, shift_left_pos, shift_right_pos;
  // Drawing paths of the button column, 1 ... 6.
  std::array<std::string, 7> button_label;
  std::array<std::string, 7> button_path;
  std::string arrow_up, arrow_down, arrow_left, arrow_right;
  // The sprites of the sequence screen as 40 x 17 picture arrays.
  std::vector<std::int16_t> sprite_exit, sprite_go, sprite_back, sprite_minus_plus;
};

}  // namespace layout
