#include "devices/bitmap_text.h"

#include "frame/fonts.h"

namespace devices {

void draw_text(frame::Screen& s, const std::string& text, int x, int y, int colour, int pitch) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int code = static_cast<unsigned char>(text[i]);
    const int left = x + GlyphWidth * static_cast<int>(i);
    for (int r = 0; r < GlyphRows; ++r) {
      // Each font row is a styled line of 9 pixels whose first bit is 0.
      const int mask = frame::rom_font_row(code, r) << 7;
      if (mask != 0)
        frame::draw_line(s, left + 1, y + pitch * r + 1, left + GlyphWidth + 1, y + pitch * r + 1,
                         colour, frame::LineKind::Line, mask);
    }
  }
}

}  // namespace devices
