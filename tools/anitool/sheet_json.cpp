// anitool png --json: the frame data of a sheet as JSON.
//
// The array form of the sprite-sheet tools: "frames" is a list of entries
// with "filename", "frame" (the cell in the image, in its pixels),
// "rotated", "trimmed", "spriteSourceSize", "sourceSize" and "duration" in
// milliseconds; "meta" names the program, the image and its size, and
// holds "frameTags", the animation as a range of those frames. A picture
// that the animation repeats has one entry per showing, all with its cell.
#include <algorithm>
#include <cstdio>

#include "commands.h"
#include "images.h"
#include "platform/command_line.h"

namespace anitool {
namespace {

// A JSON string: quotes and backslashes escaped, control bytes as \u00XX.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string number(int n) { return std::to_string(n); }

std::string size_object(int w, int h) {
  return "{\"w\": " + number(w) + ", \"h\": " + number(h) + "}";
}

std::string rect_object(int x, int y, int w, int h) {
  return "{\"x\": " + number(x) + ", \"y\": " + number(y) + ", \"w\": " + number(w) +
         ", \"h\": " + number(h) + "}";
}

// "anitool 1.0.0" and the licence: the version alone.
std::string version() {
  const std::string text = platform::version_text("anitool");
  const std::size_t start = text.find(' ') + 1, end = text.find('\n');
  return text.substr(start, end - start);
}

}  // namespace

std::string sheet_json(const Sheet& sheet, const SheetAnimation& animation, const std::string& stem,
                       const std::string& image_name) {
  const int w = sheet.cell_w * sheet.scale, h = sheet.cell_h * sheet.scale;
  std::string out = "{\"frames\": [\n";
  for (std::size_t i = 0; i < animation.slots.size(); ++i) {
    const auto cell = std::find(sheet.slots.begin(), sheet.slots.end(), animation.slots[i]);
    const int index = static_cast<int>(cell - sheet.slots.begin());
    const int x = index % sheet.columns * w, y = index / sheet.columns * h;
    out += "  {\"filename\": " + quoted(stem + " " + std::to_string(i)) +
           ", \"frame\": " + rect_object(x, y, w, h) +
           ", \"rotated\": false, \"trimmed\": false, \"spriteSourceSize\": " +
           rect_object(0, 0, w, h) + ", \"sourceSize\": " + size_object(w, h) +
           ", \"duration\": " + number(animation.duration_ms) + "}" +
           (i + 1 < animation.slots.size() ? "," : "") + "\n";
  }
  out += "],\n\"meta\": {\"app\": \"anitool\", \"version\": " + quoted(version()) +
         ", \"image\": " + quoted(image_name) +
         ", \"format\": \"I8\", \"size\": " + size_object(sheet.width, sheet.height) +
         ", \"scale\": \"" + number(sheet.scale) +
         "\",\n  \"frameTags\": [{\"name\": " + quoted(animation.tag) +
         ", \"from\": 0, \"to\": " + number(static_cast<int>(animation.slots.size()) - 1) +
         ", \"direction\": \"forward\"}]}\n}\n";
  return out;
}

}  // namespace anitool
