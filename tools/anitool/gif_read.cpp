// tools/anitool/gif_read.cpp: reading an animated GIF through giflib.
//
// The file is decoded record by record so that no size it claims is
// allocated before it has been checked: the logical screen against the
// caller's limit, every frame against the screen. Each frame is drawn onto
// a canvas of the screen's size, which starts transparent, and the canvas
// is then disposed of as the frame's graphics control block says (kept,
// cleared to transparent, or put back as it was before the frame).
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "commands.h"
#include "images.h"

namespace anitool {
namespace {

// Borrows the caller's string by reference, so the string must outlive the giflib handle that
// reads through it; `at` counts the bytes already handed out.
struct Source {
  const std::string& bytes;
  std::size_t at;
};

// The read callback given to DGifOpen. Near the end it hands over what is left, down to 0 bytes,
// and giflib takes a count shorter than it asked for as a read error.
int take_bytes(GifFileType* gif, GifByteType* into, int size) {
  auto* s = static_cast<Source*>(gif->UserData);
  const std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(size), s->bytes.size() - s->at);
  std::memcpy(into, s->bytes.data() + s->at, n);
  s->at += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int code = 0;
    DGifCloseFile(gif, &code);
  }
};

// One frame's lines onto the canvas; interlaced frames come in four passes.
bool draw_frame(GifFileType* gif, const GraphicsControlBlock& control, RgbaImage& canvas) {
  const GifImageDesc& d = gif->Image;
  // A frame's own palette takes precedence over the one shared by the file; a frame with neither
  // cannot be drawn.
  const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  if (map == nullptr) return false;
  std::vector<GifPixelType> line(static_cast<std::size_t>(d.Width));
  std::vector<int> order;
  if (d.Interlace) {
    // A frame 10 lines high arrives as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. `order` maps
    // each line read to the line it belongs on.
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = starts[pass]; y < d.Height; y += steps[pass]) order.push_back(y);
  } else {
    for (int y = 0; y < d.Height; ++y) order.push_back(y);
  }
  for (int y : order) {
    if (DGifGetLine(gif, line.data(), d.Width) != GIF_OK) return false;
    for (int x = 0; x < d.Width; ++x) {
      const int index = line[x];
      // This test comes before the palette check because a transparent index needs no palette
      // entry. NO_TRANSPARENT_COLOR is negative, so without transparency no index matches.
      if (index == control.TransparentColor) continue;
      if (index >= map->ColorCount) return false;
      const GifColorType& c = map->Colors[index];
      // The frame's offset is added here: on a canvas 10 wide, with Left 2, Top 3, y 1 and x 4,
      // the pixel is 4 * 10 + 6 = 46 and its bytes start at 184. It stays inside the buffer
      // because decode_gif has checked the frame's rectangle first.
      std::uint8_t* p =
          &canvas.rgba[(static_cast<std::size_t>(d.Top + y) * canvas.width + d.Left + x) * 4];
      p[0] = c.Red;
      p[1] = c.Green;
      p[2] = c.Blue;
      p[3] = 255;
    }
  }
  return true;
}

// Zeroes colour and alpha alike, in the frame's rectangle alone; what earlier frames left around
// it stays. The rectangle must lie within the canvas.
void clear_rect(RgbaImage& canvas, const GifImageDesc& d) {
  for (int y = d.Top; y < d.Top + d.Height; ++y)
    std::memset(&canvas.rgba[(static_cast<std::size_t>(y) * canvas.width + d.Left) * 4], 0,
                static_cast<std::size_t>(d.Width) * 4);
}

}  // namespace

// rfind from position 0 tests just the start of the string, and the four characters are common to
// GIF87a and GIF89a. Shorter input gives false.
bool is_gif(const std::string& bytes) { return bytes.rfind("GIF8", 0) == 0; }

