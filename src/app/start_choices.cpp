// app/start_choices.cpp: reading the start size and connected strokes.
#include "app/start_choices.h"

#include <cstdlib>

namespace app {
namespace {

// A whole number of one to three digits, nothing else.
bool read_number(const std::string& text, int& value) {
  // The limit of three digits keeps std::atoi far from overflow, and the digit test shuts out
  // signs, spaces and an empty side. Leading zeros pass, so "016" reads as 16.
  if (text.empty() || text.size() > 3) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  value = std::atoi(text.c_str());
  return true;
}

}  // namespace

bool read_picture_size(const std::string& text, int& width, int& height, std::string& error) {
  const std::size_t by = text.find_first_of("xX");
  int w = 0, h = 0;
  // The missing separator is tested first, as by + 1 would wrap to 0. Only the first x splits the
  // text: "16x16x2" leaves "16x2" as the height, which fails on its x.
  if (by == std::string::npos || !read_number(text.substr(0, by), w) ||
      !read_number(text.substr(by + 1), h)) {
    error = "the size must be WxH, as 16x16";
    return false;
  }
  if (w < pictures::MinPictureSize || w > pictures::MaxPictureSize ||
      h < pictures::MinPictureSize || h > pictures::MaxPictureSize) {
    error = "the size " + text + " is outside " + std::to_string(pictures::MinPictureSize) +
            " to " + std::to_string(pictures::MaxPictureSize) + " in a direction";
    return false;
  }
  // Written only once both numbers have passed, so a refused text leaves the caller's size as it
  // was.
  width = w;
  height = h;
  return true;
}

bool choose_start(const platform::CommandLine& args, pictures::Settings& settings,
                  std::string& error) {
  // Set before the size is looked at, so it is in the settings even when a wrong size makes this
  // return false.
  settings.connected_strokes = args.has(ConnectedOption.name);
  if (!args.has(SizeOption.name)) return true;
  if (read_picture_size(args.value(SizeOption.name), settings.start_width, settings.start_height,
                        error))
    return true;
  error = std::string(SizeOption.name) + ": " + error;
  return false;
}

}  // namespace app
