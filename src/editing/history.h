// editing/history.h: undo and redo of the changes to the twelve pictures.
//
// The history keeps a copy of the store as it was at the last record (the
// baseline). After every action the editor records: the slots whose picture
// arrays differ from the baseline become one step, holding of each only the
// run of elements between the parts that stayed the same, before and after
// (trailing zero elements left off), and the store's bound, last_element,
// size and current slot on both sides. Undo
// and redo put one side back exactly. Painting passes of one stroke extend
// the same step. A state is known by the id of its last step, so the saved
// state stays recognisable after undoing back to it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

struct Editor;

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
  std::array<SlotElements, 13> slots;

  // The id of the state the store is in.
  std::uint64_t state_id() const { return done == 0 ? base_id : steps[done - 1].id; }
  // Whether a change was made since the start, the last load or the last save.
  bool unsaved() const { return state_id() != saved_id; }
  // Bytes held by the steps.
  std::size_t memory_bytes() const;
};

// Forgets every step and takes the store as the saved state.
void start_history(Editor& ed);
// Records what changed since the last record; returns whether anything did.
bool record_change(Editor& ed, Record how = Record::Step);
// Ends the open stroke unless a painting pass ran since the last call.
void end_pass(History& h);
// Takes the store as it is now as the saved state, without a step (saving
// writes markers into the store, which change no picture).
void mark_saved(Editor& ed);
// Takes the store as it is now without a step and without marking it saved.
// Where saving changed the store (end markers, last_element), the applied
// step is made to end there and the steps to redo are dropped.
void take_store(Editor& ed);
// Put back the store before the last applied step or after the next one;
// false when there is none. The caller redraws the screen.
bool undo(Editor& ed);
bool redo(Editor& ed);

}  // namespace editing
