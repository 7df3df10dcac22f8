// platform/web/web_contact.h: the page's pointer events as mouse buttons.
//
// Plain C++ without the browser. A mouse reports its buttons; a touch or a
// pen contact is one button held while the contact lasts: the right one
// while the page's toggle is on or the pen's barrel or eraser button is
// pressed, else the left one, unless the contact stays in the box it began
// in for the long press, which makes it the right one. Until it leaves that
// box, is lifted or reaches the long press, a contact presses nothing; then
// the press is reported where the contact began. While it presses, every
// position it passes is reported in turn, so that a quick stroke paints
// every box on its way.
#pragma once

#include <limits>

#include "platform/web/web_input.h"

namespace platform::web {

constexpr double LongPress_s = 0.6;
// A contact holds still while it stays in the square of this many screen
// pixels that it began in; the squares are the editor's grid boxes.
constexpr int StillBox_px = 6;
constexpr double NoDeadline = std::numeric_limits<double>::infinity();

enum class PointerKind { Mouse, Touch, Pen };
enum class PointerPhase { Down, Move, Up, Cancel };

// One pointer event of the page, its position already in screen pixels.
struct PagePointerEvent {
  PointerPhase phase = PointerPhase::Move;
  PointerKind kind = PointerKind::Mouse;
  int button = -1;  // the DOM button that changed (0 left, 1 middle, 2 right, 5 eraser)
  int buttons = 0;  // the DOM buttons held (1 left, 2 right, 4 middle, 32 eraser)
  bool primary = true;
  bool on_canvas = false;     // the event's target is the canvas (or holds its capture)
  double x = 0, y = 0;        // screen position, unconfined and fractional
  bool locked = false;        // a mouse locked to the canvas: only its motion counts
  double dx = 0, dy = 0;      // that motion in screen pixels
  bool right_toggle = false;  // the page's "right button" toggle is on
};

class PointerEvents {
 public:
  explicit PointerEvents(PointerInput& input) : input_(input) {}

  // Takes an event at time now_s (any monotonic seconds).
  void take(const PagePointerEvent& e, double now_s);
  // When a still contact becomes the right button; NoDeadline without one.
  double deadline_s() const { return pending_ ? began_s_ + LongPress_s : NoDeadline; }
  // Presses the right button for a contact that reached the long press.
  void reach(double now_s);

 private:
  void take_mouse(const PagePointerEvent& e);
  void take_contact(const PagePointerEvent& e, double now_s);
  // The pointer goes where the real one is, if that moved since the last
  // event: the program may have moved it since.
  void follow(double x, double y);
  // A pressing contact moved: every position on the way is reported.
  void stroke_to(double x, double y);
  // The waiting contact presses `buttons` where it began.
  void press(int buttons);

  PointerInput& input_;
  bool in_contact_ = false;  // a touch or pen contact is down
  bool pending_ = false;     // ... and has pressed nothing yet
  double began_s_ = 0;
  double began_x_ = 0, began_y_ = 0;
  double real_x_ = -1, real_y_ = -1;  // where the last event was
};

}  // namespace platform::web
