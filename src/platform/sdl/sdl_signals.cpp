/*
 * Turns SIGTERM and SIGHUP into a stored number and an SDL event: the constructor blocks both,
 * then a detached thread that inherits the mask takes them in a loop.
 */
#include "platform/sdl/sdl_signals.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include <thread>

namespace platform::sdl {
namespace {

sigset_t termination_set() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

TerminationSignals::TerminationSignals() {
  const sigset_t set = termination_set();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([this] {
    const sigset_t wanted = termination_set();
    for (;;) {
      int signal = 0;
      if (sigwait(&wanted, &signal) != 0) continue;
      // Stored before the push, so that the loop woken by the event already finds the number.
      taken_.store(signal);
      SDL_Event e{};
      e.type = SDL_USEREVENT;
      SDL_PushEvent(&e);
    }
  }).detach();
}

}  // namespace platform::sdl
