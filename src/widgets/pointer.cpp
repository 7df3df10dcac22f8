// widgets/pointer.cpp: where the pointer may go.
#include "widgets/pointer.h"

#include "devices/mouse.h"

namespace widgets {

void confine_pointer(frame::Machine& m, const frame::Rect& area) {
  devices::mouse_x_range(m, area.x1, area.x2);
  devices::mouse_y_range(m, area.y1, area.y2);
}

void release_pointer(frame::Machine& m) { confine_pointer(m, WholeScreen); }

}  // namespace widgets
