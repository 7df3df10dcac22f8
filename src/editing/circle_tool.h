// editing/circle_tool.h: the circle and ellipse dialog of tool box 8.
#pragma once

struct Editor;

namespace editing {

// The dialog: radius, aspect, position and fill set with the mouse while the
// circle shows in a preview of the picture's size; OK lays the circle over
// the current picture, the right button leaves it unchanged.
void circle_tool(Editor& ed);

// The circle being set up; nothing survives from one use of the tool to the
// next.
struct CircleSettings {
  int x = 0, y = 0;  // centre, screen coordinates
  int radius = 0;
  float aspect = 1.0f;  // stepped in single precision, as the controls do
  int fill = 0;
};

// The values the dialog opens with for a w x h picture.
CircleSettings initial_circle(int w, int h);

enum class CircleControl {
  None,
  RadiusMinus,
  RadiusPlus,
  AspectMinus,
  AspectPlus,
  Fill,
  Ok,
  Up,
  Down,
  Left,
  Right
};

// The control under a left click at (x, y): the first y band of the control
// table that holds y decides, then the x range within that band.
CircleControl circle_control_at(int x, int y);

// Applies a radius, aspect or move control, each within its limits; other
// controls change nothing here.
void step_circle(CircleSettings& c, CircleControl control, int w, int h);

}  // namespace editing
