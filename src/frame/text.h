// frame/text.h: text output into the 30 x 80 grid of 8 x 16 cells (code page
// 437), with the number forms of the BASIC dialect.
#pragma once

#include <cstdint>
#include <string>

#include "frame/screen.h"

namespace frame {

// The text grid: rows 1 ... TextRows, columns 1 ... TextColumns; the cell of
// (row, column) starts at pixel ((column - 1) CellWidth, (row - 1) CellHeight).
constexpr int TextColumns = 80;
constexpr int TextRows = 30;
constexpr int CellWidth = 8;
constexpr int CellHeight = 16;
static_assert(TextColumns * CellWidth == ScreenWidth && TextRows * CellHeight == ScreenHeight);

enum class LineEnd { No, Yes };

void clear_screen(Screen& s);  // every pixel to 0, text position to (1, 1)
void set_text_colour(Screen& s, int colour);
void locate(Screen& s, int row, int column);
// Writes code page 437 characters, one cell each, in the text colour on 0.
void print_text(Screen& s, const std::string& text, LineEnd end = LineEnd::No);
// The print form: sign or space, digits, one space.
void print_number(Screen& s, int value, LineEnd end = LineEnd::No);
// Right-aligned in two characters (format "##").
void print_using(Screen& s, int value);
// Spaces up to the column; a new row first if already beyond it.
void tab_to(Screen& s, int column);

// The print form of a number as text: " 7 ", "-3 ".
std::string number_print_form(int value);
// The plain form: "7", "-3".
std::string number_plain_form(int value);

}  // namespace frame
