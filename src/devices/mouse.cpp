// devices/mouse.cpp: the pointer operations on the platform's pointer.
#include "devices/mouse.h"

#include <algorithm>

#include "frame/device_ops.h"
#include "frame/machine.h"
#include "frame/screen.h"

namespace devices {

void mouse_reset(frame::Machine& ed) {
  frame::Pointer& p = ed.pointer;
  // One hide is already counted, so the first mouse_show after a reset makes the pointer visible.
  p.hide_count = 1;
  ed.platform.set_pointer_visible(false);
  // The whole screen.
  mouse_x_range(ed, 0, frame::ScreenWidth - 1);
  mouse_y_range(ed, 0, frame::ScreenHeight - 1);
}

void mouse_show(frame::Machine& ed) {
  frame::Pointer& p = ed.pointer;
  // With two hides pending, the first show only lowers the count to 1 and the second reveals the
  // pointer. The count stops at 0, so a surplus show does not cancel a later hide.
  if (p.hide_count > 0) --p.hide_count;
  if (p.hide_count == 0) ed.platform.set_pointer_visible(true);
}

void mouse_hide(frame::Machine& ed) { frame::hide_pointer(ed); }

void mouse_state(frame::Machine& ed) {
  // Events are polled first, so that the position and buttons copied below take in what has just
  // arrived.
  frame::poll_events(ed);
  platform::PointerState s = ed.platform.pointer();
  ed.pointer.mouse_x = s.x;
  ed.pointer.mouse_y = s.y;
  ed.pointer.mouse_buttons = s.buttons;
}

int mouse_wheel(frame::Machine& ed) {
  frame::poll_events(ed);
  return ed.platform.take_wheel_steps();
}

void mouse_move_to(frame::Machine& ed, int x, int y) { ed.platform.move_pointer(x, y); }

void mouse_x_range(frame::Machine& ed, int min_x, int max_x) {
  // Bounds may come in either order: 300, 10 is kept as 10 to 300, so min_x never exceeds max_x.
  if (min_x > max_x) std::swap(min_x, max_x);
  ed.pointer.min_x = min_x;
  ed.pointer.max_x = max_x;
  ed.platform.confine_pointer_x(min_x, max_x);
}

void mouse_y_range(frame::Machine& ed, int min_y, int max_y) {
  if (min_y > max_y) std::swap(min_y, max_y);
  ed.pointer.min_y = min_y;
  ed.pointer.max_y = max_y;
  ed.platform.confine_pointer_y(min_y, max_y);
}

}  // namespace devices
