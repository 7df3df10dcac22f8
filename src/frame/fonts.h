// frame/fonts.h: the two character sets built into the program.
#pragma once

#include <cstdint>

namespace frame {

// Row 0-7 of a character 0-127 of the 8 x 8 IBM PC BIOS ROM set; bit 7 is the
// leftmost pixel. Codes 128-255 give 0.
std::uint8_t rom_font_row(int code, int row);
// Row 0-15 of a character 0-255 of the 8 x 16 VGA code page 437 set.
std::uint8_t text_font_row(int code, int row);

}  // namespace frame
