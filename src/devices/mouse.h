// devices/mouse.h: the seven pointer operations, provided directly on the
// platform's pointer. Hide requests nest; ranges are inclusive.
#pragma once

struct Editor;

namespace devices {

void mouse_reset(Editor& ed);  // initial state, pointer hidden, whole screen
void mouse_show(Editor& ed);
void mouse_hide(Editor& ed);
void mouse_state(Editor& ed);  // reads mouse_x, mouse_y, mouse_buttons
// Wheel notches turned since the last call, positive towards the user.
int mouse_wheel(Editor& ed);
void mouse_move_to(Editor& ed, int x, int y);
void mouse_x_range(Editor& ed, int min_x, int max_x);
void mouse_y_range(Editor& ed, int min_y, int max_y);

}  // namespace devices
