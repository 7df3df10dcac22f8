// frame/machine.h: what the screen, device and wait operations act on: the
// platform, the screen buffer, the pointer as the program knows it, and the
// bookkeeping of the one wait place.
//
// The Editor builds on it; the operations of this layer and of the pointer
// take a Machine, so they need nothing of the editor above them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "frame/pointer_state.h"
#include "frame/screen.h"
#include "platform/platform.h"

namespace frame {

// Bookkeeping of the one place through which every wait goes.
struct WaitState {
  // Counts waits and sounds, so that the main loop can tell a pass that
  // paced itself from one that changed nothing.
  std::uint64_t activity = 0;
  // Files opened by the file layer and not yet closed, closed on exit.
  std::vector<int> open_handles;
};

// What the editor above adds to the one wait place and to the requests to
// end the program; each may be empty (then: no deadline, nothing to add,
// end at once).
struct MachineHooks {
  // The latest program time a wait for an event may sleep to.
  std::function<double()> wait_deadline;
  // After every wait for an event.
  std::function<void()> after_wait;
  // Before the program ends on a terminating signal.
  std::function<void()> terminating;
  // The user asked to close the window: true when the editor takes the
  // request up itself instead of ending at once.
  std::function<bool()> quit_taken_up;
};

struct Machine {
  explicit Machine(platform::Platform& p);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  platform::Platform& platform;
  Screen screen;
  frame::Pointer pointer;
  WaitState waits;
  MachineHooks hooks;
};

// One more hide request on the pointer; shown again when every request is
// answered (devices::mouse_show).
void hide_pointer(Machine& m);

// Closes every file the file layer opened and has not closed yet.
void close_open_files(Machine& m);

}  // namespace frame
