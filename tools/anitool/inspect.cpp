// anitool check and info: the loader's verdict on files, and what a file holds.
#include <algorithm>
#include <iostream>

#include "commands.h"
#include "files/picture_pixels.h"

namespace anitool {

// Reports on picture files to standard output. check gives one line per file and goes on after a
// bad one, so its status is ExitFailure as soon as one file fails, whatever follows. info takes a
// single file, stops through fail if it does not load, and otherwise prints a header line and one
// describe line for each slot.
int check(const Arguments& args) {
  int status = ExitOk;
  for (const std::string& path : args.files) {
    files::AniSet set;
    std::string error;
    if (read_ani(path, set, error)) {
      std::cout << path << ": ok\n";
    } else {
      std::cout << error << "\n";
      status = ExitFailure;
    }
  }
  return status;
}

namespace {

// "30 x 40, non-black pixels in (11, 2)-(19, 39), colours 0 4 6" or "30 x 40, empty".
std::string describe(const files::PicturePixels& p) {
  std::string out = std::to_string(p.width) + " x " + std::to_string(p.height) + ", ";
  // The box starts inside out, so the first non-black pixel sets all four sides: a lone pixel at
  // (3, 5) gives (3, 5)-(3, 5).
  int x1 = p.width, y1 = p.height, x2 = -1, y2 = -1;
  bool used[16] = {};
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const int c = p.at(x, y);
      // Marked before black is skipped, so colour 0 is listed too although it does not widen the
      // box. Colours must be 0 to 15 to stay inside the array.
      used[c] = true;
      if (c == 0) continue;
      x1 = std::min(x1, x);
      y1 = std::min(y1, y);
      x2 = std::max(x2, x);
      y2 = std::max(y2, y);
    }
  }
  // x2 is still -1 only when no pixel had a colour other than 0.
  if (x2 < 0) return out + "empty";
  out += "non-black pixels in (" + std::to_string(x1) + ", " + std::to_string(y1) + ")-(" +
         std::to_string(x2) + ", " + std::to_string(y2) + "), colours";
  for (int c = 0; c < 16; ++c) {
    if (used[c]) out += " " + std::to_string(c);
  }
  return out;
}

}  // namespace

int info(const Arguments& args) {
  const std::string& path = args.files[0];
  files::AniSet set;
  std::string error;
  if (!read_ani(path, set, error)) return fail(error);
  std::cout << path << ": last_element " << set.last_element << ", pictures " << set.width << " x "
            << set.height << "\n";
  for (int k = 1; k <= SlotCount; ++k) {
    // The extra space before one-digit numbers keeps the columns aligned with slots 10 to 12.
    std::cout << "slot " << (k < 10 ? " " : "") << k << ": " << describe(files::slot_pixels(set, k))
              << "\n";
  }
  return ExitOk;
}

}  // namespace anitool
