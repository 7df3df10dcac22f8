// layout/controls.h: the controls of the editor screen with fixed places,
// each written once. The screen drawing draws a control from its entry and
// the main loop hit-tests the same entry's area.
#pragma once

#include <cstddef>
#include <iterator>

#include "devices/bitmap_text.h"
#include "frame/colours.h"
#include "frame/geometry.h"
#include "frame/text.h"
#include "layout/layout_state.h"
#include "pictures/grid.h"

namespace layout {

// A rectangle by its two corners, both included.
using frame::Rect;

// How a control is drawn around the area it answers.
enum class Look {
  Frame,     // draw_frame: the area is the frame's innermost outline
  OkButton,  // the red OK button: the area is its inside, the frame around it
  Plain,     // only its arrow, which lies inside the area
};

enum class Arrow { None, Up, Down, Left, Right };

struct Control {
  Rect area;
  Look look;
  Arrow arrow = Arrow::None;
  Point pen = {};  // where the arrow's shape starts
};

// The rotation panel, in the order the main loop tests it.
enum RotationControl {
  SpinPlus,
  SpinMinus,
  AngleMinus,
  AnglePlus,
  ApplyRotation,
  RotationControls
};
inline constexpr Control RotationPanel[RotationControls] = {
    {{368, 227, 393, 250}, Look::Frame, Arrow::Up, {372, 230}},
    {{414, 227, 439, 250}, Look::Frame, Arrow::Up, {418, 230}},
    {{359, 261, 378, 281}, Look::Plain, Arrow::Left, {362, 263}},
    {{429, 261, 448, 281}, Look::Plain, Arrow::Right, {428, 263}},
    {{394, 283, 412, 301}, Look::OkButton},
};
// The title box of the rotation panel: its frame's innermost outline, where
// its word climbs from, by a character's width right and ClimbStep up;
// the credit label below it, with its shadow one pixel down and right.
inline constexpr Rect RotationTitle = {374, 180, 434, 210};
inline constexpr Point TitleStart = {379, 201};
inline constexpr int TitleClimbStep = 4;
inline constexpr Point CreditText = {358, 214};
// The OK button beside the drawing board that stores the turned preview.
inline constexpr Control AcceptBoard = {{448, 230, 466, 248}, Look::OkButton};
// The field around the angle and its two arrows, and where the angle stands.
inline constexpr Rect AngleField = {358, 260, 449, 283};
inline constexpr Point AngleText = {392, 266};
// What the angle's AngleChars characters may cover, cleared before three
// digits.
inline constexpr int AngleChars = 4;
inline constexpr Rect AngleDigits = {
    AngleText.x, AngleText.y, AngleText.x + AngleChars* devices::GlyphWidth + 1, AngleText.y + 10};
// The black outlines around the drawing board that remove turned points
// off it, and the area beside the board they may also land on.
inline constexpr int BoardClearOutlines = 10;
inline constexpr Rect BoardSurround = {470, 355, 590, 450};

// The buttons LOAD, SAVE, PICT, WIDTH, HIGHT and END: button k (1 ... 6)
// answers 20 k <= y <= 20 k + 12 on the columns of its shape, whose pen
// starts at the area's top-left corner.
constexpr Rect button_area(int k) { return {390, 20 * k, 417, 20 * k + 12}; }

// The thumbnail positions of slots 1 ... 12 as (x, y) pairs: 50 x 50 each.
inline constexpr int SlotPositions[12][2] = {
    {500, 0}, {500, 60}, {500, 120}, {500, 180}, {500, 240}, {500, 300},
    {560, 0}, {560, 60}, {560, 120}, {560, 180}, {560, 240}, {560, 300},
};
// The number of slot k stands on the text row nearest its thumbnail's top:
// beside the left column of thumbnails from text column SlotNumbersLeft
// on, beside the right one ending in column SlotNumbersRightEnd.
inline constexpr int SlotNumbersLeft = 61, SlotNumbersRightEnd = 79;
constexpr int slot_number_row(int k) {
  return (SlotPositions[k - 1][1] + frame::CellHeight / 2) / frame::CellHeight + 1;
}
constexpr int slot_number_column(int k) {
  const int digits = k < 10 ? 1 : 2;
  return SlotPositions[k - 1][0] == SlotPositions[0][0] ? SlotNumbersLeft
                                                        : SlotNumbersRightEnd + 1 - digits;
}
// Where the left button copies slot k (1 ... 12) into the current slot: its
// thumbnail but for the left column and, below the top, the top row.
constexpr Rect thumbnail_area(int k) {
  const int x = SlotPositions[k - 1][0], y = SlotPositions[k - 1][1];
  return {x + 1, y == 0 ? 0 : y + 1, x + 49, y + 49};
}

// Grows a rectangle by d pixels on every side (shrinks it for d < 0).
constexpr Rect grown(const Rect& r, int d) { return {r.x1 - d, r.y1 - d, r.x2 + d, r.y2 + d}; }

// The colours of nested outlines, from the inside out: the frame of
// draw_frame and of the panels. Its outermost outline stands FrameReach
// pixels outside the innermost one, an OK button's (whose frame stands one
// pixel around its inside) OkButtonReach outside its inside. A framed area
// is filled from a seed FillSeedInset pixels inside its innermost outline.
inline constexpr int FrameColours[] = {frame::LightGrey, frame::Yellow, frame::LightGrey,
                                       frame::DarkGrey};
inline constexpr int FrameReach = static_cast<int>(std::size(FrameColours)) - 1;
inline constexpr int OkButtonReach = FrameReach + 1;
inline constexpr int FillSeedInset = 2;
// The word "OK" stands this far below the top of an OK button's inside.
inline constexpr int OkTextDy = 5;
// The colour field's outlines, from the inside out.
inline constexpr int ColourFieldColours[] = {frame::DarkGrey, frame::Yellow, frame::LightGrey,
                                             frame::DarkGrey};
// A panel (the button column, the tool panel) is dark grey inside the
// frame of FrameColours around its outline.
inline constexpr int PanelColour = frame::DarkGrey;

// The tool panel below the grid: ToolCount boxes of ToolBoxWidth x
// ToolBoxHeight pixels in rows of ToolsPerRow, the first row's top
// ToolsBelowGrid pixels below the grid's bottom line. Each box is hit on
// its columns and its top ToolBoxHeight - 1 rows.
inline constexpr int ToolsPerRow = 5;
inline constexpr int ToolRows = (ToolCount + ToolsPerRow - 1) / ToolsPerRow;
inline constexpr int ToolBoxWidth = 33, ToolBoxHeight = 17;
inline constexpr int ToolPitchX = 42, ToolPitchY = 22;
inline constexpr int ToolsX = 20, ToolsBelowGrid = 50;
// The icon anchor within a box.
inline constexpr Point ToolIconInBox = {6, 1};
// The panel's outline stands this far around the boxes.
inline constexpr int ToolPanelMargin = 4;

// Where box n (1 ... ToolCount) stands for a grid whose bottom line is at y.
constexpr Rect tool_box_at_grid(int grid_bottom, int n) {
  const int x = ToolsX + ToolPitchX * ((n - 1) % ToolsPerRow);
  const int y = grid_bottom + ToolsBelowGrid + ToolPitchY * ((n - 1) / ToolsPerRow);
  return {x, y, x + ToolBoxWidth - 1, y + ToolBoxHeight - 1};
}
// The outline of the tool panel (the innermost outline of its frame).
constexpr Rect tool_panel_outline(int grid_bottom) {
  const Rect first = tool_box_at_grid(grid_bottom, 1);
  const Rect last = tool_box_at_grid(grid_bottom, (ToolRows - 1) * ToolsPerRow + ToolsPerRow);
  return grown({first.x1, first.y1, last.x2, last.y2}, ToolPanelMargin);
}
// What a change of the picture height by one row clears before the panel
// is drawn again: the whole frame at the old height and one column beside.
constexpr Rect tool_panel_clearing(int grid_bottom, int pitch) {
  const Rect higher = grown(tool_panel_outline(grid_bottom - pitch), FrameReach);
  const Rect lower = grown(tool_panel_outline(grid_bottom + pitch), FrameReach);
  return {higher.x1 - 1, higher.y1, higher.x2 + 1, lower.y2};
}

// Tool box n (1 ... ToolCount) as the tool panel draws it, placed by its
// icon anchor, and where it answers.
inline Rect tool_box(const Layout& l, int n) {
  const int x = l.tool_icon_x[n] - ToolIconInBox.x, y = l.tool_icon_y[n] - ToolIconInBox.y;
  return {x, y, x + ToolBoxWidth - 1, y + ToolBoxHeight - 1};
}
inline Rect tool_box_area(const Layout& l, int n) {
  const Rect b = tool_box(l, n);
  return {b.x1, b.y1, b.x2, b.y2 - 1};
}

// The hint line: HintGap pixels below the tool panel's frame, from the
// panel's left edge, as high as the bitmap text.
inline constexpr int HintGap = 42;
inline constexpr int HintRight = 320;
inline constexpr int HintHeight = 10;
inline Rect hint_line(const Layout& l) {
  const Rect outline = tool_panel_outline(tool_box(l, 1).y1 - ToolsBelowGrid);
  const int y = grown(outline, FrameReach).y2 + HintGap;
  return {outline.x1, y, HintRight, y + HintHeight - 1};
}

// The button column's panel: its outline stands 6 pixels around the buttons
// (7 to the right and below).
inline constexpr Rect ButtonColumnOutline = {button_area(1).x1 - 6, button_area(1).y1 - 6,
                                             button_area(ButtonCount).x2 + 7,
                                             button_area(ButtonCount).y2 + 7};
// The pen starts of the shift arrows for a picture of w x h boxes: the up
// and down arrows ShiftArrowsRight pixels right of the grid, above and
// below its middle row; the left and right ones ShiftArrowsBelow pixels
// below it, left and right of its middle column. The second of each pair
// starts ShiftArrowAfter pixels past the middle, the first as far before
// it as its own shape needs.
inline constexpr int ShiftArrowsRight = 20, ShiftArrowsBelow = 18;
inline constexpr int ShiftArrowAfter = 4, ShiftUpBefore = 18, ShiftLeftBefore = 22;
constexpr Point shift_arrow_pen(int w, int h, Arrow a) {
  const int right = pictures::BoxPitch * w, bottom = pictures::BoxPitch * h;
  const int middle_x = pictures::BoxPitch * w / 2, middle_y = pictures::BoxPitch * h / 2;
  switch (a) {
    case Arrow::Up:
      return {right + ShiftArrowsRight, middle_y - ShiftUpBefore};
    case Arrow::Down:
      return {right + ShiftArrowsRight, middle_y + ShiftArrowAfter};
    case Arrow::Left:
      return {middle_x - ShiftLeftBefore, bottom + ShiftArrowsBelow};
    case Arrow::Right:
      return {middle_x + ShiftArrowAfter, bottom + ShiftArrowsBelow};
    case Arrow::None:
      break;
  }
  return {right, bottom};
}
// A shift arrow is cleared on this many pixels right and below its pen start.
inline constexpr int ShiftArrowClearing = 18;
// Where a shift arrow drawn from pen start p answers: 18 columns, and 17
// rows for the up and down arrows, 18 for the left and right ones.
constexpr Rect shift_arrow_area(Point p, Arrow a) {
  return {p.x, p.y, p.x + 17, p.y + (a == Arrow::Up || a == Arrow::Down ? 16 : 17)};
}

// The status bar along the bottom of the screen, with the text row and
// columns where it shows the width, the height and the current slot.
inline constexpr Rect StatusBar = {0, 451, 639, 479};
inline constexpr int StatusRow = 30;
inline constexpr int WidthColumn = 48;
inline constexpr int HeightColumn = 58;
inline constexpr int SlotColumn = 67;
// The question before all pictures are deleted starts in this column.
inline constexpr int DeleteQuestionColumn = 21;
// The frame around the palette (its innermost outline), and the number
// fields of width, height and slot: a dark grey box with the frame of
// outlines inside it around a blue field.
inline constexpr Rect PaletteOutline = {3, 455, 261, 476};
inline constexpr Rect WidthField = {324, 460, 370, 479};
inline constexpr Rect HeightField = {404, 460, 450, 479};
inline constexpr Rect SlotField = {486, 460, 524, 479};
inline constexpr int NumberFieldColour = frame::Blue;
// The pen starts of the words WIDTH, HIGHT and PICT on the number fields,
// and their colour.
inline constexpr Point WidthWord = {335, 466};
inline constexpr Point HeightWord = {416, 466};
inline constexpr Point SlotWord = {496, 466};
inline constexpr int NumberWordColour = frame::Yellow;
// The colour replacement: its hint on the status bar's text row from
// ColourReplaceHintColumn; the pointer stays on the inside of the grid of
// w x h boxes and starts at the grid's middle; a left click recolours the
// box under the pointer within ColourReplaceField (which holds every grid).
inline constexpr int ColourReplaceHintColumn = 4;
inline constexpr Rect ColourReplaceField = {0, 0, 449, 449};
constexpr Rect grid_inside(int w, int h) {
  return {1, 1, pictures::BoxPitch * w - 2, pictures::BoxPitch * h - 2};
}
constexpr Point grid_middle(int w, int h) {
  return {pictures::BoxPitch * w / 2, pictures::BoxPitch * h / 2};
}
// The bottom right corner of the grid of w x h boxes, where the pointer is
// put when the editor screen has been drawn.
constexpr Point grid_corner(int w, int h) {
  return {pictures::BoxPitch * w, pictures::BoxPitch * h};
}
// The palette: colour k in 16 k + 4 ... 16 k + 20. The left button chooses
// the colour of the pixel under the pointer, also on the frame at x 0 ... 3.
inline constexpr Rect Palette = {0, 456, 260, 475};
constexpr Rect palette_box(int colour) {
  return {16 * colour + 4, Palette.y1, 16 * colour + 20, Palette.y2};
}
// The colour indicator shows the current colour; the right button fills the
// picture with it on the field and the two rows of its frame above.
inline constexpr Rect ColourField = {275, 455, 295, 475};
inline constexpr Rect ColourIndicator = {ColourField.x1, ColourField.y1 - 2, ColourField.x2,
                                         ColourField.y2};

}  // namespace layout
