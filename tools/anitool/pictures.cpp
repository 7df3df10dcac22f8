// anitool png and gif: the pictures of a file as a PNG sheet and as an
// animated GIF.
#include <algorithm>
#include <cmath>

#include "commands.h"
#include "files/sequence_file.h"
#include "images.h"

namespace anitool {
namespace {

constexpr int SheetColumns = 6;
constexpr int DefaultDelay_cs = 20;
// Viewers show faster frames slower, at 0.1 s.
constexpr int ShortestDelay_cs = 2;

}  // namespace

std::array<Image, 13> all_pictures(const files::AniSet& set) {
  std::array<Image, 13> pictures;
  for (int k = 1; k <= SlotCount; ++k) pictures[k] = files::slot_pixels(set, k);
  return pictures;
}

void cell_size(const std::array<Image, 13>& pictures, const std::vector<int>& slots, int& w,
               int& h) {
  w = h = 0;
  for (int k : slots) {
    w = std::max(w, pictures[k].width);
    h = std::max(h, pictures[k].height);
  }
}

void paste(Image& into, const Image& picture, int x, int y) {
  for (int py = 0; py < picture.height; ++py) {
    for (int px = 0; px < picture.width; ++px) into.at(x + px, y + py) = picture.at(px, py);
  }
}

Image scaled(const Image& image, int factor) {
  if (factor == 1) return image;
  Image out(image.width * factor, image.height * factor);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) out.at(x, y) = image.at(x / factor, y / factor);
  }
  return out;
}

int png(const Arguments& args) {
  const std::string& path = args.files[0];
  files::AniSet set;
  std::string error;
  if (!read_ani(path, set, error)) return fail(error);
  const std::array<Image, 13> pictures = all_pictures(set);
  Image image;
  if (args.has("--slot")) {
    image = pictures[args.option("--slot").number];
  } else {
    // Slots 1 ... 6 in the top row, 7 ... 12 below, as the exported program
    // shows them.
    std::vector<int> slots;
    for (int k = 1; k <= SlotCount; ++k) slots.push_back(k);
    int w = 0, h = 0;
    cell_size(pictures, slots, w, h);
    image = Image(SheetColumns * w, (SlotCount / SheetColumns) * h);
    for (int k = 1; k <= SlotCount; ++k) {
      paste(image, pictures[k], (k - 1) % SheetColumns * w, (k - 1) / SheetColumns * h);
    }
  }
  if (!write_png(args.files[1], scaled(image, args.number("--scale", 1)), args.has("--transparent"),
                 error)) {
    return fail(error);
  }
  return ExitOk;
}

int gif(const Arguments& args) {
  const std::string& path = args.files[0];
  files::AniSet set;
  std::string error;
  if (!read_ani(path, set, error)) return fail(error);
  const std::array<Image, 13> pictures = all_pictures(set);
  // The sequence kept beside the file, unless the options say it all.
  animation::KeptSequence sequence;
  int found = 0;
  if (!args.has("--frames") || !args.has("--delay")) {
    found = read_sequence(path, sequence, error);
    if (found < 0) return fail(error);
  }
  std::vector<int> slots;
  if (args.has("--frames")) {
    slots = args.option("--frames").slots;
  } else if (found > 0) {
    slots = sequence.pictures;
  } else {
    for (int k = 1; k <= SlotCount; ++k) {
      if (!pictures[k].empty()) slots.push_back(k);
    }
    if (slots.empty()) return fail(path + ": every picture is empty; choose slots with --frames");
  }
  int w = 0, h = 0;
  cell_size(pictures, slots, w, h);
  const int factor = args.number("--scale", 1);
  std::vector<Image> frames;
  for (int k : slots) {
    Image frame(w, h);
    paste(frame, pictures[k], 0, 0);
    frames.push_back(scaled(frame, factor));
  }
  int delay_cs = DefaultDelay_cs;
  if (args.has("--delay")) {
    delay_cs = args.option("--delay").centiseconds;
  } else if (found > 0) {
    const double duration_cs = files::picture_duration_s(sequence.frame_delay) * 100;
    delay_cs = std::max(ShortestDelay_cs, static_cast<int>(std::lround(duration_cs)));
  }
  if (!write_gif(args.files[1], frames, delay_cs, args.number("--loop", 0),
                 args.has("--transparent"), error)) {
    return fail(error);
  }
  return ExitOk;
}

}  // namespace anitool
