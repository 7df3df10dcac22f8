// frame/pointer_state.h: what the program knows of the pointer.
#pragma once

namespace frame {

struct Pointer {
  // As the last mouse_state read them.
  int mouse_x = 0;
  int mouse_y = 0;
  int mouse_buttons = 0;
  // Hide requests not yet answered by a show; the pointer is visible at 0.
  int hide_count = 1;
  // The ranges in force (inclusive).
  int min_x = 0, max_x = 639, min_y = 0, max_y = 479;
};

}  // namespace frame
