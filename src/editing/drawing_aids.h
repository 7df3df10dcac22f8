// editing/drawing_aids.h: the drawing aids of the picture actions that the
// user turns on with keys: connected strokes and the picture clipboard. The
// onion skin, which the grid draws, is the pictures layer's.
#pragma once

#include <cstdint>
#include <vector>

namespace editing {

struct DrawingAids {
  bool connected = false;
  // The stroke in progress: the buttons that paint it (0: none) and the box
  // it painted last.
  int stroke_buttons = 0;
  int stroke_col = 0, stroke_row = 0;
  bool stroke_painted = false;  // in the pass under way
  // The picture copied last, as a picture array (empty: none); it outlives
  // loading and deleting all pictures.
  std::vector<std::int16_t> clipboard;
};

}  // namespace editing
