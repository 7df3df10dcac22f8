// checks/undo_checks.h: the promise of undo and redo, checked by
// aniedit-replay --check and the monkey soak beside the other invariants:
// an undo right after a change gives back exactly the store before it
// (every element, the bound, last_element and the size), and a redo right
// after that undo the store after it. And a slot the store does not note as
// written since the history last took it holds what the history took, as
// the history compares only the noted slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Editor;

namespace checks {

class UndoChecks {
 public:
  // After every check of the main loop, with what it followed; throws
  // CheckFailed when an undo or a redo gave back another store.
  void operator()(Editor& ed, const std::string& after);

 private:
  struct Store {
    int bound = 0, last_element = 0, width = 0, height = 0;
    std::vector<std::int16_t> elements;
    bool operator==(const Store&) const = default;
  };
  static Store store_of(const Editor& ed);

  const Editor* of_ = nullptr;  // the editor the stores below belong to
  Store last_;                  // at the previous check
  std::uint64_t last_state_ = 0;
  // The step made last, and the store before it; 0: none known.
  std::uint64_t step_ = 0;
  Store before_step_;
  // The step that an undo right after it took back, and the store before
  // that undo.
  std::uint64_t undone_ = 0;
  Store before_undo_;
};

}  // namespace checks
