// editing/history_state.h: the steps of the undo history.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "pictures/picture_data.h"

namespace editing {

// One slot's picture array without its trailing zero elements.
using SlotElements = std::vector<std::int16_t>;

// The parts of the store beside the pictures that a step puts back.
struct StoreShape {
  int bound = 0;
  int last_element = 0;
  int width = 0;
  int height = 0;
  int slot = 1;  // the current slot
};

// Elements [start, size - tail) of one slot on either side; the first
// `start` and the last `tail` elements are the same on both.
struct SlotChange {
  int slot = 0;
  std::size_t start = 0, tail = 0;
  SlotElements before, after;
};

struct HistoryStep {
  std::uint64_t id = 0;
  StoreShape before, after;
  std::vector<SlotChange> slots;
};

// How a record joins the steps before it.
enum class Record {
  Step,    // a change of its own
  Stroke,  // a painting pass: extends the stroke that is open
};

struct History {
  // Steps kept; older ones are dropped.
  static constexpr std::size_t MaxSteps = 1000;

  // steps[0 ... done - 1] are applied, steps[done ...] can be redone.
  std::deque<HistoryStep> steps;
  std::size_t done = 0;
  // The id of the state before steps[0].
  std::uint64_t base_id = 0;
  std::uint64_t next_id = 1;
  // The id of the state last loaded or saved.
  std::uint64_t saved_id = 0;
  // Whether the last step is a stroke that the next painting pass extends,
  // and whether a painting pass ran since end_pass.
  bool stroke_open = false;
  bool stroke_seen = false;
  // Counts the changes of the store that the history made or saw (records,
  // also of a stroke's further passes, undo and redo).
  std::uint64_t revision = 0;

  // The store as of the last record.
  StoreShape shape;
  std::array<SlotElements, pictures::SlotCount + 1> slots;

  // The id of the state the store is in.
  std::uint64_t state_id() const { return done == 0 ? base_id : steps[done - 1].id; }
  // Whether a change was made since the start, the last load or the last save.
  bool unsaved() const { return state_id() != saved_id; }
  // Bytes held by the steps.
  std::size_t memory_bytes() const;
};

}  // namespace editing
