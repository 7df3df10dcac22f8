// files/unsaved_pictures.h: whether the pictures hold changes no file keeps.
//
// The pictures as they were when the editor screen opened, after the last
// save and after the last load are kept; the pictures are unsaved while the
// store differs from them.
#pragma once

#include <cstdint>
#include <vector>

struct Editor;

namespace files {

struct SavedPictures {
  bool noted = false;  // nothing to lose before the editor screen opens
  int width = 0, height = 0;
  std::vector<std::int16_t> elements;
};

// Takes the store as it is now as kept in a file (or as the fresh set).
void note_pictures_saved(Editor& ed);
// Whether the store differs from the pictures noted last.
bool pictures_unsaved(const Editor& ed);

}  // namespace files
