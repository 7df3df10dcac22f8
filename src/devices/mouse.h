// devices/mouse.h: the seven pointer operations, provided directly on the
// platform's pointer. Hide requests nest; ranges are inclusive.
#pragma once

namespace frame {
struct Machine;
}

namespace devices {

void mouse_reset(frame::Machine& ed);  // initial state, pointer hidden, whole screen
void mouse_show(frame::Machine& ed);
void mouse_hide(frame::Machine& ed);
void mouse_state(frame::Machine& ed);  // reads mouse_x, mouse_y, mouse_buttons
// Wheel notches turned since the last call, positive towards the user.
int mouse_wheel(frame::Machine& ed);
void mouse_move_to(frame::Machine& ed, int x, int y);
void mouse_x_range(frame::Machine& ed, int min_x, int max_x);
void mouse_y_range(frame::Machine& ed, int min_y, int max_y);

}  // namespace devices
