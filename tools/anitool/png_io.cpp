// tools/anitool/png_io.cpp: PNG files through libpng.
//
// libpng reports errors by a long jump to the setjmp of the function that
// called it; the handler below keeps the message. Only plain data lives
// between the setjmp and libpng's calls, and every buffer is sized before.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "commands.h"
#include "images.h"
#include "platform/platform.h"

namespace anitool {
namespace {

// The largest side read: a grid of twelve frames is far smaller.
constexpr png_uint_32 MaxReadSide = 4096;

// Lives in the function that calls setjmp, so the text is still there after the jump. Longer
// messages are cut to 199 characters.
struct PngMessage {
  char text[200] = "";
};

// libpng requires that an error handler does not return, hence the jump. The text is copied first,
// and through "%s" so that a percent sign in it is not taken as a format.
[[noreturn]] void on_error(png_structp png, png_const_charp message) {
  auto* m = static_cast<PngMessage*>(png_get_error_ptr(png));
  std::snprintf(m->text, sizeof m->text, "%s", message);
  png_longjmp(png, 1);
}

// Replaces libpng's default handler, which prints warnings to stderr; a warning does not stop the
// work.
void on_warning(png_structp, png_const_charp) {}

void append_bytes(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

// Has nothing to do for a string, but must be given: with a null pointer libpng may use its
// default flush, which treats the io pointer as a FILE.
void flush_nothing(png_structp) {}

// The bytes of a PNG file in memory, and how far libpng has read them.
struct Source {
  const std::string& bytes;
  std::size_t at;
};

// All or nothing: a short read copies no bytes and leaves `at` where it was. Subtracting from the
// size, which `at` cannot exceed, avoids the overflow that `at + size` could have.
bool take_bytes(Source& source, png_bytep data, std::size_t size) {
  if (source.bytes.size() - source.at < size) return false;
  std::memcpy(data, source.bytes.data() + source.at, size);
  source.at += size;
  return true;
}

// png_error does not return; it goes through on_error to the setjmp in decode_png, which puts this
// text into its message.
void read_bytes(png_structp png, png_bytep data, png_size_t size) {
  if (!take_bytes(*static_cast<Source*>(png_get_io_ptr(png)), data, size))
    png_error(png, "the file ends too early");
}

}  // namespace

// The PNG is built completely in `bytes` and handed to write_file at the end, so an encoding error
// does not touch the target file.
bool write_png(const std::string& path, const Image& image, bool transparent_zero,
               std::string& error) {
  std::string bytes;
  PngMessage message;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, on_error, on_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failed allocations, as `info` stays null when `png` is null. The destroy call
  // accepts a null `png`.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "cannot write " + path + ": out of memory";
    return false;
  }
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    const platform::Rgb& c = platform::VgaPalette[i];
    palette[i] = {c.r, c.g, c.b};
  }
  png_byte alpha_of_zero = 0;
  // Gives 0 when first passed; a later libpng error comes back here with 1, and this branch frees
  // both structs. It must be set before the calls below, which can fail.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + path + ": " + message.text;
    return false;
  }
  png_set_write_fn(png, &bytes, append_bytes, flush_nothing);
  // Four bits per pixel; libpng packs the rows of one byte per pixel.
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 16);
  // The table has a single entry, for colour 0; PNG treats palette entries beyond the end of this
  // table as opaque.
  if (transparent_zero) png_set_tRNS(png, info, &alpha_of_zero, 1, nullptr);
  png_write_info(png, info);
  png_set_packing(png);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, &image.colours[static_cast<std::size_t>(y) * image.width]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return write_file(path, bytes, error);
}

bool read_png(const std::string& path, RgbaImage& image, std::string& error) {
  std::string bytes;
  if (!read_file(path, bytes, error, MaxImageBytes)) return false;
  return decode_png(bytes, path, image, error);
}

// Can fail by a plain return, which must free the libpng structs itself, or by a jump to the
// setjmp, whose branch frees them. `image` is assigned at the very end, so a failure leaves it
// unchanged.
bool decode_png(const std::string& bytes, const std::string& path, RgbaImage& image,
                std::string& error) {
  Source source{bytes, 0};
  png_byte signature[8] = {};
  // Files that are not PNG, or are shorter than 8 bytes, stop here before any libpng struct
  // exists.
  if (!take_bytes(source, signature, 8) || png_sig_cmp(signature, 0, 8) != 0) {
    error = path + ": not a PNG file";
    return false;
  }
  PngMessage message;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, on_error, on_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = path + ": out of memory";
    return false;
  }
  std::vector<std::uint8_t> rgba;
  std::vector<png_bytep> rows;
  png_uint_32 w = 0, h = 0;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = path + ": a damaged PNG file (" + message.text + ")";
    return false;
  }
  png_set_read_fn(png, &source, read_bytes);
  // The signature check has already used up these 8 bytes, so libpng must be told not to expect
  // them again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  w = png_get_image_width(png, info);
  h = png_get_image_height(png, info);
  // Checked before the pixel buffer is sized: at the limit, 4096 x 4096 x 4 bytes is 64 MiB. A
  // side of exactly 4096 is accepted.
  if (w > MaxReadSide || h > MaxReadSide) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = path + ": a picture of " + std::to_string(w) + " x " + std::to_string(h) +
            " pixels, far larger than any set of pictures";
    return false;
  }
  // Every colour type and depth to 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // Adds an opaque alpha to images that have none; an alpha channel of the file, or one expanded
  // from its transparency table, is kept.
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row pointers below are w * 4 bytes apart, 40 for a width of 10, so a row of another size
  // would not match them. The error goes to the setjmp above.
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(w) * 4) {
    png_error(png, "unexpected row size");
  }
  rgba.resize(static_cast<std::size_t>(w) * h * 4);
  rows.resize(h);
  // The rows point into `rgba`, which must not be resized from here until libpng has filled it.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = &rgba[static_cast<std::size_t>(y) * w * 4];
  png_read_image(png, rows.data());
  // Reads on to the closing chunk, so a file cut off after its pixels is still reported as
  // damaged.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  image.width = static_cast<int>(w);
  image.height = static_cast<int>(h);
  image.rgba = std::move(rgba);
  return true;
}

}  // namespace anitool
