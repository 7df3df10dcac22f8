/*
 * Keeps a full copy of the store's picture size and elements and compares by value, so a change
 * that is reverted no longer counts as unsaved.
 */
#include "files/unsaved_pictures.h"

#include "frame/editor.h"

namespace files {

void note_pictures_saved(Editor& ed) {
  SavedPictures& saved = ed.files.saved_pictures;
  saved.noted = true;
  saved.width = ed.store.picture_width;
  saved.height = ed.store.picture_height;
  saved.elements = ed.store.elements;
}

bool pictures_unsaved(const Editor& ed) {
  const SavedPictures& saved = ed.files.saved_pictures;
  return saved.noted &&
         (saved.width != ed.store.picture_width || saved.height != ed.store.picture_height ||
          saved.elements != ed.store.elements);
}

}  // namespace files
