// files/ani_format.cpp: writing and checking .ANI picture files.
//
// The reader takes the numbers in order, any run of spaces, CR and LF
// separating them, and checks the whole file before anything is handed on:
// a file from another program, a truncated copy or random bytes is refused
// with a message that names the line and the position of the number.
#include "files/ani_format.h"

#include <algorithm>

#include "frame/screen.h"
#include "pictures/picture_store.h"

namespace files {
namespace {

constexpr int BlockSize = 20;

bool is_separator(char c) { return c == ' ' || c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The numbers of a file, one at a time, with the position of each.
class NumberReader {
 public:
  explicit NumberReader(std::string_view bytes) : bytes_(bytes) {}

  enum class Result { Number, End, Bad };

  // The next number; on Bad, `error` says what is wrong.
  Result next(int& value, std::string& error) {
    while (pos_ < bytes_.size() && is_separator(bytes_[pos_])) {
      if (bytes_[pos_] == '\n') ++line_;
      ++pos_;
    }
    if (pos_ == bytes_.size()) return Result::End;
    ++count_;
    const std::size_t start = pos_;
    bool negative = false;
    if (bytes_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    long magnitude = 0;
    const std::size_t digits_start = pos_;
    while (pos_ < bytes_.size() && is_digit(bytes_[pos_])) {
      // Stop growing once out of range; the value is refused anyway.
      if (magnitude <= 32768) magnitude = magnitude * 10 + (bytes_[pos_] - '0');
      ++pos_;
    }
    if (pos_ < bytes_.size() && !is_separator(bytes_[pos_])) {
      const auto c = static_cast<unsigned char>(bytes_[pos_]);
      error = where() + (is_digit(c) || c == '-' ? "not a number" : "unexpected byte " + hex(c));
      return Result::Bad;
    }
    if (pos_ == digits_start) {
      error = where() + "not a number";
      return Result::Bad;
    }
    const long v = negative ? -magnitude : magnitude;
    if (v < -32768 || v > 32767) {
      error = where() + std::string(bytes_.substr(start, std::min<std::size_t>(pos_ - start, 12))) +
              " is not a 16-bit integer";
      return Result::Bad;
    }
    value = static_cast<int>(v);
    return Result::Number;
  }

  // "line L, number N: " for the number read last.
  std::string where() const {
    return "line " + std::to_string(line_) + ", number " + std::to_string(count_) + ": ";
  }
  std::string where_line() const { return "line " + std::to_string(line_) + ": "; }

 private:
  static std::string hex(unsigned char c) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[c >> 4] + digits[c & 15];
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int count_ = 0;
};

bool in_size_range(int v) { return v >= MinPictureSize && v <= MaxPictureSize; }

std::string range_text(const char* what, int v) {
  return std::string(what) + " " + std::to_string(v) + " is not between " +
         std::to_string(MinPictureSize) + " and " + std::to_string(MaxPictureSize);
}

int data_length(int w, int h) { return frame::picture_elements(w, h); }

}  // namespace

std::string format_ani(const AniSet& set) {
  std::string out;
  out.reserve(16 + static_cast<std::size_t>(SlotCount) * (set.last_element + 1) * 5);
  for (int v : {set.last_element, set.width, set.height}) out += plain_form(v) + "\r\n";
  for (int k = 1; k <= SlotCount; ++k) {
    const std::vector<std::int16_t>& p = set.pictures[k];
    for (int e = 0; e <= set.last_element; ++e)
      out += print_form(e < static_cast<int>(p.size()) ? p[e] : 0);
  }
  return out;
}

bool parse_ani(std::string_view bytes, AniSet& set, std::string& error) {
  NumberReader in(bytes);
  AniSet result;
  int header[3] = {};
  std::string header_where[3];
  static const char* const HeaderNames[3] = {"last_element", "width", "height"};
  for (int i = 0; i < 3; ++i) {
    switch (in.next(header[i], error)) {
      case NumberReader::Result::Number:
        header_where[i] = in.where();
        break;
      case NumberReader::Result::End:
        error = in.where_line() + "the file ends before its " + HeaderNames[i];
        return false;
      case NumberReader::Result::Bad:
        return false;
    }
  }
  result.last_element = header[0];
  result.width = header[1];
  result.height = header[2];
  // No picture is smaller than 8 x 8, whose data takes 18 elements.
  const int min_bound = data_length(MinPictureSize, MinPictureSize);
  if (result.last_element < min_bound || result.last_element > MaxLastElement) {
    error = header_where[0] + "last_element " + std::to_string(result.last_element) +
            " is not between " + std::to_string(min_bound) + " and " +
            std::to_string(MaxLastElement);
    return false;
  }
  if (!in_size_range(result.width)) {
    error = header_where[1] + range_text("width", result.width);
    return false;
  }
  if (!in_size_range(result.height)) {
    error = header_where[2] + range_text("height", result.height);
    return false;
  }

  const int per_picture = result.last_element + 1;
  for (int k = 1; k <= SlotCount; ++k) {
    std::vector<std::int16_t>& p = result.pictures[k];
    p.resize(static_cast<std::size_t>(per_picture));
    for (int e = 0; e < per_picture; ++e) {
      int v = 0;
      switch (in.next(v, error)) {
        case NumberReader::Result::Number:
          break;
        case NumberReader::Result::End:
          error = in.where_line() + "the file ends after " +
                  std::to_string(3 + (k - 1) * per_picture + e) + " of " +
                  std::to_string(3 + SlotCount * per_picture) + " numbers";
          return false;
        case NumberReader::Result::Bad:
          return false;
      }
      p[e] = static_cast<std::int16_t>(v);
      if (e == 0 && !in_size_range(v)) {
        error = in.where() + "picture " + std::to_string(k) + ": " + range_text("width", v);
        return false;
      }
      if (e == 1 && !in_size_range(v)) {
        error = in.where() + "picture " + std::to_string(k) + ": " + range_text("height", v);
        return false;
      }
      // A picture larger than the set would be cut short, and its pixels
      // overwritten by the marker, by the next save at the set's size.
      if (e == 1 && (p[0] > result.width || v > result.height)) {
        error = in.where() + "picture " + std::to_string(k) + " of " + std::to_string(p[0]) +
                " x " + std::to_string(v) + " is larger than the set's " +
                std::to_string(result.width) + " x " + std::to_string(result.height);
        return false;
      }
      if (e == 1 && data_length(p[0], v) > result.last_element) {
        error = in.where() + "picture " + std::to_string(k) + " of " + std::to_string(p[0]) +
                " x " + std::to_string(v) + " needs " + std::to_string(data_length(p[0], v)) +
                " elements and a marker, more than last_element " +
                std::to_string(result.last_element) + " allows";
        return false;
      }
    }
  }
  int extra = 0;
  switch (in.next(extra, error)) {
    case NumberReader::Result::End:
      break;
    case NumberReader::Result::Number:
      error = in.where() + "more numbers than the header announces (" +
              std::to_string(3 + SlotCount * per_picture) + ")";
      return false;
    case NumberReader::Result::Bad:
      return false;
  }
  // The editor works on the pictures at the set's size (it captures the
  // current one so): the bound must hold such a picture and its marker.
  if (data_length(result.width, result.height) > result.last_element) {
    error = header_where[0] + "last_element " + std::to_string(result.last_element) +
            " leaves no room for pictures of " + std::to_string(result.width) + " x " +
            std::to_string(result.height) + ", which need " +
            std::to_string(data_length(result.width, result.height)) + " elements and a marker";
    return false;
  }
  set = std::move(result);
  return true;
}

AniSet ani_set_from_store(const pictures::PictureStore& store) {
  AniSet set;
  set.last_element = store.last_element;
  set.width = store.picture_width;
  set.height = store.picture_height;
  for (int k = 1; k <= SlotCount; ++k) {
    const std::int16_t* a = store.slot_array(k);
    set.pictures[k].assign(a, a + std::min(store.last_element, store.bound) + 1);
  }
  return set;
}

void store_ani_set(const AniSet& set, pictures::PictureStore& store) {
  store.resize(MaxLastElement);
  store.scratch_picture.assign(static_cast<std::size_t>(MaxLastElement) + 1, 0);
  for (int k = 1; k <= SlotCount; ++k) {
    const std::vector<std::int16_t>& p = set.pictures[k];
    std::copy(p.begin(), p.begin() + std::min<std::size_t>(p.size(), MaxLastElement + 1),
              store.slot_array(k));
  }
  store.last_element = set.last_element;
  store.picture_width = set.width;
  store.picture_height = set.height;
}

bool load_ani_bytes(std::string_view bytes, pictures::PictureStore& store, std::string& error) {
  AniSet set;
  if (!parse_ani(bytes, set, error)) return false;
  store_ani_set(set, store);
  return true;
}

int reduce_last_element(const pictures::PictureStore& store, int last_element) {
  // Block b covers elements 20b - 19 ... 20b; element 0 and the elements
  // above the top block are never looked at.
  const int top = std::min(last_element, store.bound) / BlockSize;
  int zero_blocks = 0;
  for (int b = top; b >= 1; --b) {
    bool all_zero = true;
    for (int k = 1; k <= SlotCount && all_zero; ++k) {
      const std::int16_t* a = store.slot_array(k);
      for (int e = BlockSize * b - (BlockSize - 1); e <= BlockSize * b; ++e) {
        if (a[e] != 0) {
          all_zero = false;
          break;
        }
      }
    }
    if (!all_zero) break;
    ++zero_blocks;
  }
  if (zero_blocks > 1)
    zero_blocks = zero_blocks % 2 == 0 ? zero_blocks / 2 : (zero_blocks - 1) / 2 + 1;
  const int reduced = last_element - BlockSize * zero_blocks;
  return std::max(reduced, data_length(store.picture_width, store.picture_height));
}

}  // namespace files