// Returns true when the terminator is reached after at least one frame. Frames beyond `keep` are
// still decoded, so `count` covers the whole file and damage in a late frame still fails the call.
// After a failure the outputs may hold the part read so far.
bool decode_gif(const std::string& bytes, const std::string& path, int max_side, std::size_t keep,
                std::vector<RgbaImage>& frames, int& count, std::string& comment,
                std::string& error) {
  // Declared before `gif` so that it is destroyed after it: the handle keeps a pointer to this
  // object.
  Source source{bytes, 0};
  int code = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, take_bytes, &code));
  const std::string damaged = path + ": a damaged GIF file";
  if (!gif) {
    const char* why = GifErrorString(code);
    error = damaged + (why ? std::string(" (") + why + ")" : "");
    return false;
  }
  // DGifOpen has already read the screen size, so this runs before the canvas is allocated. A
  // screen with a side of 0 passes, but no frame can then fit, as each must be at least 1 x 1.
  if (gif->SWidth > max_side || gif->SHeight > max_side) {
    error = path + ": a picture of " + std::to_string(gif->SWidth) + " x " +
            std::to_string(gif->SHeight) +
            " pixels is larger than 50 x 50, the sizes of the editor";
    return false;
  }
  RgbaImage canvas;
  canvas.width = gif->SWidth;
  canvas.height = gif->SHeight;
  canvas.rgba.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 4, 0);
  GraphicsControlBlock control{};
  // A zeroed block would make colour 0 transparent, so the "none" value has to be set explicitly,
  // here and after each frame.
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  count = 0;
  frames.clear();
  comment.clear();
  bool first_comment = true;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) != GIF_OK) break;
    // A file that stops before its terminator leaves the loop by a break and counts as damaged,
    // even when its frames were complete.
    if (type == TERMINATE_RECORD_TYPE) {
      if (count > 0) return true;
      error = path + ": a GIF file without pictures";
      return false;
    }
    if (type == EXTENSION_RECORD_TYPE) {
      int function = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &function, &block) != GIF_OK) break;
      // The first byte of a block is its length, and a graphics control block has 4 bytes of data.
      // It stays in `control` until the next frame uses it.
      if (function == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] == 4)
        DGifExtensionToGCB(4, block + 1, &control);
      const bool keep_text = function == COMMENT_EXT_FUNC_CODE && first_comment;
      if (function == COMMENT_EXT_FUNC_CODE) first_comment = false;
      bool read = true;
      // The blocks are read to the end even when their text is not wanted, since the next record
      // starts after the last one. The limit is tested before appending, so a comment can reach
      // 4095 + 255 = 4350 bytes.
      while (read && block != nullptr) {
        if (keep_text && comment.size() < 4096)
          comment.append(reinterpret_cast<const char*>(block + 1), block[0]);
        read = DGifGetExtensionNext(gif.get(), &block) == GIF_OK;
      }
      if (!read) break;
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif.get()) != GIF_OK) break;
    const GifImageDesc d = gif->Image;
    if (d.Left < 0 || d.Top < 0 || d.Width < 1 || d.Height < 1 || d.Left + d.Width > canvas.width ||
        d.Top + d.Height > canvas.height) {
      error = damaged + " (frame " + std::to_string(count + 1) + " lies outside the picture)";
      return false;
    }
    // The copy must be taken before drawing, and is made just for the disposal mode that needs it.
    const RgbaImage before = control.DisposalMode == DISPOSE_PREVIOUS ? canvas : RgbaImage{};
    if (!draw_frame(gif.get(), control, canvas)) break;
    ++count;
    // The frame is stored before disposal, which prepares the canvas for the next frame and would
    // otherwise erase or undo this one.
    if (frames.size() < keep) frames.push_back(canvas);
    if (control.DisposalMode == DISPOSE_BACKGROUND) clear_rect(canvas, d);
    if (control.DisposalMode == DISPOSE_PREVIOUS) canvas = before;
    control = GraphicsControlBlock{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
  }
  error = damaged;
  // giflib has no error to report when the fault was found here, such as a pixel outside the
  // palette; the message then goes without a reason.
  if (const char* why = gif->Error != 0 ? GifErrorString(gif->Error) : nullptr)
    error += std::string(" (") + why + ")";
  return false;
}

}  // namespace anitool
