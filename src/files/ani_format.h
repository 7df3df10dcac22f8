// files/ani_format.h: the .ANI picture file, byte for byte.
//
// Three header lines (last_element, width, height in plain form, each ended
// by CR LF), then 12 x (last_element + 1) numbers in print form on one line,
// with nothing after the last number's trailing space.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/text.h"
#include "pictures/picture_data.h"

namespace pictures {
struct PictureStore;
}

namespace files {

using pictures::MaxPictureSize;
using pictures::MinPictureSize;
using pictures::SlotCount;
constexpr int MaxLastElement = 1300;

struct AniSet {
  int last_element = 0;
  int width = 0;
  int height = 0;
  // Slots 1 ... 12, each last_element + 1 values; index 0 unused.
  std::array<std::vector<std::int16_t>, SlotCount + 1> pictures;
};

// The number forms of the file, those of the screen's text output: plain
// "-3", print " 7 " / "-3 ".
inline std::string plain_form(int value) { return frame::number_plain_form(value); }
inline std::string print_form(int value) { return frame::number_print_form(value); }

// The file's bytes.
std::string format_ani(const AniSet& set);
// Reads and checks a whole file; on failure returns false, leaves `set` as it
// was and says what is wrong and where ("line L, number N: ...").
//
// The checks: only digits, "-", spaces, CR and LF; every value an integer of
// 16 bits; exactly 3 + 12 x (last_element + 1) values; width and height of
// the header 8 to 50; elements 0 and 1 of every picture 8 to 50; and
// last_element at least the data length 2 + h x 2 x ceil(w / 8) of every
// picture and of the set's size (at which the editor captures pictures) and
// at most 1300, so that the marker lies beyond the pixels.
bool parse_ani(std::string_view bytes, AniSet& set, std::string& error);

// The set of the store's elements 0 ... last_element, with its sizes.
AniSet ani_set_from_store(const pictures::PictureStore& store);
// Replaces the pictures of the store by the set, as loading does: bound
// 1300, every element 0, then the set's values and sizes; scratch_picture
// 0 ... 1300, all 0. Only for a set that parse_ani accepted.
void store_ani_set(const AniSet& set, pictures::PictureStore& store);
// parse_ani, then store_ani_set; a rejected file leaves the store unchanged.
bool load_ani_bytes(std::string_view bytes, pictures::PictureStore& store, std::string& error);

// The lowered bound of a save: trailing blocks of 20 elements that are 0 in
// every slot, counted down from block floor(last_element / 20), of which
// only half are removed (1 -> 1, 2 -> 1, 3 -> 2, 4 -> 2, 5 -> 3). The result
// never lies below the data length of the store's pictures, so that the
// marker written there never overwrites pixels.
int reduce_last_element(const pictures::PictureStore& store, int last_element);

}  // namespace files
