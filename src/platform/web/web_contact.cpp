#include "platform/web/web_contact.h"

#include <algorithm>
#include <cmath>

namespace platform::web {
namespace {

constexpr int Left = 1, Right = 2, Middle = 4, Eraser = 32;

// The DOM buttons bit of a DOM button number.
int button_bit(int button) {
  switch (button) {
    case 0:
      return Left;
    case 1:
      return Middle;
    case 2:
      return Right;
    case 5:
      return Eraser;
    default:
      return 0;
  }
}

int box_of(double v) { return static_cast<int>(std::floor(v / StillBox_px)); }

bool same_box(double x1, double y1, double x2, double y2) {
  return box_of(x1) == box_of(x2) && box_of(y1) == box_of(y2);
}

}  // namespace

void PointerEvents::take(const PagePointerEvent& e, double now_s) {
  if (e.kind == PointerKind::Mouse)
    take_mouse(e);
  else if (e.primary)
    take_contact(e, now_s);
}

void PointerEvents::take_mouse(const PagePointerEvent& e) {
  if (e.locked)
    input_.moved_by(e.dx, e.dy);
  else
    follow(e.x, e.y);
  const int bit = button_bit(e.button) & (Left | Right | Middle);
  int buttons = input_.buttons();
  switch (e.phase) {
    case PointerPhase::Down:
      buttons |= bit;
      break;
    case PointerPhase::Up:
      buttons &= ~bit;
      break;
    case PointerPhase::Move:
      // A release outside the window sends no event: the next motion shows
      // it. A second button pressed over the canvas arrives as a motion.
      buttons &= e.buttons;
      if (e.on_canvas && (e.buttons & bit) != 0) buttons |= bit;
      break;
    case PointerPhase::Cancel:
      buttons = 0;
      break;
  }
  input_.buttons_changed(buttons);
}

void PointerEvents::take_contact(const PagePointerEvent& e, double now_s) {
  reach(now_s);
  switch (e.phase) {
    case PointerPhase::Down:
      if (in_contact_) return;
      in_contact_ = true;
      follow(e.x, e.y);
      if (e.right_toggle || (e.buttons & (Right | Eraser)) != 0) {
        input_.buttons_changed(Right);
        return;
      }
      pending_ = true;
      began_s_ = now_s;
      began_x_ = e.x;
      began_y_ = e.y;
      return;
    case PointerPhase::Move:
      if (pending_) {
        // Held still, the contact stays where it began.
        if (same_box(e.x, e.y, began_x_, began_y_)) return;
        press(Left);
      }
      if (in_contact_)
        stroke_to(e.x, e.y);
      else
        follow(e.x, e.y);  // a pen hovering
      return;
    case PointerPhase::Up:
      if (!in_contact_) return;
      if (pending_)
        press(Left);  // a tap: press and release where it began
      else
        stroke_to(e.x, e.y);
      input_.buttons_changed(0);
      in_contact_ = false;
      return;
    case PointerPhase::Cancel:
      // The browser took the contact over: whatever it pressed ends.
      pending_ = false;
      in_contact_ = false;
      input_.buttons_changed(0);
      return;
  }
}

void PointerEvents::follow(double x, double y) {
  if (x == real_x_ && y == real_y_) return;
  real_x_ = x;
  real_y_ = y;
  input_.real_moved_to(x, y);
}

void PointerEvents::stroke_to(double x, double y) {
  if (x == real_x_ && y == real_y_) return;
  // From where the pointer is (the program may have moved it) in steps of
  // at most a pixel: each whole position on the way is a change of its own.
  const PointerState from = input_.now();
  const double fx = from.x + 0.5, fy = from.y + 0.5;
  const int steps = static_cast<int>(std::ceil(std::max(std::abs(x - fx), std::abs(y - fy))));
  for (int i = 1; i < steps; ++i)
    input_.contact_moved_to(fx + (x - fx) * i / steps, fy + (y - fy) * i / steps);
  input_.contact_moved_to(x, y);
  real_x_ = x;
  real_y_ = y;
}

void PointerEvents::reach(double now_s) {
  if (pending_ && now_s >= deadline_s()) press(Right);
}

void PointerEvents::press(int buttons) {
  pending_ = false;
  input_.real_moved_to(began_x_, began_y_);
  input_.buttons_changed(buttons);
}

}  // namespace platform::web
