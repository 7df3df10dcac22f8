// platform/headless/screen_files.cpp: screenshots of the headless screen.
#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/headless/headless_platform.h"

namespace platform {

// Saves the screen, one palette index per byte and row after row from the top, either as a PNG or
// as the bare bytes. Both functions create or overwrite the file and let the unique_ptr close it
// on each way out.
bool write_screen_png(const std::string& path, const std::uint8_t* pixels) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // With no error handler given, libpng reports a failure in the calls below by jumping back here,
  // where both structs are freed.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, ScreenWidth, ScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = {VgaPalette[i].r, VgaPalette[i].g, VgaPalette[i].b};
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < ScreenHeight; ++y)
    png_write_row(png, const_cast<png_bytep>(pixels + y * ScreenWidth));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing brings out a late write error, such as a full disk, while it can still be returned;
  // the result of fclose is dropped.
  return std::fflush(f.get()) == 0;
}

bool write_screen_dump(const std::string& path, const std::uint8_t* pixels) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) return false;
  return std::fwrite(pixels, 1, ScreenWidth * ScreenHeight, f.get()) ==
         static_cast<std::size_t>(ScreenWidth * ScreenHeight);
}

}  // namespace platform
