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

#include "editing/history_state.h"

namespace editing {

struct Editor;

// Forgets every step and takes the store as the saved state.
void start_history(Editor& ed);
// Forgets every step and takes the store as the start, unsaved: no undo
// goes back beyond it, and only a save or a load makes it saved.
void start_unsaved_history(Editor& ed);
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
