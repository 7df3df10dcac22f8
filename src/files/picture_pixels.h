// files/picture_pixels.h: picture arrays as plain pixels and back.
//
// Programs that show or make pictures outside the editor (the command-line
// tool, tests) go through these functions, which use the screen's own
// put_picture and capture_picture, so the layout is exactly the editor's.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "files/ani_format.h"

namespace files {

// A picture as colour numbers 0 ... 15, row by row from the top.
struct PicturePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> colours;

  PicturePixels() = default;
  PicturePixels(int w, int h) : width(w), height(h), colours(static_cast<std::size_t>(w) * h) {}
  std::uint8_t at(int x, int y) const { return colours[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t& at(int x, int y) { return colours[static_cast<std::size_t>(y) * width + x]; }
  // Whether every pixel is colour 0.
  bool empty() const;
};

// The pixels of a picture array; false when elements 0 and 1 are no size of
// 1 ... 640 x 1 ... 480 whose data lies within the array.
bool decode_picture(const std::vector<std::int16_t>& array, PicturePixels& pixels);
// The pixels of a slot of a set that parse_ani accepted (always a picture).
PicturePixels slot_pixels(const AniSet& set, int slot);

// The picture array of `elements` values (at least the picture's data
// length): size, packed pixel data, zeros.
std::vector<std::int16_t> encode_picture(const PicturePixels& pixels, int elements);

// The set that the editor's first save of these twelve pictures (slots 1 ...
// 12, all of one size of 8 ... 50 each way) writes: the bound estimated for
// the size and reduced as saving does, the marker in every slot.
AniSet saved_set(const std::array<PicturePixels, SlotCount + 1>& pictures);

}  // namespace files
