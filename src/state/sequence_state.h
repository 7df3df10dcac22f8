// state/sequence_state.h: the animation sequence of the sequence screen,
// and the one kept from it for the rest of the run.
#pragma once

#include <array>
#include <vector>

namespace animation {

constexpr int SequenceCapacity = 12;

// A sequence as it outlives the screen: the pictures in the order shown
// (a repeat holds a picture for one more frame) and the tempo.
struct KeptSequence {
  std::vector<int> pictures;  // slot numbers 1 ... 12, at most SequenceCapacity
  float frame_delay = 0.0f;   // seconds, as the screen's speed steps left it
};

struct SequenceState {
  std::array<int, SequenceCapacity + 1> sequence{};  // entries 1 ... 12, slot numbers
  int sequence_length = 0;
  // Seconds each picture stays, in single precision as the speed steps are.
  float frame_delay = 0.0f;
  std::array<int, SequenceCapacity + 1> sequence_cell_x{};
  std::array<int, SequenceCapacity + 1> sequence_cell_y{};
  // The speed bar has been drawn since the screen opened.
  bool bar_shown = false;
  // The last sequence composed (left with at least one picture) or loaded
  // beside a picture file; no pictures when there is none. Key L of the
  // screen puts it back; saving writes it beside the picture file.
  KeptSequence kept;
};

}  // namespace animation
