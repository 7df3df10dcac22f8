// pictures/onion_skin.h: a neighbour of the current picture shown as dots
// in the grid, for drawing the next picture of a movement.
//
// With the onion skin on, the centre pixel of every box that is black in
// the current picture and not black in the neighbour (slot k - 1 or k + 1,
// counted round from 12 to 1) shows the neighbour's colour. Only the grid
// shows it: the thumbnails, the store, the preview, the files and the undo
// history never do, and a box's colour is still read from its top-left
// inner pixel.
#pragma once

#include "pictures/editor.h"

namespace pictures {

struct Editor;

// The slot the onion skin shows, 0 while it is off.
int onion_slot(const Editor& ed);
// The centre pixel of box (col, row), where the dot stands.
constexpr int OnionDotOffset = 3;

// Turns the onion skin to `which`, or off when it shows `which` already,
// and brings the grid up to it.
void toggle_onion_skin(Editor& ed, OnionSkin which);
// While the onion skin is on, brings the dots of the grid up to the
// pictures as they are now: a dot where the rule wants one, the box's own
// colour elsewhere. Draws nothing when nothing differs or it is off.
void show_onion_skin(Editor& ed);
// The colour of the picture at screen pixel (x, y): the box's colour on an
// onion dot, else the pixel as it stands.
int picture_colour_at(Editor& ed, int x, int y);

}  // namespace pictures
