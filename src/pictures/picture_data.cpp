/*
 * Sizes the store's picture arrays and the scratch picture, zeroing what they held.
 */
#include "pictures/picture_data.h"

#include <cmath>

namespace pictures {

void PictureStore::resize(int new_bound) {
  bound = new_bound;
  elements.assign(static_cast<std::size_t>(bound + 1) * (SlotCount + 1), 0);
  touched.fill(true);
}

int estimate_elements(int w, int h) {
  // For 50 x 50, 668.75 floors to 668; adding 4 and 150 gives 822.
  double bytes = std::floor((2.0 * h + 7) * w / 8);
  return static_cast<int>(std::nearbyint(std::floor(bytes + 4) + (h + w) * 1.5));
}

void resize_scratch(PictureStore& store, int bound) {
  store.scratch_picture.assign(static_cast<std::size_t>(bound) + 1, 0);
}

}  // namespace pictures
