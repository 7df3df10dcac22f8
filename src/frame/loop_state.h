// frame/loop_state.h: state of the main editor loop.
#pragma once

namespace frame {

struct LoopState {
  int hint_shown = 0;
  int hint_tool = 0;
};

}  // namespace frame
