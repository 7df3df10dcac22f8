// layout/layout_state.h: positions and shapes of the editor screen that are
// computed or loaded while the program runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/geometry.h"

namespace layout {

using frame::Point;

// The buttons of the button column and the tool boxes of the tool panel,
// numbered from 1.
constexpr int ButtonCount = 6;
constexpr int ToolCount = 10;

struct Layout {
  // Icon anchor of each tool box 1 ... ToolCount: box left edge + 6, top
  // edge + 1.
  std::array<int, ToolCount + 1> tool_icon_x{};
  std::array<int, ToolCount + 1> tool_icon_y{};
  // Pen starts of the four shift arrows.
  Point shift_up_pos, shift_down_pos, shift_left_pos, shift_right_pos;
  // Drawing paths of the button column, 1 ... ButtonCount.
  std::array<std::string, ButtonCount + 1> button_label;
  std::array<std::string, ButtonCount + 1> button_path;
  std::string arrow_up, arrow_down, arrow_left, arrow_right;
  // The sprites of the sequence screen as 40 x 17 picture arrays.
  std::vector<std::int16_t> sprite_exit, sprite_go, sprite_back, sprite_minus_plus;
  // While the hint of tool box hint_tool stands on the hint line below the
  // tool panel.
  bool hint_shown = false;
  int hint_tool = 0;
  // The angle of the rotation panel in degrees, 0 ... 360: the panel shows
  // it, its arrows step it and the free rotation turns by it.
  int rotation_angle = 45;
};

}  // namespace layout
