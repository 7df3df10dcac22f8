// editing/history.cpp: the steps of undo and redo.
#include "editing/history.h"

#include <algorithm>

#include "editing/editor.h"
#include "pictures/picture_store.h"

namespace editing {
namespace {

// Trailing zeros are cut off, so arrays that differ only there compare equal: {8, 8, 5, 0, 0} is
// kept as {8, 8, 5}, and an all-zero slot as an empty vector. put_back writes back only what is
// kept here and therefore counts on zeros behind it.
SlotElements slot_elements(const pictures::PictureStore& st, int slot) {
  const std::span<const std::int16_t> a = st.slot(slot);
  std::size_t n = a.size();
  while (n > 0 && a[n - 1] == 0) --n;
  return SlotElements(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n));
}

StoreShape shape_of(const pictures::PictureStore& st) {
  return {st.bound, st.last_element, st.picture_width, st.picture_height, st.current_slot};
}

// The change from one slot's elements to another's, the common ends left off.
SlotChange change_of(int slot, const SlotElements& before, const SlotElements& after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t start = 0, tail = 0;
  while (start < shorter && before[start] == after[start]) ++start;
  // The limit keeps the common tail from overlapping the common start. From {5, 5} to {5, 5, 5}
  // start is 2 and tail 0, leaving {} and {5}; from {8, 1, 2, 3} to {8, 1, 9, 3} start is 2 and
  // tail 1, leaving {2} and {9}.
  while (tail < shorter - start &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  SlotChange c;
  c.slot = slot;
  c.start = start;
  c.tail = tail;
  c.before.assign(before.begin() + start, before.end() - tail);
  c.after.assign(after.begin() + start, after.end() - tail);
  return c;
}

// One side of a change put into the elements of the other side.
SlotElements changed(const SlotElements& other, const SlotChange& c, bool before) {
  // `other` must be exactly the opposite side of the change, since start and tail count from its
  // two ends; lengths may differ between the sides.
  const SlotElements& middle = before ? c.before : c.after;
  SlotElements e(other.begin(), other.begin() + c.start);
  e.insert(e.end(), middle.begin(), middle.end());
  e.insert(e.end(), other.end() - c.tail, other.end());
  return e;
}

// The current slot is left out on purpose: it is part of a StoreShape, but choosing another one
// makes no step.
bool same_document(const StoreShape& a, const StoreShape& b) {
  return a.bound == b.bound && a.last_element == b.last_element && a.width == b.width &&
         a.height == b.height;
}

void take_baseline(Editor& ed) {
  History& h = ed.history;
  h.shape = shape_of(ed.store);
  for (int s = 1; s <= pictures::SlotCount; ++s) h.slots[s] = slot_elements(ed.store, s);
  ed.store.touched.fill(false);
}

// Makes the store the baseline with one side of a step put in.
void put_back(Editor& ed, const HistoryStep& step, bool before) {
  History& h = ed.history;
  pictures::PictureStore& st = ed.store;
  // The baseline holds the opposite side of the step at this point, which is what changed() needs.
  // Slots the step doesn't name keep their elements.
  for (const SlotChange& c : step.slots) h.slots[c.slot] = changed(h.slots[c.slot], c, before);
  h.shape = before ? step.before : step.after;
  // Resizing comes before the copy, because the room per slot has to fit the restored bound.
  st.resize(h.shape.bound);
  for (int s = 1; s <= pictures::SlotCount; ++s) {
    const SlotElements& e = h.slots[s];
    std::copy_n(e.begin(), std::min<std::size_t>(e.size(), st.room()), st.slot_array(s));
  }
  st.last_element = h.shape.last_element;
  st.picture_width = h.shape.width;
  st.picture_height = h.shape.height;
  st.current_slot = h.shape.slot;
  st.touched.fill(false);  // the store is the baseline again
  // The next stroke then starts a step of its own instead of extending one from before the undo or
  // redo.
  h.stroke_open = false;
  ++h.revision;
}

}  // namespace

// Counts capacity, not size, for the vectors of the steps; the baseline slots are not included.
std::size_t History::memory_bytes() const {
  std::size_t bytes = 0;
  for (const HistoryStep& s : steps) {
    bytes += sizeof s + s.slots.capacity() * sizeof(SlotChange);
    for (const SlotChange& c : s.slots)
      bytes += (c.before.capacity() + c.after.capacity()) * sizeof(std::int16_t);
  }
  return bytes;
}

void start_history(Editor& ed) {
  History& h = ed.history;
  h.steps.clear();
  h.done = 0;
  // next_id isn't reset, so ids of an earlier history are not handed out again.
  h.base_id = h.saved_id = h.next_id++;
  h.stroke_open = h.stroke_seen = false;
  take_baseline(ed);
}

void start_unsaved_history(Editor& ed) {
  start_history(ed);
  // An id that no state has.
  ed.history.saved_id = ed.history.next_id++;
}

bool record_change(Editor& ed, Record how) {
  History& h = ed.history;
  pictures::PictureStore& st = ed.store;
  const StoreShape now = shape_of(st);
  // Only the slots written since the last record can differ from the baseline.
  std::vector<SlotChange> changes;
  std::array<SlotElements, pictures::SlotCount + 1> now_slots;
  const std::array<bool, pictures::SlotCount + 1> touched = st.touched;
  st.touched.fill(false);
  for (int s = 1; s <= pictures::SlotCount; ++s) {
    if (!touched[s]) continue;
    now_slots[s] = slot_elements(st, s);
    if (now_slots[s] != h.slots[s]) changes.push_back(change_of(s, h.slots[s], now_slots[s]));
  }
  // Set even if the stroke changed nothing, so painting over boxes of the same colour doesn't let
  // end_pass close the stroke.
  if (how == Record::Stroke) h.stroke_seen = true;
  if (changes.empty() && same_document(now, h.shape)) {
    h.shape.slot = now.slot;  // choosing a slot is no change
    return false;
  }
  // A stroke grows the last step only while that step is applied and both slot and shape are as it
  // left them; otherwise a new step begins.
  const bool extend = how == Record::Stroke && h.stroke_open && h.done == h.steps.size() &&
                      h.done > 0 && h.steps.back().after.slot == now.slot &&
                      same_document(now, h.steps.back().after);
  if (extend) {
    // The stroke's change of a slot runs from its elements before the stroke.
    HistoryStep& step = h.steps.back();
    // A slot already in the step is taken back to its state before the stroke and compared anew:
    // an element going 0 to 4, then 4 to 7, ends as one change from 0 to 7.
    for (SlotChange& c : changes) {
      auto same_slot = [&](const SlotChange& o) { return o.slot == c.slot; };
      auto it = std::find_if(step.slots.begin(), step.slots.end(), same_slot);
      if (it == step.slots.end())
        step.slots.push_back(std::move(c));
      else
        *it = change_of(c.slot, changed(h.slots[c.slot], *it, true), now_slots[c.slot]);
    }
    step.after = now;
  } else {
    // A new change drops the steps that could still be redone.
    h.steps.erase(h.steps.begin() + static_cast<std::ptrdiff_t>(h.done), h.steps.end());
    HistoryStep step;
    step.id = h.next_id++;
    step.before = h.shape;
    step.after = now;
    step.slots = std::move(changes);
    h.steps.push_back(std::move(step));
    if (h.steps.size() > History::MaxSteps) {
      // The state before the oldest remaining step is the one the dropped step led to, so its id
      // becomes the base.
      h.base_id = h.steps.front().id;
      h.steps.pop_front();
    }
    h.done = h.steps.size();
  }
  // The baseline moves on only now, as the comparisons above still read its old elements.
  for (int s = 1; s <= pictures::SlotCount; ++s)
    if (touched[s]) h.slots[s] = std::move(now_slots[s]);
  h.shape = now;
  ++h.revision;
  h.stroke_open = how == Record::Stroke;
  return true;
}

void end_pass(History& h) {
  if (!h.stroke_seen) h.stroke_open = false;
  h.stroke_seen = false;
}

// Compares every slot instead of relying on the touched flags.
void take_store(Editor& ed) {
  History& h = ed.history;
  const pictures::PictureStore& st = ed.store;
  std::array<SlotElements, pictures::SlotCount + 1> now_slots;
  bool differs = !same_document(shape_of(st), h.shape);
  for (int s = 1; s <= pictures::SlotCount; ++s) {
    now_slots[s] = slot_elements(st, s);
    differs = differs || now_slots[s] != h.slots[s];
  }
  if (differs) {
    // Saving rewrote the end markers and last_element: the applied step now
    // ends at the store as saving left it, so that undo and redo still fit
    // the elements around them; the steps to redo no longer do.
    h.steps.erase(h.steps.begin() + static_cast<std::ptrdiff_t>(h.done), h.steps.end());
    if (h.done > 0) {
      HistoryStep& step = h.steps.back();
      // The state before the applied step is rebuilt from the old baseline, then compared with the
      // store in all slots, so the step can gain slots it didn't have.
      std::array<SlotElements, pictures::SlotCount + 1> before_slots = h.slots;
      for (const SlotChange& c : step.slots)
        before_slots[c.slot] = changed(h.slots[c.slot], c, true);
      step.slots.clear();
      for (int s = 1; s <= pictures::SlotCount; ++s)
        if (before_slots[s] != now_slots[s])
          step.slots.push_back(change_of(s, before_slots[s], now_slots[s]));
      step.after = shape_of(st);
    }
  }
  take_baseline(ed);
  h.stroke_open = false;
}

void mark_saved(Editor& ed) {
  // take_store keeps the ids of the applied steps, so the id marked as saved still names this
  // state.
  take_store(ed);
  ed.history.saved_id = ed.history.state_id();
}

bool undo(Editor& ed) {
  History& h = ed.history;
  if (h.done == 0) return false;
  // steps[done - 1] is the last applied step: with done at 3, steps[2] is taken back and stays
  // there for redo.
  --h.done;
  put_back(ed, h.steps[h.done], true);
  return true;
}

bool redo(Editor& ed) {
  History& h = ed.history;
  if (h.done == h.steps.size()) return false;
  put_back(ed, h.steps[h.done], false);
  ++h.done;
  return true;
}

}  // namespace editing
