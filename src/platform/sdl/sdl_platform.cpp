#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/cp437.h"

namespace platform::sdl {

namespace {

constexpr double FramePeriod_s = 1.0 / 60;
constexpr double Day_s = 24 * 3600.0;
// A longer sleep is taken in parts; no wait of the program comes near it.
constexpr double LongestSleep_s = 3600;
// The shortest sleep in which audio is shut down after the last tone.
constexpr double ReleaseSleep_s = 0.15;
// Button changes kept for the program; older ones are dropped when it does
// not read the pointer for a long time (the last one is the current state).
constexpr std::size_t MaxChanges = 32;

// Keys without a character of their own: one control character, or
// character 0 followed by the scan code. Keypad keys count only without Num Lock.
struct KeyCode {
  SDL_Keycode key;
  char character;  // 0: extended key
  char scan;
  bool keypad;
};
constexpr KeyCode KeyCodes[] = {
    {SDLK_RETURN, '\r', 0, false},   {SDLK_KP_ENTER, '\r', 0, false},
    {SDLK_ESCAPE, '\x1b', 0, false}, {SDLK_BACKSPACE, '\b', 0, false},
    {SDLK_TAB, '\t', 0, false},      {SDLK_UP, 0, 72, false},
    {SDLK_DOWN, 0, 80, false},       {SDLK_LEFT, 0, 75, false},
    {SDLK_RIGHT, 0, 77, false},      {SDLK_PAGEUP, 0, 73, false},
    {SDLK_PAGEDOWN, 0, 81, false},   {SDLK_HOME, 0, 71, false},
    {SDLK_END, 0, 79, false},        {SDLK_INSERT, 0, 82, false},
    {SDLK_DELETE, 0, 83, false},     {SDLK_KP_8, 0, 72, true},
    {SDLK_KP_2, 0, 80, true},        {SDLK_KP_4, 0, 75, true},
    {SDLK_KP_6, 0, 77, true},        {SDLK_KP_9, 0, 73, true},
    {SDLK_KP_3, 0, 81, true},        {SDLK_KP_7, 0, 71, true},
    {SDLK_KP_1, 0, 79, true},        {SDLK_KP_0, 0, 82, true},
    {SDLK_KP_PERIOD, 0, 83, true},   {SDLK_F1, 0, 59, false},
};

int button_bit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

constexpr const char* WhatToDo =
    ": start aniedit in a desktop session (X11 or Wayland); aniedit-replay runs without one";

// The drivers that show a window, when the user has not chosen one: X11 and
// Wayland only where their session says so (an attempt without one prints
// library noise), the console's KMS/DRM always. SDL's offscreen and dummy
// drivers are never taken: nobody would see the editor.
std::string window_drivers() {
  std::string drivers;
  if (const char* d = SDL_getenv("DISPLAY"); d && *d) drivers += "x11,";
  if (const char* w = SDL_getenv("WAYLAND_DISPLAY"); w && *w) drivers += "wayland,";
  return drivers + "kmsdrm";
}

}  // namespace

Library::Library() {
  // The window surface stays in memory (no GL texture behind it); a desktop
  // window like any other (screen saver, compositor, the focusing click
  // counts); Ctrl+C ends the process, SIGTERM and SIGHUP are taken by
  // TerminationSignals.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (!chosen || !*chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, window_drivers().c_str());
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const std::string cause = window_drivers() == "kmsdrm"
                                  ? "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)"
                                  : std::string("no display found (") + SDL_GetError() + ")";
    throw std::runtime_error(cause + WhatToDo);
  }
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") {
    SDL_Quit();
    throw std::runtime_error("no display found (only SDL's " + driver + " video driver)" +
                             WhatToDo);
  }
  SDL_StartTextInput();
}

Library::~Library() { SDL_Quit(); }

double SdlPlatform::now_s() {
  using namespace std::chrono;
  const double since_epoch = duration<double>(system_clock::now().time_since_epoch()).count();
  const double whole = std::floor(since_epoch);
  const auto t = static_cast<std::time_t>(whole);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + (since_epoch - whole);
}

void SdlPlatform::poll_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void SdlPlatform::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      news_.quit = true;
      break;
    case SDL_USEREVENT:  // a termination signal
      news_.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED)
        display_.window_changed();
      // After a change of full screen the user's pointer is put where the
      // program's stands on the newly placed picture.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && pointer_to_place_) {
        pointer_to_place_ = false;
        warp_to(device_.x, device_.y);
      }
      break;
    case SDL_MOUSEMOTION: {
      PointerState p = device_;
      display_.to_screen(e.motion.x, e.motion.y, p.x, p.y);
      const PointerState inside = clamp(p);
      if (inside != p) warp_to(inside.x, inside.y);
      if (inside != device_) news_.pointer = true;
      device_ = inside;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int bit = button_bit(e.button.button);
      if (bit == 0) break;
      PointerState p = device_;
      display_.to_screen(e.button.x, e.button.y, p.x, p.y);
      p.buttons = e.type == SDL_MOUSEBUTTONDOWN ? p.buttons | bit : p.buttons & ~bit;
      device_ = clamp(p);
      changes_.push_back(device_);
      if (changes_.size() > MaxChanges) changes_.pop_front();
      news_.pointer = true;
      break;
    }
    case SDL_MOUSEWHEEL: {
      // SDL counts away from the user as positive, unless flipped.
      const int away = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (away != 0) {
        wheel_steps_ -= away;
        news_.pointer = true;
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (char c : utf8_to_cp437(e.text.text)) keys_.emplace_back(1, c);
      news_.keys = true;
      break;
    case SDL_KEYDOWN:
      handle_key(e);
      break;
    default:
      break;
  }
}

