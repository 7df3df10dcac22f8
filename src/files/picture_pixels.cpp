/*
 * Converts between picture arrays and plain colour grids by drawing on a scratch screen of its
 * own, so the editor's screen is untouched. Decoding puts an array on that screen and reads the
 * pixels off; encoding plots the pixels and captures them. saved_set encodes the twelve pictures
 * into a temporary store, then reduces and marks it as a save does.
 */
#include "files/picture_pixels.h"

#include <algorithm>
#include <memory>

#include "frame/screen.h"
#include "pictures/picture_store.h"

namespace files {
namespace {

bool fits_screen(int w, int h) {
  return w >= 1 && h >= 1 && w <= frame::ScreenWidth && h <= frame::ScreenHeight;
}

// Captures the pixels, drawn at the top left of a scratch screen.
void capture_into(const PicturePixels& pixels, std::span<std::int16_t> array) {
  auto scratch = std::make_unique<frame::Screen>();
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) frame::plot(*scratch, x, y, pixels.at(x, y));
  }
  // The corners are inclusive: a picture 50 wide and 50 high is captured from 0, 0 to 49, 49.
  frame::capture_picture(*scratch, 0, 0, pixels.width - 1, pixels.height - 1, array);
}

}  // namespace

bool PicturePixels::empty() const {
  return std::all_of(colours.begin(), colours.end(), [](std::uint8_t c) { return c == 0; });
}

bool decode_picture(const std::vector<std::int16_t>& array, PicturePixels& pixels) {
  if (array.size() < 2) return false;
  const int w = array[0], h = array[1];
  // The size is checked first, so the element count is worked out only for a size that fits the
  // screen, and put_picture gets only an array long enough for its size.
  if (!fits_screen(w, h) || frame::picture_elements(w, h) > static_cast<int>(array.size())) {
    return false;
  }
  auto scratch = std::make_unique<frame::Screen>();
  frame::put_picture(*scratch, 0, 0, array, frame::PutAction::Pset);
  PicturePixels out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out.at(x, y) = scratch->at(x, y);
  }
  // Set only on success; after a failure slot_pixels therefore returns a picture of 0 x 0.
  pixels = std::move(out);
  return true;
}

PicturePixels slot_pixels(const AniSet& set, int slot) {
  PicturePixels pixels;
  decode_picture(set.pictures[slot], pixels);
  return pixels;
}

std::vector<std::int16_t> encode_picture(const PicturePixels& pixels, int elements) {
  std::vector<std::int16_t> array(static_cast<std::size_t>(std::max(elements, 0)), 0);
  capture_into(pixels, array);
  return array;
}

AniSet saved_set(const std::array<PicturePixels, SlotCount + 1>& pictures) {
  // The store as the editor holds it after a size change, filled from the
  // thumbnails; then the bound and the marker of save_pictures.
  pictures::PictureStore store;
  store.picture_width = pictures[1].width;
  store.picture_height = pictures[1].height;
  const int estimate = pictures::estimate_elements(store.picture_width, store.picture_height);
  store.resize(estimate);
  for (int k = 1; k <= pictures::SlotCount; ++k) {
    capture_into(pictures[k], store.slot(k));
  }
  // Reduced only after all slots are filled. The markers come last because the reduced bound is
  // both their index and their value.
  store.last_element = reduce_last_element(store, estimate);
  for (int k = 1; k <= pictures::SlotCount; ++k) {
    store.at(store.last_element, k) = static_cast<std::int16_t>(store.last_element);
  }
  return ani_set_from_store(store);
}

}  // namespace files
