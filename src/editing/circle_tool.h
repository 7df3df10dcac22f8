// editing/circle_tool.h: the circle and ellipse dialog of tool box 8.
#pragma once

#include "layout/controls.h"
#include "texts/texts.h"

namespace editing {

struct Editor;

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
// The controls of the dialog. A framed control's frame stands 4 pixels inside
// its area, with its sign (if any) drawn at the frame's corner + CircleSignInFrame; an
// arrow's shape starts at the area's top-left corner.
struct CircleControlArea {
  CircleControl control;
  layout::Rect area;
  bool framed;
  const char* sign = nullptr;
  layout::Arrow arrow = layout::Arrow::None;
};
inline constexpr CircleControlArea CircleControls[] = {
    {CircleControl::RadiusMinus, {330, 317, 350, 337}, true, "c12r7d1l7"},
    {CircleControl::RadiusPlus, {400, 317, 420, 337}, true, "c12r3u3r1d3r3d1l3d3l1u3l3"},
    {CircleControl::AspectMinus, {330, 397, 350, 417}, true, "c12r7d1l7"},
    {CircleControl::AspectPlus, {400, 397, 420, 417}, true, "c12r3u3r1d3r3d1l3d3l1u3l3"},
    {CircleControl::Fill, {330, 427, 372, 450}, true},
    {CircleControl::Ok, {384, 427, 414, 450}, true},
    {CircleControl::Up, {366, 339, 384, 357}, false, nullptr, layout::Arrow::Up},
    {CircleControl::Down, {366, 379, 384, 397}, false, nullptr, layout::Arrow::Down},
    {CircleControl::Left, {350, 359, 368, 377}, false, nullptr, layout::Arrow::Left},
    {CircleControl::Right, {382, 359, 400, 377}, false, nullptr, layout::Arrow::Right},
};
constexpr int CircleFrameInset = 4;
inline constexpr layout::Point CircleSignInFrame = {2, 6};
// The dialog's frame (its innermost outline) around the controls; the
// pointer stays inside it, one row above its bottom, and starts at its
// middle. After a click on FILL it goes into the gap between FILL and OK.
inline constexpr layout::Rect CircleDialogFrame = {328, 315, 422, 451};
inline constexpr layout::Rect CirclePointerRange = {CircleDialogFrame.x1, CircleDialogFrame.y1,
                                                    CircleDialogFrame.x2, CircleDialogFrame.y2 - 1};
inline constexpr layout::Point CirclePointerStart = {375, 383};
inline constexpr layout::Point CircleFillGap = {376, 436};
// Closing the dialog clears its frame and one pixel more.
inline constexpr layout::Rect CircleDialogClearing =
    layout::grown(CircleDialogFrame, layout::FrameReach + 1);
// The preview of the picture, at its top-left corner, with the frame one
// pixel around it.
inline constexpr layout::Point CirclePreview = {260, 340};
// Closing the dialog clears from this far before the preview's corner to
// this far past the corner of the largest picture: the preview's frame and
// a margin.
inline constexpr int CirclePreviewClearBefore = 5, CirclePreviewClearAfter = 6;
// The labels of the dialog: text row, column, text, and the colour it
// switches to (KeepColour: the text colour as it stands).
inline constexpr int KeepColour = -1;
struct CircleLabel {
  int row, column;
  texts::Text text;
  int colour;
};
inline constexpr CircleLabel CircleLabels[] = {
    {21, 45, texts::Text::CircleRadius, KeepColour},
    {26, 45, texts::Text::CircleAspect, KeepColour},
    {28, 43, texts::Text::CircleFill, frame::LightRed},
    {28, 50, texts::Text::Ok, frame::LightRed},
};

// The control under (x, y): the first control of the table whose y band
// holds y decides the band, and a control of that band must hold x.
CircleControl circle_control_at(int x, int y);

// Applies a radius, aspect or move control, each within its limits; other
// controls change nothing here.
void step_circle(CircleSettings& c, CircleControl control, int w, int h);

}  // namespace editing
