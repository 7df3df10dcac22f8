// widgets/message.cpp: one-line messages, centred on the screen.
#include "widgets/message.h"

#include "devices/bitmap_text.h"
#include "frame/colours.h"
#include "frame/text.h"

namespace widgets {

// Takes half a cell off the middle for each character, which stays exact for odd lengths: on a
// screen of 640 pixels with cells 8 wide, 11 characters start at 320 - 44 = 276.
int centred_x(const std::string& text) {
  return frame::ScreenWidth / 2 - frame::CellWidth / 2 * static_cast<int>(text.size());
}

void draw_centred(frame::Screen& s, const std::string& text, int y, int colour, int pitch) {
  devices::draw_text(s, text, centred_x(text), y, colour, pitch);
}

void draw_centred_shadowed(frame::Screen& s, const std::string& text, int y, int shadow_colour,
                           int colour, int pitch) {
  const int x = centred_x(text);
  // The shadow goes first so that the text covers it where the two overlap.
  devices::draw_text(s, text, x + 1, y + 1, shadow_colour, pitch);
  devices::draw_text(s, text, x, y, colour, pitch);
}

void show_row_message(frame::Screen& s, int row, const std::string& text) {
  const int top_y = (row - 1) * frame::CellHeight;
  frame::fill_box(s, 0, top_y, frame::ScreenWidth - 1, top_y + frame::CellHeight - 1, frame::Black);
  const int length = static_cast<int>(text.size());
  // With 80 columns, ten characters take columns 36 to 45; an odd length stands half a cell to the
  // right.
  frame::locate(s, row, length >= frame::TextColumns ? 1 : frame::TextColumns / 2 + 1 - length / 2);
  frame::print_text(s, text.substr(0, frame::TextColumns));
}

}  // namespace widgets
