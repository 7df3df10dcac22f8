// platform/web/web_input.h: the pointer and key rules of the web back-end.
//
// Plain C++ without the browser: the page's events arrive as calls, the
// platform reads the program's view back. The real pointer cannot be moved
// or confined by a page, so the position the program sees is kept here,
// confined to the ranges; it follows the real pointer's absolute position,
// or its relative motion while the pointer is locked to the canvas.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace platform::web {

class PointerInput {
 public:
  PointerInput();

  // The real pointer moved to a screen position (unconfined, fractional).
  void real_moved_to(double x, double y);
  // A contact that holds a button moved: unlike the real pointer's motion,
  // each new whole position is queued for the program like a button change.
  void contact_moved_to(double x, double y);
  // The locked pointer moved by this many screen pixels.
  void moved_by(double dx, double dy);
  // The buttons changed to these bits (bit 0 left, bit 1 right, bit 2
  // middle); each change is queued for the program with its position.
  void buttons_changed(int buttons);

  // The program's requests.
  void move_to(int x, int y);
  void confine_x(int min_x, int max_x);
  void confine_y(int min_y, int max_y);
  // The oldest button change not yet reported, else the state now.
  PointerState read();

  // Where the pointer is now (confined), as the arrow shows it.
  PointerState now() const;
  int buttons() const { return buttons_; }
  bool changes_pending() const { return !changes_.empty(); }
  // Forgets unreported changes, as when the program starts again.
  void drop_changes() { changes_.clear(); }

 private:
  void confine();

  double x_, y_;  // fractional, so that slow locked motion adds up
  int buttons_ = 0;
  // Motion is queued while fewer changes than this wait.
  static constexpr std::size_t MaxMotions = 4096;
  std::deque<PointerState> changes_;
  int min_x_ = 0, max_x_ = ScreenWidth - 1, min_y_ = 0, max_y_ = ScreenHeight - 1;
};

// The wheel's turns: a touchpad sends many small ones, a wheel a few
// large ones; whole notches are taken, the rest adds up.
class WheelInput {
 public:
  // A wheel event's deltaY in its deltaMode unit (0 pixels, 1 lines,
  // 2 pages); positive towards the user.
  void turned(double delta, int unit);
  // The whole notches turned since the last call.
  int take();

 private:
  double notches_ = 0;
};

// The program's key for a keydown of the page: `key` is the event's key
// value (UTF-8). Characters become code page 437 bytes, the cursor and page
// keys character 0 and their scan code. std::nullopt when the key is left
// to the browser (its shortcuts); "" when it is taken but gives no key (a
// character the code page lacks).
std::optional<std::string> program_key(const std::string& key, bool ctrl, bool alt, bool meta);

}  // namespace platform::web
