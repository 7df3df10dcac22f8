// widgets/message.h: one-line messages, centred on the screen.
#pragma once

#include <string>

#include "frame/screen.h"

namespace widgets {

// Where the 8 x 8 bitmap text starts so that it stands centred on the
// screen's middle column at one pixel per font row.
int centred_x(const std::string& text);
// The bitmap text at centred_x, font rows `pitch` pixels apart.
void draw_centred(frame::Screen& s, const std::string& text, int y, int colour, int pitch);
// The same over its shadow, one pixel down and right.
void draw_centred_shadowed(frame::Screen& s, const std::string& text, int y, int shadow_colour,
                           int colour, int pitch);

// A message on a cleared text row: centred, or from column 1 when it fills
// the row (it is cut to the row).
void show_row_message(frame::Screen& s, int row, const std::string& text);

}  // namespace widgets
