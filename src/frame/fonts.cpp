/*
 * Looks up one pixel row of a character; a code or row outside the table gives 0, a blank row.
 */
#include "frame/fonts.h"

#include "frame/font_data.h"

namespace frame {

std::uint8_t rom_font_row(int code, int row) {
  if (code < 0 || code > 127 || row < 0 || row > 7) return 0;
  return RomFont8x8[code][row];
}

std::uint8_t text_font_row(int code, int row) {
  if (code < 0 || code > 255 || row < 0 || row > 15) return 0;
  return VgaFont8x16[code][row];
}

}  // namespace frame
