// frame/loop_state.h: state of the main editor loop.
#pragma once

#include <cstdint>

namespace frame {

struct LoopState {
  // 1 while the hint of tool box hint_tool stands on the hint line.
  int hint_shown = 0;
  int hint_tool = 0;
  // The window was asked to close while there were unsaved pictures: the
  // next pass asks as END does.
  bool quit_requested = false;

  // What the previous pass ended with, to tell a quiet pass (the loop may
  // sleep until the next event) from one that changed something.
  bool have_previous = false;
  int previous_x = 0, previous_y = 0, previous_buttons = 0;
  // Hash of the screen at the end of the last pass that ran an action
  // without waiting; invalid after a pass that waited.
  bool screen_hash_valid = false;
  std::uint64_t screen_hash = 0;
};

}  // namespace frame
