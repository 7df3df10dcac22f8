// platform/screen_changes.h: how the screen buffer tells its readers which
// rows were written.
//
// `count` grows with every write into the buffer, and row[y] is the value
// `count` had right after the last write into row y. A reader remembers the
// count it last saw; the rows written since are those with row[y] above it,
// and nothing was written while the count stands still. A write may leave a
// row as it was (the same colour painted again): a reader that must know
// whether the pixels differ compares the rows it is told about.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

constexpr int ScreenRows = 480;

struct ScreenChanges {
  std::uint64_t count = 0;
  std::array<std::uint64_t, ScreenRows> row{};

  bool row_written_since(int y, std::uint64_t seen) const { return row[y] > seen; }
};

}  // namespace platform
