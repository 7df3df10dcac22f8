// animation/sequence_state.h: the animation sequence of the sequence screen.
#pragma once

#include <array>

#include "files/file_state.h"

namespace animation {

struct SequenceState {
  std::array<int, files::SequenceCapacity + 1> sequence{};  // entries 1 ... 12, slot numbers
  int sequence_length = 0;
  // Seconds each picture stays, in single precision as the speed steps are.
  float frame_delay = 0.0f;
  std::array<int, files::SequenceCapacity + 1> sequence_cell_x{};
  std::array<int, files::SequenceCapacity + 1> sequence_cell_y{};
  // The speed bar has been drawn since the screen opened.
  bool bar_shown = false;
};

}  // namespace animation
