// app/loop_state.h: state of the main editor loop.
#pragma once

#include <cstdint>
#include <vector>

namespace app {

struct LoopState {
  // The window was asked to close while there were unsaved pictures: the
  // next pass asks as END does.
  bool quit_requested = false;

  // What the previous pass ended with, to tell a quiet pass (the loop may
  // sleep until the next event) from one that changed something.
  bool have_previous = false;
  int previous_x = 0, previous_y = 0, previous_buttons = 0;
  // The screen as the last pass that ran an action left it, and the
  // screen's change count then; not valid for the quiet test after a pass
  // that waited.
  std::vector<std::uint8_t> screen_before;
  std::uint64_t screen_before_changes = 0;
  bool screen_before_valid = false;
};

}  // namespace app
