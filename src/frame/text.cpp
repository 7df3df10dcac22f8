// frame/text.cpp: text cells of 8 x 16 pixels, always painted whole.
#include "frame/text.h"

#include <algorithm>

#include "frame/fonts.h"

namespace frame {
namespace {

constexpr int Rows = 30;
constexpr int Columns = 80;

// Writes straight into the buffer, ignoring the clip rectangle, so row and column must lie in the
// grid: row 2, column 3 starts at pixel (16, 16).
void draw_cell(Screen& s, int row, int column, unsigned char code) {
  const int x0 = 8 * (column - 1), y0 = 16 * (row - 1);
  for (int r = 0; r < 16; ++r) {
    const std::uint8_t bits = frame::text_font_row(code, r);
    std::uint8_t* px = &s.pixels[(y0 + r) * ScreenWidth + x0];
    for (int c = 0; c < 8; ++c)
      px[c] = (bits & (0x80 >> c)) ? static_cast<std::uint8_t>(s.text_colour & 15) : 0;
  }
  // The direct writes above bypass the drawing operations that note changed rows.
  mark_rows(s, y0, y0 + 15);
}

void new_row(Screen& s) {
  s.text_column = 1;
  // The last row stays the last row: a message ended there remains readable.
  if (s.text_row < Rows) ++s.text_row;
}

}  // namespace

void clear_screen(Screen& s) {
  fill_screen(s, 0);
  s.text_row = 1;
  s.text_column = 1;
}

void set_text_colour(Screen& s, int colour) { s.text_colour = colour & 15; }

// Clamping keeps the next draw_cell inside the pixel buffer.
void locate(Screen& s, int row, int column) {
  s.text_row = std::clamp(row, 1, Rows);
  s.text_column = std::clamp(column, 1, Columns);
}

void print_text(Screen& s, const std::string& text, LineEnd end) {
  for (char ch : text) {
    // The wrap waits for the next character: after column 80 the position stays at 81, so a full
    // row followed by a line end advances one row, not two.
    if (s.text_column > Columns) new_row(s);
    draw_cell(s, s.text_row, s.text_column, static_cast<unsigned char>(ch));
    ++s.text_column;
  }
  if (end == LineEnd::Yes) new_row(s);
}

std::string number_plain_form(int value) { return std::to_string(value); }

std::string number_print_form(int value) {
  std::string out(1, value < 0 ? '-' : ' ');
  out += std::to_string(value < 0 ? -value : value);
  out += ' ';
  return out;
}

void print_number(Screen& s, int value, LineEnd end) {
  print_text(s, number_print_form(value), end);
}

// Pads 7 to " 7"; a longer number such as 123 is printed whole, not cut.
void print_using(Screen& s, int value) {
  std::string digits = std::to_string(value);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), ' ');
  print_text(s, digits);
}

void tab_to(Screen& s, int column) {
  column = std::clamp(column, 1, Columns);
  // From column 10, a tab to 5 starts a new row and paints four blanks, erasing what stood in
  // those cells.
  if (s.text_column > column) new_row(s);
  while (s.text_column < column) print_text(s, " ");
}

}  // namespace frame
