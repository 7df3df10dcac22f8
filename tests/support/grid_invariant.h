// tests/support/grid_invariant.h: the four forms of the current picture
// (grid, thumbnail, store entry, preview) must always agree.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/editor.h"
#include "frame/screen.h"
#include "support/test_support.h"

namespace test_support {

// The picture held in the store for slot s, as rows of hex digits.
inline std::vector<std::string> stored_rows(const Editor& ed, int slot) {
  // The store entry is drawn on a screen of its own and read back with read_rows, so the check
  // leaves the editor's screen as it was.
  auto scratch = std::make_unique<frame::Screen>();
  frame::put_picture(*scratch, 0, 0, ed.store.slot(slot), frame::PutAction::Pset);
  return read_rows(*scratch, 0, 0, ed.store.picture_width, ed.store.picture_height);
}

inline std::vector<std::string> thumbnail_rows(const Editor& ed, int slot) {
  return read_rows(ed.screen, ed.store.slot_x[slot], ed.store.slot_y[slot], ed.store.picture_width,
                   ed.store.picture_height);
}

// The grid as rows of hex digits; a box that is not one colour shows as '?'.
inline std::vector<std::string> grid_rows(const Editor& ed) {
  static const char digits[] = "0123456789abcdef";
  std::vector<std::string> rows;
  for (int row = 0; row < ed.store.picture_height; ++row) {
    std::string line;
    for (int col = 0; col < ed.store.picture_width; ++col) {
      // The box's top left inside pixel sets the colour that the whole 5 x 5 inside must have.
      // Boxes repeat every 6 pixels, so column 2 covers x 13 to 17; x 12 and x 18 stay out of the
      // comparison.
      const int c = frame::read_pixel(ed.screen, 6 * col + 1, 6 * row + 1);
      bool uniform = true;
      for (int dy = 0; dy < 5; ++dy)
        for (int dx = 0; dx < 5; ++dx)
          uniform =
              uniform && frame::read_pixel(ed.screen, 6 * col + 1 + dx, 6 * row + 1 + dy) == c;
      // A negative c must not be used as an index into digits, so it also gives '?'.
      line += uniform && c >= 0 ? digits[c] : '?';
    }
    rows.push_back(line);
  }
  return rows;
}

inline ::testing::AssertionResult grid_invariant_holds(const Editor& ed) {
  const int slot = ed.store.current_slot;
  const std::int16_t* array = ed.store.slot_array(slot);
  // The size comes first because every form below is read with the store's width and height; an
  // entry of another size could not be compared row by row.
  if (array[0] != ed.store.picture_width || array[1] != ed.store.picture_height)
    return ::testing::AssertionFailure()
           << "store entry of slot " << slot << " is " << array[0] << " x " << array[1];
  const auto thumb = thumbnail_rows(ed, slot);
  struct Form {
    const char* name;
    std::vector<std::string> rows;
  };
  const Form forms[] = {
      {"grid", grid_rows(ed)},
      {"store", stored_rows(ed, slot)},
      {"preview", read_rows(ed.screen, 520, 380, ed.store.picture_width, ed.store.picture_height)},
  };
  // The thumbnail is the reference: when the three others equal it, all four agree. Each form has
  // picture_height rows, so r is valid in all of them. The first row that differs ends the check
  // and is reported.
  for (const Form& f : forms)
    for (std::size_t r = 0; r < thumb.size(); ++r)
      if (f.rows[r] != thumb[r])
        return ::testing::AssertionFailure() << f.name << " row " << r << " is " << f.rows[r]
                                             << ", thumbnail row is " << thumb[r];
  return ::testing::AssertionSuccess();
}

}  // namespace test_support
