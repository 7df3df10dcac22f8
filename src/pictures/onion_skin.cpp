// pictures/onion_skin.cpp: the dots of the onion skin in the grid.
#include "pictures/onion_skin.h"

#include <vector>

#include "devices/mouse.h"
#include "frame/colours.h"
#include "pictures/editor.h"
#include "pictures/grid.h"

namespace pictures {

// Slots count from 1, so 0 is free to mean off. The ends wrap: Previous of slot 1 is 12, Next of
// slot 12 is 1.
int onion_slot(const Editor& ed) {
  const int k = ed.store.current_slot;
  switch (ed.onion) {
    case OnionSkin::Previous:
      return k == 1 ? SlotCount : k - 1;
    case OnionSkin::Next:
      return k == SlotCount ? 1 : k + 1;
    case OnionSkin::Off:
      break;
  }
  return 0;
}

namespace {

// A dot where the rule wants one, the box's own colour elsewhere.
void bring_dots_up(Editor& ed) {
  const PictureStore& st = ed.store;
  const int k = st.current_slot, n = onion_slot(ed);
  struct Dot {
    int x, y, colour;
  };
  std::vector<Dot> dots;
  for (int row = 0; row < st.picture_height; ++row)
    for (int col = 0; col < st.picture_width; ++col) {
      const int own = frame::read_pixel(ed.screen, st.slot_x[k] + col, st.slot_y[k] + row);
      // With the skin off the neighbour counts as black, so every box wants its own colour and old
      // dots are painted over.
      const int other = n == 0
                            ? frame::Black
                            : frame::read_pixel(ed.screen, st.slot_x[n] + col, st.slot_y[n] + row);
      // Own black with neighbour 4 gives a dot of 4; own 15 stays 15 whatever the neighbour holds.
      const int want = own == frame::Black && other != frame::Black ? other : own;
      const int x = BoxPitch * col + OnionDotOffset, y = BoxPitch * row + OnionDotOffset;
      if (frame::read_pixel(ed.screen, x, y) != want) dots.push_back({x, y, want});
    }
  // Leaves before the pointer is touched, so a pass without changes neither hides nor redraws it.
  if (dots.empty()) return;
  devices::mouse_hide(ed);
  for (const Dot& d : dots) frame::plot(ed.screen, d.x, d.y, d.colour);
  devices::mouse_show(ed);
}

}  // namespace

void toggle_onion_skin(Editor& ed, OnionSkin which) {
  // Going from Previous to Next needs no step through Off: one pass replaces the old dots with the
  // new.
  ed.onion = ed.onion == which ? OnionSkin::Off : which;
  // Turned off, the dots go.
  bring_dots_up(ed);
}

void show_onion_skin(Editor& ed) {
  if (ed.onion != OnionSkin::Off) bring_dots_up(ed);
}

int picture_colour_at(Editor& ed, int x, int y) {
  const PictureStore& st = ed.store;
  const bool on_grid =
      x >= 0 && y >= 0 && x < BoxPitch * st.picture_width && y < BoxPitch * st.picture_height;
  // For x = 15, 15 % 6 is 3 and 15 / 6 is box 2, whose colour comes from its top-left pixel
  // instead of the dot.
  if (onion_slot(ed) != 0 && on_grid && x % BoxPitch == OnionDotOffset &&
      y % BoxPitch == OnionDotOffset)
    return grid_box_colour(ed, x / BoxPitch, y / BoxPitch);
  return frame::read_pixel(ed.screen, x, y);
}

}  // namespace pictures
