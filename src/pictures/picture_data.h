// pictures/picture_data.h: the twelve pictures of the current set as data:
// the picture arrays of the store, the size, the current slot and colour,
// where each thumbnail stands, and the scratch arrays.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace pictures {

constexpr int SlotCount = 12;
// The sizes a picture may have, in both directions.
constexpr int MinPictureSize = 8;
constexpr int MaxPictureSize = 50;
constexpr int StartElementBound = 1300;
constexpr int PreviewX = 520;
constexpr int PreviewY = 380;
constexpr double EditPause_s = 0.2;
constexpr double ShiftPause_s = 0.15;

struct PictureStore {
  // Elements 0 ... bound of slots 0 ... SlotCount; the elements of one slot are
  // contiguous, slot 0 is never used. Written only through slot_array, at
  // and resize, which note the change in `touched`.
  int bound = StartElementBound;
  std::vector<std::int16_t> elements =
      std::vector<std::int16_t>((StartElementBound + 1) * (SlotCount + 1));

  int last_element = 0;
  int picture_width = 50;
  int picture_height = 50;
  int current_slot = 1;
  int current_colour = 15;
  std::array<int, SlotCount + 1> slot_x{};
  std::array<int, SlotCount + 1> slot_y{};

  std::vector<std::int16_t> scratch_picture = std::vector<std::int16_t>(StartElementBound + 1);
  std::vector<std::int16_t> scratch_line_1 = std::vector<std::int16_t>(51);
  std::vector<std::int16_t> scratch_line_2 = std::vector<std::int16_t>(51);

  // Whether the slot's array may have changed since the undo history last
  // took it: every writable access counts as a change, so the history
  // compares and copies only these slots after an action.
  std::array<bool, SlotCount + 1> touched{};

  std::int16_t* slot_array(int slot) {
    touched[static_cast<std::size_t>(slot)] = true;
    return &elements[static_cast<std::size_t>(slot) * (bound + 1)];
  }
  const std::int16_t* slot_array(int slot) const {
    return &elements[static_cast<std::size_t>(slot) * (bound + 1)];
  }
  // The slot's array of room() elements.
  std::span<std::int16_t> slot(int s) { return {slot_array(s), static_cast<std::size_t>(room())}; }
  std::span<const std::int16_t> slot(int s) const {
    return {slot_array(s), static_cast<std::size_t>(room())};
  }
  std::int16_t& at(int element, int slot) { return slot_array(slot)[element]; }
  int room() const { return bound + 1; }
  // Sets the bound and zeroes every element of every slot.
  void resize(int new_bound);
};

// The element estimate used to size the store and scratch_picture.
int estimate_elements(int w, int h);
// Resizes scratch_picture to 0 ... bound, all zero.
void resize_scratch(PictureStore& store, int bound);

}  // namespace pictures
