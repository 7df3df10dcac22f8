// anitool png and gif: the pictures of a file as a PNG sheet and as an
// animated GIF.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "commands.h"
#include "files/sequence_file.h"
#include "images.h"

namespace anitool {
namespace {

constexpr int SheetColumns = 6;
// Hundredths of a second, as GIF counts them: 20 is 0.2 s, which the JSON of `png` gives as 200
// ms.
constexpr int DefaultDelay_cs = 20;
// Viewers show faster frames slower, at 0.1 s.
constexpr int ShortestDelay_cs = 2;

}  // namespace

// The index is the slot number itself, so callers can use slot lists directly without subtracting
// 1.
std::array<Image, pictures::SlotCount + 1> all_pictures(const files::AniSet& set) {
  std::array<Image, pictures::SlotCount + 1> pictures;
  for (int k = 1; k <= SlotCount; ++k) pictures[k] = files::slot_pixels(set, k);
  return pictures;
}

// Width and height are taken separately: pictures of 10 x 20 and 16 x 8 need a cell of 16 x 20. An
// empty slot list gives 0 x 0.
void cell_size(const std::array<Image, pictures::SlotCount + 1>& pictures,
               const std::vector<int>& slots, int& w, int& h) {
  w = h = 0;
  for (int k : slots) {
    w = std::max(w, pictures[k].width);
    h = std::max(h, pictures[k].height);
  }
}

// Nothing is clipped: the caller must make `into` large enough, as `png` and `gif` do with
// cell_size. Pixels of colour 0 are copied too, and replace what was there.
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
  // Conflicting options are refused before the picture file is read or anything is written.
  if (args.has("--slot") && (args.has("--frames") || args.has("--strip"))) {
    std::cerr << "anitool png: --slot is one picture; it does not go with --frames or --strip\n";
    return ExitUsage;
  }
  if (!read_ani(path, set, error)) return fail(error);
  const std::array<Image, pictures::SlotCount + 1> pictures = all_pictures(set);
  const bool used_only = args.has("--frames") && args.option("--frames").text == "used";
  files::KeptSequence sequence;
  int found = 0;
  // The kept sequence is read when the JSON or the choice of used slots depends on it, so a plain
  // sheet cannot fail because of it. A negative result is an error; 0 falls back to the pictures
  // themselves.
  if (args.has("--json") || used_only) {
    found = read_sequence(path, sequence, error);
    if (found < 0) return fail(error);
  }
  // The cells: one slot, or slots 1 ... 12 (or those in use) in rows of
  // six as the exported program shows them, or in one row.
  std::vector<int> slots;
  if (args.has("--slot")) {
    slots.push_back(args.option("--slot").number);
  } else {
    for (int k = 1; k <= SlotCount; ++k) {
      // An empty picture that the sequence shows still counts as used, so that each frame of the
      // JSON animation finds its cell in the sheet.
      const bool in_sequence = std::find(sequence.pictures.begin(), sequence.pictures.end(), k) !=
                               sequence.pictures.end();
      if (!used_only || !pictures[k].empty() || in_sequence) slots.push_back(k);
    }
    // This can happen with "used" alone, as otherwise all the slots were added. It also keeps the
    // column count below from being 0, by which the next steps divide.
    if (slots.empty()) return fail(path + ": every picture is empty; there is nothing in use");
  }
  Sheet sheet;
  // Fewer than six pictures make a narrower sheet without blank columns: four slots give four
  // columns.
  sheet.columns = args.has("--strip") ? static_cast<int>(slots.size())
                                      : std::min<int>(SheetColumns, static_cast<int>(slots.size()));
  cell_size(pictures, slots, sheet.cell_w, sheet.cell_h);
  sheet.slots = slots;
  // Division rounded up: 7 slots in 6 columns give (7 + 5) / 6 = 2 rows, and 12 slots give 17 / 6
  // = 2.
  const int rows = (static_cast<int>(slots.size()) + sheet.columns - 1) / sheet.columns;
  Image image(sheet.columns * sheet.cell_w, rows * sheet.cell_h);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Cells fill from left to right, then down: with 6 columns, index 8 goes to column 2 of row 1.
    const int column = static_cast<int>(i) % sheet.columns,
              row = static_cast<int>(i) / sheet.columns;
    paste(image, pictures[slots[i]], column * sheet.cell_w, row * sheet.cell_h);
  }
  const int factor = args.number("--scale", 1);
  if (!write_png(args.files[1], scaled(image, factor), args.has("--transparent"), error)) {
    return fail(error);
  }
  // The PNG is already written here, so a later failure with the JSON leaves it in place.
  if (!args.has("--json")) return ExitOk;

  // The animation the frames describe: the kept sequence, else the
  // pictures of the sheet that are not empty (all of them when every one is).
  SheetAnimation animation;
  // With --slot the sheet has one cell, which could not hold the frames of a sequence, so the
  // sequence is passed over.
  if (found > 0 && !args.has("--slot")) {
    animation.tag = "sequence";
    animation.slots = sequence.pictures;
    animation.duration_ms =
        static_cast<int>(std::lround(files::picture_duration_s(sequence.frame_delay) * 1000));
  } else {
    animation.tag = "pictures";
    for (int k : slots)
      if (!pictures[k].empty()) animation.slots.push_back(k);
    // Keeps the animation from having no frames, for example when --slot names an empty picture.
    if (animation.slots.empty()) animation.slots = slots;
    animation.duration_ms = DefaultDelay_cs * 10;
  }
  // The cell size stays in unscaled pixels while width and height are those of the written image,
  // as `Sheet` lays down.
  sheet.scale = factor;
  sheet.width = image.width * factor;
  sheet.height = image.height * factor;
  // Cuts at the last dot, so "a.b.ani" gives "a.b". Without a dot, rfind returns npos and substr
  // keeps the whole name.
  const std::string stem = base_name(path).substr(0, base_name(path).rfind('.'));
  const std::string json = sheet_json(sheet, animation, stem, base_name(args.files[1]));
  if (!write_file(args.option("--json").text, json, error)) return fail(error);
  return ExitOk;
}

int gif(const Arguments& args) {
  const std::string& path = args.files[0];
  files::AniSet set;
  std::string error;
  if (!read_ani(path, set, error)) return fail(error);
  const std::array<Image, pictures::SlotCount + 1> pictures = all_pictures(set);
  // The sequence kept beside the file, unless the options say it all.
  files::KeptSequence sequence;
  int found = 0;
  // Either missing option may have to come from the sequence: --frames replaces its order, --delay
  // its timing. With both given it is not read and cannot cause a failure.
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
    // write_gif needs frames of one size, so each picture goes at the top left of a cell that fits
    // the largest of them.
    Image frame(w, h);
    paste(frame, pictures[k], 0, 0);
    frames.push_back(scaled(frame, factor));
  }
  int delay_cs = DefaultDelay_cs;
  if (args.has("--delay")) {
    delay_cs = args.option("--delay").centiseconds;
  } else if (found > 0) {
    const double duration_cs = files::picture_duration_s(sequence.frame_delay) * 100;
    // Rounded to whole hundredths and then held to the minimum: 0.3 s gives 30, while 0.01 s gives
    // 1 and is raised to 2. A --delay value does not pass through this limit.
    delay_cs = std::max(ShortestDelay_cs, static_cast<int>(std::lround(duration_cs)));
  }
  if (!write_gif(args.files[1], frames, slots, delay_cs, args.number("--loop", 0),
                 args.has("--transparent"), error)) {
    return fail(error);
  }
  return ExitOk;
}

}  // namespace anitool
