// anitool import: a PNG (one picture, or a strip or grid of frames) as an
// .ANI picture file, each pixel the nearest of the 16 VGA colours.
//
// The file is what the editor's first save of those pictures writes, so it
// loads in the editor and goes through every other command like a saved one.
// A picture that does not fit is refused, never cut.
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

Image frame_at(const RgbaImage& png, int x0, int y0, int w, int h) {
  Image out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y0 + y) * png.width + x0 + x) * 4;
      out.at(x, y) = nearest_colour(&png.rgba[i]);
    }
  }
  return out;
}

std::string size_text(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

bool in_range(int v) { return v >= files::MinPictureSize && v <= files::MaxPictureSize; }

}  // namespace

int import(const Arguments& args) {
  const std::string& path = args.files[0];
  RgbaImage png;
  std::string error;
  if (!read_png(path, png, error)) return fail(error);
  const std::string picture = path + ": a picture of " + size_text(png.width, png.height);

  // The frame size and the grid of frames.
  int w = png.width, h = png.height;
  const bool strip = !args.has("--size") && args.has("--frames");
  if (args.has("--size")) {
    w = args.option("--size").width;
    h = args.option("--size").height;
    if (png.width % w != 0 || png.height % h != 0) {
      return fail(picture + " pixels is no whole grid of " + size_text(w, h) + " frames");
    }
  } else if (strip) {
    const int n = args.option("--frames").number;
    if (png.width % n != 0) {
      return fail(picture + " pixels is no strip of " + std::to_string(n) + " frames of one width");
    }
    w = png.width / n;
  }
  if (!in_range(w) || !in_range(h)) {
    const bool large = w > files::MaxPictureSize || h > files::MaxPictureSize;
    std::string why = (strip ? path + ": frames of " + size_text(w, h) + " pixels are "
                             : picture + " pixels is ") +
                      (large ? "larger than 50 x 50" : "smaller than 8 x 8") +
                      ", the sizes of the editor";
    if (large && !strip) why += "; give --size WxH for a strip or grid of frames";
    return fail(why);
  }
  const int columns = png.width / w;
  const int available = columns * (png.height / h);
  int count = available;
  if (args.has("--frames")) {
    count = args.option("--frames").number;
    if (count > available) {
      return fail(picture + " pixels holds only " + std::to_string(available) + " frames of " +
                  size_text(w, h));
    }
  } else if (count > SlotCount) {
    return fail(picture + " pixels holds " + std::to_string(count) + " frames of " +
                size_text(w, h) + ", more than 12 pictures; choose the first ones with --frames N");
  }

  std::array<Image, 13> pictures;
  for (int k = 1; k <= SlotCount; ++k) {
    const int i = k - 1;
    pictures[k] = k <= count ? frame_at(png, i % columns * w, i / columns * h, w, h) : Image(w, h);
  }
  if (!write_file(args.files[1], files::format_ani(files::saved_set(pictures)), error)) {
    return fail(error);
  }
  return ExitOk;
}

}  // namespace anitool
