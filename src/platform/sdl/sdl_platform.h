// platform/sdl/sdl_platform.h: the editor in an SDL2 window.
//
// Input flows in through SDL events, handled whenever the program reads the
// pointer or the keyboard, pumps or waits: pointer motion updates the
// position, every button change is queued with its position (reported one
// change per read), text input and the cursor and page keys become code page
// 437 keys. The frame flows out through the Display, presented before every
// sleep and at most 60 times a second while the program is busy. Waiting
// blocks in SDL_WaitEventTimeout, so an idle editor sleeps until an event.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_signals.h"
#include "platform/sdl/sdl_sound.h"

union SDL_Event;

namespace platform::sdl {

// SDL's video subsystem for the lifetime of the platform.
struct Library {
  Library();  // throws std::runtime_error when there is no display
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

class SdlPlatform final : public Platform {
 public:
  SdlPlatform() = default;

  void attach_screen(const std::uint8_t* pixels) override { display_.attach(pixels); }
  void attach_screen_changes(const ScreenChanges* changes) override {
    display_.attach_changes(changes);
  }
  void set_pointer_visible(bool visible) override { display_.set_pointer_visible(visible); }
  double now_s() override;
  void pump() override;
  void wait_until(double deadline_s) override;
  PointerState pointer() override;
  void move_pointer(int x, int y) override;
  void confine_pointer_x(int min_x, int max_x) override;
  void confine_pointer_y(int min_y, int max_y) override;
  std::string next_key() override;
  bool key_pending() override;
  int take_wheel_steps() override;
  void tone(double frequency_hz, double duration_s) override {
    sound_.tone(frequency_hz, duration_s);
  }
  bool quit_requested() override { return std::exchange(quit_, false); }
  int terminate_requested() override { return signals_.taken(); }
  FileSystem& files() override { return files_; }

 private:
  void poll_events();
  void handle(const SDL_Event& e);
  void handle_key(const SDL_Event& e);
  void present_if_due();
  void present_now();
  PointerState clamp(PointerState p) const;
  // Moves the real pointer to a screen pixel while it is over the window.
  void warp_to(int x, int y);
  // A full-screen toggle is under way: the next size change places the
  // user's pointer.
  bool pointer_to_place_ = false;
  // Moves a pointer outside the ranges inside.
  void bring_inside();

  // First, so that no thread of SDL's starts before the signals are blocked.
  TerminationSignals signals_;
  Library library_;
  Display display_;
  Sound sound_;
  PosixFileSystem files_;
  double last_present_s_ = 0;  // steady_s() of the last present

  PointerState device_;               // position (screen pixels) and buttons now
  std::deque<PointerState> changes_;  // button changes not yet reported
  int min_x_ = 0, max_x_ = ScreenWidth - 1, min_y_ = 0, max_y_ = ScreenHeight - 1;
  std::deque<std::string> keys_;
  int wheel_steps_ = 0;  // notches towards the user, not yet taken
  bool quit_ = false;
  // Input that arrived after the program last looked: the next wait returns at once.
  struct News {
    bool pointer = false, keys = false, quit = false;
    bool any() const { return pointer || keys || quit; }
  } news_;
};

}  // namespace platform::sdl
