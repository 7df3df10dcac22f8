// pictures/picture_store.h: the twelve pictures of the current set.
//
// Each picture lives as its thumbnail on the screen (the working copy), as a
// picture array in the store, and for the current slot also as the magnified
// grid and the preview at (520, 380). Tools change the thumbnail and then call
// capture_current_picture, which keeps store and preview equal to it.
#pragma once

#include "pictures/picture_data.h"

namespace pictures {

struct Editor;

void capture_current_picture(Editor& ed);
// The same after the thumbnail's pixel (col, row) alone changed: only that
// pixel of store and preview is updated.
void capture_current_pixel(Editor& ed, int col, int row);
void draw_current_picture(Editor& ed);
void capture_slot(Editor& ed, int slot);
void resize_picture_store(Editor& ed);
void refresh_thumbnails(Editor& ed);
void mark_current_slot(Editor& ed, int colour);
void edit_pause(Editor& ed);
void shift_pause(Editor& ed);

}  // namespace pictures
