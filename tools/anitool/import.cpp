// anitool import: a PNG (one picture, or a strip or grid of frames) or an
// animated GIF (its frames) as an .ANI picture file, each pixel the nearest
// of the 16 VGA colours.
//
// The file is what the editor's first save of those pictures writes, so it
// loads in the editor and goes through every other command like a saved one.
// A picture that does not fit is refused, never cut, and an image exported
// at --scale N comes back only when every N x N block is one colour.
#include <iostream>

#include "commands.h"
#include "images.h"
#include "platform/platform.h"

namespace anitool {
namespace {

// The colour nearest to an RGBA pixel; a mostly transparent pixel is 0.
std::uint8_t nearest_colour(const std::uint8_t* rgba) {
  if (rgba[3] < 128) return 0;
  int best = 0;
  long best_distance = -1;
  for (int c = 0; c < 16; ++c) {
    const platform::Rgb& p = platform::VgaPalette[c];
    const long dr = rgba[0] - p.r, dg = rgba[1] - p.g, db = rgba[2] - p.b;
    const long d = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || d < best_distance) {
      best = c;
      best_distance = d;
    }
  }
  return static_cast<std::uint8_t>(best);
}

Image colours_of(const RgbaImage& image) {
  Image out(image.width, image.height);
  for (std::size_t i = 0; i < out.colours.size(); ++i)
    out.colours[i] = nearest_colour(&image.rgba[i * 4]);
  return out;
}

Image frame_at(const Image& image, int x0, int y0, int w, int h) {
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.at(x, y) = image.at(x0 + x, y0 + y);
  return out;
}

std::string size_text(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

bool in_range(int v) { return v >= files::MinPictureSize && v <= files::MaxPictureSize; }

// The image at 1 x again: each factor x factor block one pixel; false with
// what is wrong when the image is no such enlargement.
bool unscaled(const Image& image, int factor, Image& out, std::string& why) {
  if (image.width % factor != 0 || image.height % factor != 0) {
    why = "is no whole number of " + size_text(factor, factor) + " blocks";
    return false;
  }
  out = Image(image.width / factor, image.height / factor);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int bx = x / factor * factor, by = y / factor * factor;
      if (image.at(x, y) != image.at(bx, by)) {
        why = "has more than one colour in the " + size_text(factor, factor) + " block at (" +
              std::to_string(bx) + ", " + std::to_string(by) +
              "), so it is no picture at --scale " + std::to_string(factor);
        return false;
      }
      out.at(x / factor, y / factor) = image.at(x, y);
    }
  }
  return true;
}

// The frames of a GIF into slots 1, 2, ...
int import_gif(const Arguments& args, const std::string& bytes,
               std::array<Image, pictures::SlotCount + 1>& pictures) {
  const std::string& path = args.files[0];
  const int factor = args.number("--scale", 1);
  const std::size_t wanted = args.has("--frames") ? args.option("--frames").number : SlotCount;
  std::vector<RgbaImage> frames;
  int count = 0;
  std::string comment, error;
  if (!decode_gif(bytes, path, files::MaxPictureSize * factor, wanted, frames, count, comment,
                  error))
    return fail(error);
  const std::string picture =
      path + ": a GIF of " + size_text(frames[0].width, frames[0].height) + " pixels";
  if (args.has("--frames") && frames.size() < wanted)
    return fail(picture + " holds only " + std::to_string(count) + " frames");
  if (!args.has("--frames") && count > SlotCount)
    return fail(picture + " holds " + std::to_string(count) +
                " frames, more than 12 pictures; choose the first ones with --frames N");
  for (std::size_t i = 0; i < frames.size(); ++i) {
    std::string why;
    if (!unscaled(colours_of(frames[i]), factor, pictures[i + 1], why))
      return fail(picture + ": frame " + std::to_string(i + 1) + " " + why);
  }
  const int w = pictures[1].width, h = pictures[1].height;
  if (!in_range(w) || !in_range(h)) {
    return fail(picture + (factor > 1 ? " at --scale " + std::to_string(factor) : "") + " is " +
                (w > files::MaxPictureSize || h > files::MaxPictureSize ? "larger than 50 x 50"
                                                                        : "smaller than 8 x 8") +
                ", the sizes of the editor");
  }
  for (std::size_t k = frames.size() + 1; k <= SlotCount; ++k) pictures[k] = Image(w, h);
  // A GIF of anitool names the slot of each frame: the pictures go back
  // there, when the frames of one slot agree.
  const std::vector<int> slots =
      args.has("--frames") ? std::vector<int>{} : slots_of_comment(comment);
  if (slots.size() != frames.size()) return ExitOk;
  std::array<Image, pictures::SlotCount + 1> placed;
  for (int k = 1; k <= SlotCount; ++k) placed[k] = Image(w, h);
  std::array<bool, pictures::SlotCount + 1> filled{};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int k = slots[i];
    if (filled[k] && placed[k].colours != pictures[i + 1].colours) return ExitOk;
    placed[k] = pictures[i + 1];
    filled[k] = true;
  }
  pictures = placed;
  return ExitOk;
}

