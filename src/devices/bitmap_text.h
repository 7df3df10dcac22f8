// devices/bitmap_text.h: text at any pixel position with the 8 x 8 ROM font,
// drawn transparently over what is there.
#pragma once

#include <string>

#include "frame/geometry.h"
#include "frame/screen.h"

namespace devices {

// A character's advance and its font rows.
constexpr int GlyphWidth = 8;
constexpr int GlyphRows = 8;

// Character i owns columns x + 8i + 2 ... x + 8i + 9; font row r lands on
// y + 1 + pitch * r. Only the pixels of set font bits change.
void draw_text(frame::Screen& s, const std::string& text, int x, int y, int colour, int pitch);

// What `length` characters drawn at (x, y) one pixel per font row may set.
constexpr frame::Rect text_room(int length, int x, int y) {
  return {x + 2, y + 1, x + GlyphWidth * length + 1, y + GlyphRows};
}

}  // namespace devices
