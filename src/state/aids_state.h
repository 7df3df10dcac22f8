// state/aids_state.h: the drawing aids the user turns on with keys: the
// onion skin, connected strokes and the picture clipboard.
#pragma once

#include <cstdint>
#include <vector>

namespace editing {

// Which neighbour of the current picture the grid shows as dots.
enum class OnionSkin { Off, Previous, Next };

struct DrawingAids {
  OnionSkin onion = OnionSkin::Off;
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
