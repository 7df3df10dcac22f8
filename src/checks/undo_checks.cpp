// checks/undo_checks.cpp: undo and redo give back the stores around a change.
//
// The stores are those the checks saw, not those the history keeps: a step
// is known by the state id the history reports after it, and the store
// before it is the one of the check before (a stroke's passes share one id,
// so the store before the stroke's first pass is kept).
#include "checks/undo_checks.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "app/editor.h"
#include "checks/checks.h"

namespace checks {

UndoChecks::Store UndoChecks::store_of(const Editor& ed) {
  const pictures::PictureStore& st = ed.store;
  return {st.bound, st.last_element, st.picture_width, st.picture_height, st.elements};
}

void UndoChecks::operator()(Editor& ed, const std::string& after) {
  const editing::History& h = ed.history;
  const pictures::PictureStore& st = ed.store;
  for (int slot = 1; slot <= pictures::SlotCount; ++slot) {
    if (st.touched[slot]) continue;
    const std::span<const std::int16_t> a = st.slot(slot);
    const editing::SlotElements& taken = h.slots[slot];
    const bool same = taken.size() <= a.size() &&
                      std::equal(taken.begin(), taken.end(), a.begin()) &&
                      std::all_of(a.begin() + static_cast<std::ptrdiff_t>(taken.size()), a.end(),
                                  [](auto e) { return e == 0; });
    if (!same)
      throw CheckFailed{"after " + after + ": slot " + std::to_string(slot) +
                        " changed without being noted as written"};
  }
  Store now = store_of(ed);
  const std::uint64_t state = h.state_id();
  if (of_ != &ed) {
    of_ = &ed;
    step_ = undone_ = 0;
  } else if (after == "undo") {
    const bool right_after = step_ != 0 && last_state_ == step_;
    if (right_after && !(now == before_step_))
      throw CheckFailed{"after undo: the store is not the one before the change"};
    undone_ = right_after ? step_ : 0;
    before_undo_ = last_;
    step_ = 0;
  } else if (after == "redo") {
    if (undone_ != 0 && state == undone_ && !(now == before_undo_))
      throw CheckFailed{"after redo: the store is not the one after the change"};
    undone_ = 0;
  } else if (state != last_state_) {
    // One new step since the last check is the change of this action; more
    // (the recolourings of one colour replacement) are not followed.
    const std::size_t n = h.steps.size();
    const bool one_step = n > 0 && h.done == n && state == h.steps.back().id &&
                          (n > 1 ? h.steps[n - 2].id : h.base_id) == last_state_;
    step_ = one_step ? state : 0;
    before_step_ = last_;
    undone_ = 0;
  } else if (!(now == last_)) {
    // The store changed without a new step: a stroke went on, or a save
    // wrote its markers, which leave the store before the step behind.
    if (after != "paint" && after != "erase") step_ = 0;
    undone_ = 0;
  }
  last_ = std::move(now);
  last_state_ = state;
}

}  // namespace checks
