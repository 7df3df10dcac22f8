// frame/font_data.h: the raw character sets (generated tables).
#pragma once

#include <cstdint>

namespace frame {

extern const std::uint8_t RomFont8x8[128][8];
extern const std::uint8_t VgaFont8x16[256][16];

}  // namespace frame
