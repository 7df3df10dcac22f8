// layout/art.h: the drawn art of the editor screen as constant data: button
// shapes and stroke-drawn words, arrow shapes, tool icons with their hints,
// and the four sprites of the sequence screen.
//
// Shapes are drawing-command texts for frame::draw_path; a shape drawn at a
// position computed at run time is prefixed with move_to(x, y).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/colours.h"
#include "layout/layout_state.h"
#include "texts/texts.h"

namespace layout {

// A rounded blue button 33 x 15 pixels at (388, 20)-(420, 34).
extern const char* const ButtonShape;
// The length of ButtonShape's position prefix "bm390,20".
constexpr int ButtonShapePrefix = 8;
// The words of buttons 1 ... 6 (index 0 unused): LOAD, SAVE, PICT, WIDTH,
// HIGHT, END in white strokes.
extern const char* const ButtonLabels[ButtonCount + 1];

// Arrow outlines in light red, filled red; drawn from a pen start.
extern const char* const ArrowUp;
extern const char* const ArrowDown;
extern const char* const ArrowLeft;
extern const char* const ArrowRight;

// Tool box k (1 ... 10; index 0 unused): its icon path (none for the circle
// of box 8), drawn with the pen at the icon anchor moved by (pen_dx, pen_dy),
// the hint the main loop shows while the pointer rests on the box, and the
// line of the help screen on what the tool does.
struct ToolBox {
  const char* icon;
  int pen_dx, pen_dy;
  texts::Text hint, help;
};
extern const ToolBox ToolBoxes[ToolCount + 1];
// The circle icon of box 8, relative to its anchor.
constexpr int CircleIconDx = 10;
constexpr int CircleIconDy = 7;
constexpr double CircleIconRadius = 7;
constexpr int CircleIconColour = frame::Yellow;

constexpr int SpriteWidth = 40;
constexpr int SpriteHeight = 17;
// The sprites as rows of pixels, one character a pixel:
// . = 0, b = 1, r = 4, g = 7, L = 9, R = 12, Y = 14.
extern const char* const SpriteExitRows[SpriteHeight];
extern const char* const SpriteGoRows[SpriteHeight];
extern const char* const SpriteBackRows[SpriteHeight];
extern const char* const SpriteMinusPlusRows[SpriteHeight];

// "bm" + x + "," + y: the blank pen move in front of a shape.
std::string move_to(int x, int y);
// Packs rows of sprite characters into a picture array (width, height, then
// four plane rows per pixel row, two bytes per element, low byte first).
std::vector<std::int16_t> picture_from_rows(const char* const* rows, int width, int height);

}  // namespace layout
