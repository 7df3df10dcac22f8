// tools/anitool/gif_io.cpp: animated GIF files through giflib.
//
// A GIF89a file with the 16 VGA colours as its global colour map; each
// frame a whole image with its delay in a graphics control block, opaque or
// with colour 0 transparent.
// The repeat count of the NETSCAPE2.0 block counts the plays after the
// first (0: for ever), so a single play has no such block.
#include <gif_lib.h>

#include "commands.h"
#include "images.h"
#include "platform/platform.h"

namespace anitool {
namespace {

// Encodes pictures as an animated GIF in memory and reads back the slot list that such a file
// carries in a comment. write_gif drives giflib in the order of the format: screen and palette,
// loop block, slots comment, then the frames. giflib hands its output to append_bytes, which
// collects it in a string, and the file is written only when the encoder has closed without error.
// slots_of_comment is the reverse of put_slots_comment, so the two must agree on prefix and
// separators.
int append_bytes(GifFileType* gif, const GifByteType* data, int size) {
  static_cast<std::string*>(gif->UserData)
      ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
  // giflib takes any other count than the one it asked for as a failed write.
  return size;
}

std::string gif_error(int code) {
  const char* text = GifErrorString(code);
  // GifErrorString gives a null pointer for a code it does not know, and a std::string must not be
  // made from that.
  return text ? text : "error " + std::to_string(code);
}

bool put_loop_block(GifFileType* gif, int plays) {
  if (plays == 1) return true;
  // 3 plays are stored as 2 repeats, and 65536 plays as 65535, the most that two bytes hold. 0
  // stays 0, for ever.
  const int repeats = plays == 0 ? 0 : plays - 1;
  // A leading 1, then the count with its low byte first: 300 plays are 299 repeats, 0x012B, stored
  // as 2B 01.
  const GifByteType count[3] = {1, static_cast<GifByteType>(repeats & 0xFF),
                                static_cast<GifByteType>(repeats >> 8)};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, count) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool put_frame(GifFileType* gif, const Image& frame, int delay_cs, bool transparent_zero) {
  GraphicsControlBlock control{};
  // With transparency each frame must be cleared before the next, or its pixels would show through
  // the next one's colour 0. Opaque frames cover the last one completely and need no clearing.
  control.DisposalMode = transparent_zero ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = delay_cs;
  control.TransparentColor = transparent_zero ? 0 : NO_TRANSPARENT_COLOR;
  GifByteType block[4];
  const std::size_t length = EGifGCBToExtension(&control, block);
  // The control block applies to the image that follows it, so it has to be written before the
  // image descriptor.
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block) != GIF_OK ||
      EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, nullptr) != GIF_OK) {
    return false;
  }
  std::vector<GifPixelType> row(static_cast<std::size_t>(frame.width));
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) row[x] = frame.at(x, y);
    if (EGifPutLine(gif, row.data(), frame.width) != GIF_OK) return false;
  }
  return true;
}

bool put_slots_comment(GifFileType* gif, const std::vector<int>& slots) {
  std::string text = SlotsComment;
  for (std::size_t i = 0; i < slots.size(); ++i)
    text += (i > 0 ? "," : "") + std::to_string(slots[i]);
  if (EGifPutExtensionLeader(gif, COMMENT_EXT_FUNC_CODE) != GIF_OK) return false;
  // A GIF sub-block stores its length in one byte, so a long list is split into pieces of at most
  // 255 characters. The cut may fall inside a number; the list is whole again only when the pieces
  // are joined.
  for (std::size_t at = 0; at < text.size(); at += 255) {
    const std::string part = text.substr(at, 255);
    if (EGifPutExtensionBlock(gif, static_cast<int>(part.size()), part.data()) != GIF_OK)
      return false;
  }
  return EGifPutExtensionTrailer(gif) == GIF_OK;
}

}  // namespace

// Gives the slots in frame order, or an empty list if the comment has another prefix or any entry
// is not a slot number. One bad entry discards the whole list.
std::vector<int> slots_of_comment(const std::string& comment) {
  if (comment.rfind(SlotsComment, 0) != 0) return {};
  std::vector<int> slots;
  // The added comma ends the last number like the others: "1,3" is read as "1,3,". A prefix with
  // nothing after it leaves an empty number and so gives an empty list.
  const std::string list = comment.substr(std::string(SlotsComment).size()) + ",";
  std::size_t start = 0;
  for (std::size_t comma = list.find(','); comma != std::string::npos;
       start = comma + 1, comma = list.find(',', start)) {
    const std::string number = list.substr(start, comma - start);
    // At most two digits, so stoi can neither throw nor overflow.
    if (number.empty() || number.size() > 2 ||
        number.find_first_not_of("0123456789") != std::string::npos)
      return {};
    const int slot = std::stoi(number);
    if (slot < 1 || slot > SlotCount) return {};
    slots.push_back(slot);
  }
  return slots;
}

// frames must not be empty, since the first one sets the screen size. Each frame gets the same
// delay.
bool write_gif(const std::string& path, const std::vector<Image>& frames,
               const std::vector<int>& slots, int delay_cs, int plays, bool transparent_zero,
               std::string& error) {
  std::string bytes;
  int code = 0;
  // The string's address becomes the UserData that append_bytes writes to, so bytes must live
  // until the encoder is closed.
  GifFileType* gif = EGifOpen(&bytes, append_bytes, &code);
  if (!gif) {
    error = "cannot write " + path + ": " + gif_error(code);
    return false;
  }
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i) {
    const platform::Rgb& c = platform::VgaPalette[i];
    colours[i] = {c.r, c.g, c.b};
  }
  ColorMapObject* map = GifMakeMapObject(16, colours);
  // Has to come before the screen descriptor, because giflib writes the version stamp together
  // with it.
  EGifSetGifVersion(gif, true);
  bool ok = map && EGifPutScreenDesc(gif, frames[0].width, frames[0].height, 4, 0, map) == GIF_OK &&
            put_loop_block(gif, plays) && put_slots_comment(gif, slots);
  for (std::size_t i = 0; ok && i < frames.size(); ++i)
    ok = put_frame(gif, frames[i], delay_cs, transparent_zero);
  // Kept now, because closing frees gif and the code with it.
  if (!ok) code = gif->Error;
  int close_code = 0;
  // Closing also writes the end of the file, so it can fail by itself. It runs after an earlier
  // error too, to release the encoder, but then the first error is the one reported.
  if (EGifCloseFile(gif, &close_code) != GIF_OK && ok) {
    ok = false;
    code = close_code;
  }
  // giflib made its own copy of the map for the screen, so this one is still ours to free.
  GifFreeMapObject(map);
  if (!ok) {
    error = "cannot write " + path + ": " + gif_error(code);
    return false;
  }
  return write_file(path, bytes, error);
}

}  // namespace anitool
