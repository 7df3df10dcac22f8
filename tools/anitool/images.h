// tools/anitool/images.h: pictures laid out as images, and the image files
// (PNG through libpng, GIF through giflib) in the standard VGA palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/ani_format.h"
#include "files/picture_pixels.h"

namespace anitool {

using Image = files::PicturePixels;

// The pictures of slots 1 ... 12 (index 0 unused).
std::array<Image, pictures::SlotCount + 1> all_pictures(const files::AniSet& set);
// The size that holds every one of the given slots' pictures: the cell of a
// sheet or a frame of an animation. For an editor's file, the picture size.
void cell_size(const std::array<Image, pictures::SlotCount + 1>& pictures,
               const std::vector<int>& slots, int& w, int& h);
// Copies a picture into an image with its top-left corner at (x, y).
void paste(Image& into, const Image& picture, int x, int y);
// The image enlarged by a whole factor, every pixel a factor x factor square.
Image scaled(const Image& image, int factor);

// A sheet of pictures: cells of one size, filled row by row.
struct Sheet {
  std::vector<int> slots;  // the slot in each cell
  int columns = 0;
  int cell_w = 0, cell_h = 0;  // in pictures' pixels
  int scale = 1;
  int width = 0, height = 0;  // of the image, scaled
};
// An animation of the sheet's pictures, each frame shown as long.
struct SheetAnimation {
  std::string tag;
  std::vector<int> slots;  // every one in the sheet
  int duration_ms = 0;
};
// The sheet's frame data in the JSON array form that sprite-sheet tools
// and game engines read: one entry per frame of the animation ("STEM 0",
// "STEM 1", ...) with its cell in the image and its duration, then the
// meta block naming the image, its size and scale, and one frame tag.
std::string sheet_json(const Sheet& sheet, const SheetAnimation& animation, const std::string& stem,
                       const std::string& image_name);

// Writes an indexed PNG of 16 colours; colour 0 transparent if asked.
bool write_png(const std::string& path, const Image& image, bool transparent_zero,
               std::string& error);

// A PNG read as 8-bit red, green, blue, alpha per pixel.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};
// Reads any PNG; false with "PATH: what" when it is none.
bool read_png(const std::string& path, RgbaImage& image, std::string& error);
// The same for the bytes of a file read already.
bool decode_png(const std::string& bytes, const std::string& path, RgbaImage& image,
                std::string& error);

// The largest image file read: a compressed sheet of that size fits easily.
constexpr std::size_t MaxImageBytes = 64 << 20;

// Whether the bytes begin as a GIF file does.
bool is_gif(const std::string& bytes);
// The frames of a GIF as it shows them: each drawn over what the ones before
// left (as their disposal says), transparent pixels with alpha 0. At most
// `keep` frames are kept; `count` is how many the file holds, `comment` the
// text of its first comment. A GIF wider or higher than `max_side` is
// refused before anything is decoded.
bool decode_gif(const std::string& bytes, const std::string& path, int max_side, std::size_t keep,
                std::vector<RgbaImage>& frames, int& count, std::string& comment,
                std::string& error);

// Writes an animated GIF of the frames (all of one size), each shown for
// `delay_cs` hundredths of a second, played `plays` times (0: for ever);
// with `transparent_zero` colour 0 is transparent and each frame is cleared
// before the next, so that no frame shows through another. A comment names
// the slot each frame shows ("aniedit slots 1,2,2,3"), so that import puts
// the pictures back where they were.
bool write_gif(const std::string& path, const std::vector<Image>& frames,
               const std::vector<int>& slots, int delay_cs, int plays, bool transparent_zero,
               std::string& error);
// The comment's prefix, and the slots it names; empty when the text is no
// such comment or names no slot from 1 to 12.
constexpr const char* SlotsComment = "aniedit slots ";
std::vector<int> slots_of_comment(const std::string& comment);

}  // namespace anitool
