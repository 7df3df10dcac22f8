// devices/bitmap_text.h: text at any pixel position with the 8 x 8 ROM font,
// drawn transparently over what is there.
#pragma once

#include <string>

#include "frame/screen.h"

namespace devices {

// Character i owns columns x + 8i + 2 ... x + 8i + 9; font row r lands on
// y + 1 + pitch * r. Only the pixels of set font bits change.
void draw_text(frame::Screen& s, const std::string& text, int x, int y, int colour, int pitch);

}  // namespace devices
