/*
 * Turns the text form of a picture set into picture arrays and back. Parsing first collects the
 * rows and element lines of each slot, then builds the arrays from them and writes the element
 * values on top. Formatting draws each array on a scratch screen, reads its pixels as rows and
 * builds the default array from those same rows, so that just the differences become element
 * lines. Both directions share default_array, and a change to it changes what either of them takes
 * for granted. The caller's set or text is assigned after the last check has passed.
 */
#include "anitool/text_source.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "frame/colours.h"
#include "frame/screen.h"
#include "pictures/picture_store.h"

namespace anitool {
namespace {

// The index is the colour, so the order matters. Colour 0 is written as "." although "0" is read
// as well.
constexpr char PixelChars[] = ".123456789abcdef";

// The colour of a pixel character, or -1.
int colour_of(char c) {
  if (c == '.' || c == '0') return 0;
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Capitals are read, but the formatter writes small letters: "C" and "c" both give 12.
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Spaces are no pixels, and "slot" and "element" hold letters beyond f, so none of those lines can
// pass for a row.
bool is_pixel_row(std::string_view line) {
  for (char c : line) {
    if (colour_of(c) < 0) return false;
  }
  return !line.empty();
}

using Rows = std::vector<std::string>;

struct Override {
  int element;
  int value;
};

// The picture arrays are made and read by the screen's own capture and put,
// on a scratch screen, so the layout is exactly the editor's.
struct Scratch {
  // One screen serves all slots in turn. What an earlier picture left there does no harm, as
  // default_array plots the full rectangle before it captures it.
  std::unique_ptr<frame::Screen> screen = std::make_unique<frame::Screen>();
};

// The lower bound refuses a slot without rows; the upper one keeps the corner w - 1, h - 1 on the
// screen.
bool fits_scratch(int w, int h) {
  return w >= 1 && h >= 1 && w <= frame::ScreenWidth && h <= frame::ScreenHeight;
}

// Width and height, pixel data, zeros, and the marker at last_element.
bool default_array(Scratch& scratch, const Rows& rows, int last_element,
                   std::vector<std::int16_t>& array, std::string& error) {
  const int h = static_cast<int>(rows.size());
  // The first row speaks for the others: the parser refuses rows of unequal length, and the
  // formatter makes them all w long.
  const int w = h == 0 ? 0 : static_cast<int>(rows[0].size());
  if (!fits_scratch(w, h)) {
    error = "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
    return false;
  }
  const int need = frame::picture_elements(w, h);
  // The array has last_element + 1 elements, counted from 0: a last_element of 254 leaves room for
  // 255.
  if (need > last_element + 1) {
    error = "the picture needs " + std::to_string(need) + " elements, more than last_element " +
            std::to_string(last_element) + " allows";
    return false;
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) frame::plot(*scratch.screen, x, y, colour_of(rows[y][x]));
  }
  array.assign(static_cast<std::size_t>(last_element) + 1, 0);
  frame::capture_picture(*scratch.screen, 0, 0, w - 1, h - 1, array);
  // Comes after the capture on purpose. When the picture needs exactly last_element + 1 elements,
  // the marker takes the place of the last one, and a differing value there has to come from an
  // element line.
  array[last_element] = static_cast<std::int16_t>(last_element);
  return true;
}

// The whole word must be a number that fits an int: "12x", "+5" and an empty word are refused.
bool to_int(std::string_view s, int& value) {
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, value);
  return r.ec == std::errc() && r.ptr == end;
}

bool in_int16(int v) {
  return v >= std::numeric_limits<std::int16_t>::min() &&
         v <= std::numeric_limits<std::int16_t>::max();
}

// Splits a line into words separated by spaces or tabs.
std::vector<std::string_view> words(std::string_view line) {
  // The words are views into the line and live no longer than its text.
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string_view trimmed(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
    line.remove_suffix(1);
  }
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

// "NAME V1 V2 ..." with the given number of 16-bit values.
bool keyword_line(std::string_view line, std::string_view name, std::size_t count,
                  std::vector<int>& values) {
  const std::vector<std::string_view> w = words(line);
  // The exact count refuses extra words too: "size 30 40" is three words for a count of 2.
  if (w.size() != count + 1 || w[0] != name) return false;
  values.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (!to_int(w[i + 1], values[i]) || !in_int16(values[i])) return false;
  }
  return true;
}

// "element E = V".
bool override_line(std::string_view line, Override& o) {
  const std::vector<std::string_view> w = words(line);
  // The "=" must stand as a word of its own; "element 5=3" is two words and fails. The range of
  // the element is left to the caller, which knows last_element.
  return w.size() == 4 && w[0] == "element" && w[2] == "=" && to_int(w[1], o.element) &&
         to_int(w[3], o.value) && in_int16(o.value);
}

struct SlotBlock {
  // The line of the "slot" keyword, kept because a picture is not built, and its errors not found,
  // until the whole text has been read.
  int line = 0;
  Rows rows;
  std::vector<Override> overrides;
};

std::string at_line(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

bool parse_text_source(std::string_view text, files::AniSet& set, std::string& error) {
  // Moves forward through the two header lines and then stays at Slot.
  enum class Expect { Size, LastElement, Slot } expect = Expect::Size;
  files::AniSet result;
  std::vector<SlotBlock> slots;
  int line_number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // A last line without a newline ends at the end of the text; pos then lies beyond it and the
    // loop stops.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmed(text.substr(pos, end - pos));
    pos = end + 1;
    ++line_number;
    // Blank lines are skipped inside a slot as well, so they do not end its picture.
    if (line.empty() || line.front() == '#') continue;
    std::vector<int> v;
    if (expect == Expect::Size) {
      if (!keyword_line(line, "size", 2, v)) {
        error = at_line(line_number, "expected \"size WIDTH HEIGHT\"");
        return false;
      }
      // Kept for the header as read; the slots take their sizes from their own rows.
      result.width = v[0];
      result.height = v[1];
      expect = Expect::LastElement;
    } else if (expect == Expect::LastElement) {
      // Elements 0 and 1 hold the width and height, so the array needs at least two elements.
      if (!keyword_line(line, "last_element", 1, v) || v[0] < 1) {
        error = at_line(line_number, "expected \"last_element N\" with N of at least 1");
        return false;
      }
      result.last_element = v[0];
      expect = Expect::Slot;
    } else if (keyword_line(line, "slot", 1, v)) {
      const int wanted = static_cast<int>(slots.size()) + 1;
      // Once SlotCount slots are there, a further slot line is refused even if its number
      // continues the count.
      if (v[0] != wanted || wanted > pictures::SlotCount) {
        error = at_line(line_number, "expected slot " + std::to_string(wanted) +
                                         (wanted > pictures::SlotCount ? " to be the end" : ""));
        return false;
      }
      slots.push_back(SlotBlock{line_number, {}, {}});
    } else if (slots.empty()) {
      error = at_line(line_number, "expected \"slot 1\"");
      return false;
    } else if (is_pixel_row(line)) {
      SlotBlock& b = slots.back();
      if (!b.overrides.empty()) {
        error = at_line(line_number, "pixel row after an element line");
        return false;
      }
      // The first row of a slot sets the width for the rest.
      if (!b.rows.empty() && line.size() != b.rows[0].size()) {
        error =
            at_line(line_number, "row of " + std::to_string(line.size()) + " pixels in a picture " +
                                     std::to_string(b.rows[0].size()) + " wide");
        return false;
      }
      b.rows.emplace_back(line);
    } else {
      Override o;
      if (!override_line(line, o)) {
        error = at_line(line_number, "not a pixel row (. 0-9 a-f) nor \"element E = V\"");
        return false;
      }
      // This check keeps the later write into the array within its last_element + 1 elements.
      if (o.element < 0 || o.element > result.last_element) {
        error = at_line(line_number, "element " + std::to_string(o.element) +
                                         " lies outside 0 ... last_element");
        return false;
      }
      // Kept in order, so of two lines for the same element the later one wins.
      slots.back().overrides.push_back(o);
    }
  }
  if (expect != Expect::Slot) {
    error = at_line(line_number,
                    expect == Expect::Size ? "no \"size\" line" : "no \"last_element\" line");
    return false;
  }
  if (slots.size() != pictures::SlotCount) {
    error = at_line(line_number, "the file ends before slot " + std::to_string(slots.size() + 1));
    return false;
  }
  Scratch scratch;
  for (int k = 1; k <= pictures::SlotCount; ++k) {
    // The blocks count from 0, the pictures of the set from 1.
    const SlotBlock& b = slots[k - 1];
    std::string why;
    if (!default_array(scratch, b.rows, result.last_element, result.pictures[k], why)) {
      error = at_line(b.line, "slot " + std::to_string(k) + ": " + why);
      return false;
    }
    for (const Override& o : b.overrides) {
      // Goes over the finished default array, so a line may also replace the marker.
      result.pictures[k][o.element] = static_cast<std::int16_t>(o.value);
    }
  }
  set = std::move(result);
  return true;
}

bool format_text_source(const files::AniSet& set, std::string& text, std::string& error) {
  std::string out =
      "# aniedit picture set: one character per pixel, \".\" colour 0, 1-9 a-f colours 1-15\n";
  out += "size " + std::to_string(set.width) + " " + std::to_string(set.height) + "\n";
  out += "last_element " + std::to_string(set.last_element) + "\n";
  Scratch scratch;
  for (int k = 1; k <= pictures::SlotCount; ++k) {
    const std::vector<std::int16_t>& array = set.pictures[k];
    const std::string slot = "slot " + std::to_string(k);
    // Must come before the first two elements are read: it makes sure that both exist.
    if (set.last_element < 1 || array.size() != static_cast<std::size_t>(set.last_element) + 1) {
      error = slot + ": the picture array does not have last_element + 1 values";
      return false;
    }
    const int w = array[0];
    const int h = array[1];
    // A negative or zero size already fails the first test, so the element count is worked out for
    // possible sizes alone.
    if (!fits_scratch(w, h) || frame::picture_elements(w, h) > set.last_element + 1) {
      error = slot + ": a picture of " + std::to_string(w) + " x " + std::to_string(h) +
              " pixels cannot be shown within " + std::to_string(set.last_element + 1) +
              " elements";
      return false;
    }
    frame::fill_box(*scratch.screen, 0, 0, w - 1, h - 1, frame::Black);
    frame::put_picture(*scratch.screen, 0, 0, array, frame::PutAction::Pset);
    Rows rows(h, std::string(w, '.'));
    for (int y = 0; y < h; ++y) {
      // The mask keeps the index within the sixteen characters.
      for (int x = 0; x < w; ++x) rows[y][x] = PixelChars[scratch.screen->at(x, y) & 15];
    }
    std::vector<std::int16_t> expected;
    if (!default_array(scratch, rows, set.last_element, expected, error)) return false;
    out += "\n" + slot + "\n";
    for (const std::string& r : rows) out += r + "\n";
    for (int e = 0; e <= set.last_element; ++e) {
      // With last_element 254, an old marker of 200 there gives "element 254 = 200", and the
      // parser puts it back over the 254 it would write itself.
      if (array[e] != expected[e]) {
        out += "element " + std::to_string(e) + " = " + std::to_string(array[e]) + "\n";
      }
    }
  }
  text = std::move(out);
  return true;
}

}  // namespace anitool
