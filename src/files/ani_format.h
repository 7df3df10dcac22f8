// files/ani_format.h: the .ANI picture file, byte for byte.
//
// Three header lines (last_element, width, height in plain form, each ended
// by CR LF), then 12 x (last_element + 1) numbers in print form on one line,
// with nothing after the last number's trailing space.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace files {

struct AniSet {
  int last_element = 0;
  int width = 0;
  int height = 0;
  // Slots 1 ... 12, each last_element + 1 values; index 0 unused.
  std::array<std::vector<std::int16_t>, 13> pictures;
};

// The file's bytes.
std::string format_ani(const AniSet& set);
// Reads and checks a whole file; on failure returns false and says what is
// wrong and where.
bool parse_ani(std::string_view bytes, AniSet& set, std::string& error);

}  // namespace files