void SdlPlatform::handle_key(const SDL_Event& e) {
  const SDL_Keycode sym = e.key.keysym.sym;
  const Uint16 mod = e.key.keysym.mod;
  // F11 and Alt+Enter belong to the window, whatever the program waits for.
  const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  if ((sym == SDLK_F11 && !(mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT))) ||
      (enter && (mod & KMOD_ALT) && !(mod & KMOD_CTRL))) {
    if (e.key.repeat == 0) {
      display_.toggle_full_screen();
      pointer_to_place_ = true;
    }
    return;
  }
  // Ctrl and a letter: the control character, codes 1 to 26 (Ctrl+Alt is
  // AltGr on many layouts and types a character of its own).
  if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && sym >= SDLK_a && sym <= SDLK_z) {
    keys_.emplace_back(1, static_cast<char>(sym - SDLK_a + 1));
    news_.keys = true;
    return;
  }
  const bool num_lock = (mod & KMOD_NUM) != 0;
  for (const KeyCode& k : KeyCodes) {
    if (k.key != sym || (k.keypad && num_lock)) continue;
    keys_.push_back(k.character ? std::string(1, k.character) : std::string{'\0', k.scan});
    news_.keys = true;
    return;
  }
}

void SdlPlatform::present_now() {
  display_.present();
  last_present_s_ = steady_s();
}

void SdlPlatform::present_if_due() {
  if (steady_s() - last_present_s_ >= FramePeriod_s) present_now();
}

void SdlPlatform::pump() {
  poll_events();
  present_if_due();
}

void SdlPlatform::wait_until(double deadline_s) {
  poll_events();
  // Input the program has not looked at yet ends the wait at once; so does a
  // deadline already past. Otherwise present and sleep.
  while (!news_.any()) {
    double left_s = deadline_s - now_s();
    if (std::isfinite(left_s)) {
      // The clock restarts at midnight; no wait is near half a day long.
      if (left_s > Day_s / 2) left_s -= Day_s;
      if (left_s < -Day_s / 2) left_s += Day_s;
    }
    if (left_s <= 0) break;
    present_now();
    // Shutting audio down may take a moment: only in a sleep long enough to hide it.
    const double release_s = sound_.seconds_to_release();
    if (release_s <= 0 && left_s >= ReleaseSleep_s) {
      sound_.release();
      continue;
    }
    const double sleep_s = release_s > 0 ? std::min(left_s, release_s) : left_s;
    SDL_Event e;
    int got;
    if (std::isinf(sleep_s)) {
      got = SDL_WaitEvent(&e);
    } else {
      const double ms = std::ceil(std::min(sleep_s, LongestSleep_s) * 1000);
      got = SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(ms)));
    }
    if (got) {
      handle(e);
      poll_events();
    }
  }
  present_if_due();
  news_ = {};
}

PointerState SdlPlatform::pointer() {
  poll_events();
  PointerState p = device_;
  if (!changes_.empty()) {
    p = changes_.front();
    changes_.pop_front();
  }
  // Changes still queued, or a position the program has not been told yet:
  // the next wait must not sleep before the pointer is read again.
  p = clamp(p);
  news_.pointer = !changes_.empty() || p != clamp(device_);
  return p;
}

PointerState SdlPlatform::clamp(PointerState p) const {
  p.x = std::clamp(p.x, min_x_, max_x_);
  p.y = std::clamp(p.y, min_y_, max_y_);
  return p;
}

void SdlPlatform::warp_to(int x, int y) {
  // The user's pointer is only taken where it is over the window.
  if (SDL_GetMouseFocus() != display_.window()) return;
  int window_x = 0, window_y = 0;
  display_.to_window(x, y, window_x, window_y);
  SDL_WarpMouseInWindow(display_.window(), window_x, window_y);
}

void SdlPlatform::move_pointer(int x, int y) {
  poll_events();  // so that motion from before the move does not undo it
  const PointerState p = clamp({x, y, device_.buttons});
  device_ = p;
  warp_to(p.x, p.y);
}

void SdlPlatform::bring_inside() {
  poll_events();
  const PointerState inside = clamp(device_);
  if (inside == device_) return;
  device_ = inside;
  warp_to(inside.x, inside.y);
}

void SdlPlatform::confine_pointer_x(int min_x, int max_x) {
  if (min_x > max_x) std::swap(min_x, max_x);
  min_x_ = std::clamp(min_x, 0, ScreenWidth - 1);
  max_x_ = std::clamp(max_x, 0, ScreenWidth - 1);
  bring_inside();
}

void SdlPlatform::confine_pointer_y(int min_y, int max_y) {
  if (min_y > max_y) std::swap(min_y, max_y);
  min_y_ = std::clamp(min_y, 0, ScreenHeight - 1);
  max_y_ = std::clamp(max_y, 0, ScreenHeight - 1);
  bring_inside();
}

std::string SdlPlatform::next_key() {
  poll_events();
  news_.keys = false;
  if (keys_.empty()) return "";
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

int SdlPlatform::take_wheel_steps() {
  poll_events();
  const int steps = wheel_steps_;
  wheel_steps_ = 0;
  return steps;
}

bool SdlPlatform::key_pending() {
  poll_events();
  news_.keys = false;
  return !keys_.empty();
}

}  // namespace platform::sdl