// One picture, or a strip or grid of frames, of a PNG into slots 1, 2, ...
int import_png(const Arguments& args, const std::string& bytes,
               std::array<Image, pictures::SlotCount + 1>& pictures) {
  const std::string& path = args.files[0];
  RgbaImage png;
  std::string error;
  if (!decode_png(bytes, path, png, error)) return fail(error);
  const int factor = args.number("--scale", 1);
  Image image;
  if (std::string why; !unscaled(colours_of(png), factor, image, why))
    return fail(path + ": a picture of " + size_text(png.width, png.height) + " pixels " + why);
  const std::string picture = path + ": a picture of " + size_text(image.width, image.height) +
                              (factor > 1 ? " pixels at --scale " + std::to_string(factor) : "");
  const std::string pixels = factor > 1 ? "" : " pixels";

  // The frame size and the grid of frames.
  int w = image.width, h = image.height;
  const bool strip = !args.has("--size") && args.has("--frames");
  if (args.has("--size")) {
    w = args.option("--size").width;
    h = args.option("--size").height;
    if (image.width % w != 0 || image.height % h != 0) {
      return fail(picture + pixels + " is no whole grid of " + size_text(w, h) + " frames");
    }
  } else if (strip) {
    const int n = args.option("--frames").number;
    if (image.width % n != 0) {
      return fail(picture + pixels + " is no strip of " + std::to_string(n) +
                  " frames of one width");
    }
    w = image.width / n;
  }
  if (!in_range(w) || !in_range(h)) {
    const bool large = w > files::MaxPictureSize || h > files::MaxPictureSize;
    std::string why = (strip ? path + ": frames of " + size_text(w, h) + " pixels are "
                             : picture + pixels + " is ") +
                      (large ? "larger than 50 x 50" : "smaller than 8 x 8") +
                      ", the sizes of the editor";
    if (large && !strip) why += "; give --size WxH for a strip or grid of frames";
    return fail(why);
  }
  const int columns = image.width / w;
  const int available = columns * (image.height / h);
  int count = available;
  if (args.has("--frames")) {
    count = args.option("--frames").number;
    if (count > available) {
      return fail(picture + pixels + " holds only " + std::to_string(available) + " frames of " +
                  size_text(w, h));
    }
  } else if (count > SlotCount) {
    return fail(picture + pixels + " holds " + std::to_string(count) + " frames of " +
                size_text(w, h) + ", more than 12 pictures; choose the first ones with --frames N");
  }
  for (int k = 1; k <= SlotCount; ++k) {
    const int i = k - 1;
    pictures[k] =
        k <= count ? frame_at(image, i % columns * w, i / columns * h, w, h) : Image(w, h);
  }
  return ExitOk;
}

}  // namespace

int import(const Arguments& args) {
  const std::string& path = args.files[0];
  std::string bytes, error;
  if (!read_file(path, bytes, error, MaxImageBytes)) return fail(error);
  std::array<Image, pictures::SlotCount + 1> pictures;
  const bool gif = is_gif(bytes);
  if (gif && args.has("--size")) {
    std::cerr << "anitool import: --size is for a PNG sheet; each frame of a GIF is a picture\n";
    return ExitUsage;
  }
  if (const int status =
          gif ? import_gif(args, bytes, pictures) : import_png(args, bytes, pictures);
      status != ExitOk)
    return status;
  if (!write_file(args.files[1], files::format_ani(files::saved_set(pictures)), error)) {
    return fail(error);
  }
  return ExitOk;
}

}  // namespace anitool
