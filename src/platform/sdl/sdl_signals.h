// platform/sdl/sdl_signals.h: SIGTERM and SIGHUP as an event of the window.
//
// Both signals are blocked in every thread of the process (the object must
// be made before any other thread starts) and taken by one thread of its own
// with sigwait, which notes the signal and wakes the event loop with an
// SDL_USEREVENT. Idle, that thread sleeps in sigwait and wakes no one.
#pragma once

#include <atomic>

namespace platform::sdl {

class TerminationSignals {
 public:
  TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // The signal taken, or 0.
  int taken() const { return taken_.load(); }

 private:
  std::atomic<int> taken_{0};
};

}  // namespace platform::sdl
