#include "platform/web/web_input.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/cp437.h"

namespace platform::web {
namespace {

// Keys with a name instead of a character, as DOS reports them.
struct NamedKey {
  std::string_view name;
  std::string_view program;
};
constexpr NamedKey NamedKeys[] = {
    {"Enter", "\r"},
    {"Escape", "\x1b"},
    {"Backspace", "\b"},
    {"Home", std::string_view("\0G", 2)},
    {"ArrowUp", std::string_view("\0H", 2)},
    {"PageUp", std::string_view("\0I", 2)},
    {"ArrowLeft", std::string_view("\0K", 2)},
    {"ArrowRight", std::string_view("\0M", 2)},
    {"End", std::string_view("\0O", 2)},
    {"ArrowDown", std::string_view("\0P", 2)},
    {"PageDown", std::string_view("\0Q", 2)},
    {"Insert", std::string_view("\0R", 2)},
    {"F1", std::string_view("\0;", 2)},
    {"Delete", std::string_view("\0S", 2)},
};

// The code point of a text that is exactly one UTF-8 character, else -1.
long single_code_point(const std::string& s) {
  if (s.empty()) return -1;
  const auto c = static_cast<unsigned char>(s[0]);
  const std::size_t length = c < 0x80         ? 1
                             : (c >> 5) == 6  ? 2
                             : (c >> 4) == 14 ? 3
                             : (c >> 3) == 30 ? 4
                                              : 0;
  if (length == 0 || s.size() != length) return -1;
  long u = length == 1 ? c : c & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto d = static_cast<unsigned char>(s[i]);
    if ((d & 0xC0) != 0x80) return -1;
    u = (u << 6) | (d & 0x3F);
  }
  return u;
}

}  // namespace

PointerInput::PointerInput() : x_(ScreenWidth / 2), y_(ScreenHeight / 2) {}

void PointerInput::confine() {
  x_ = std::clamp(x_, static_cast<double>(min_x_), static_cast<double>(max_x_));
  y_ = std::clamp(y_, static_cast<double>(min_y_), static_cast<double>(max_y_));
}

void PointerInput::real_moved_to(double x, double y) {
  x_ = x;
  y_ = y;
  confine();
}

void PointerInput::contact_moved_to(double x, double y) {
  const PointerState before = now();
  real_moved_to(x, y);
  const PointerState after = now();
  // A program that does not read the pointer for long misses motion, never
  // a button change.
  if (buttons_ != 0 && changes_.size() < MaxMotions &&
      !(after == (changes_.empty() ? before : changes_.back())))
    changes_.push_back(after);
}

void PointerInput::moved_by(double dx, double dy) {
  x_ += dx;
  y_ += dy;
  confine();
}

void PointerInput::buttons_changed(int buttons) {
  if (buttons == buttons_) return;
  buttons_ = buttons;
  changes_.push_back(now());
}

void PointerInput::move_to(int x, int y) {
  x_ = x;
  y_ = y;
  confine();
  // Changes not yet reported happen where the program put the pointer.
  for (PointerState& p : changes_) {
    p.x = static_cast<int>(x_);
    p.y = static_cast<int>(y_);
  }
}

void PointerInput::confine_x(int min_x, int max_x) {
  min_x_ = std::min(min_x, max_x);
  max_x_ = std::max(min_x, max_x);
  confine();
}

void PointerInput::confine_y(int min_y, int max_y) {
  min_y_ = std::min(min_y, max_y);
  max_y_ = std::max(min_y, max_y);
  confine();
}

PointerState PointerInput::now() const {
  return {static_cast<int>(std::floor(x_)), static_cast<int>(std::floor(y_)), buttons_};
}

PointerState PointerInput::read() {
  if (changes_.empty()) return now();
  PointerState p = changes_.front();
  changes_.pop_front();
  // Ranges set since the change still hold for it.
  p.x = std::clamp(p.x, min_x_, max_x_);
  p.y = std::clamp(p.y, min_y_, max_y_);
  return p;
}

void WheelInput::turned(double delta, int unit) {
  // A notch is 3 lines or about 100 pixels in the browsers' own scrolling.
  constexpr double LinesPerNotch = 3, PixelsPerNotch = 100;
  switch (unit) {
    case 0:
      notches_ += delta / PixelsPerNotch;
      break;
    case 1:
      notches_ += delta / LinesPerNotch;
      break;
    default:
      notches_ += delta;
      break;
  }
}

int WheelInput::take() {
  const double whole = std::trunc(notches_);
  notches_ -= whole;
  return static_cast<int>(whole);
}

std::optional<std::string> program_key(const std::string& key, bool ctrl, bool alt, bool meta) {
  if (meta) return std::nullopt;
  for (const NamedKey& k : NamedKeys)
    if (key == k.name) return std::string(k.program);
  // Ctrl and the letters of the editor's keys (undo, redo, SAVE, LOAD,
  // copy, paste) are the program's control codes 1 to 26; other Ctrl and
  // Alt keys alone make the browser's shortcuts; both together are AltGr on
  // some systems.
  if (ctrl && !alt && key.size() == 1 &&
      std::string_view("zysocv").find(key[0] | 0x20) != std::string_view::npos)
    return std::string(1, static_cast<char>((key[0] | 0x20) - 'a' + 1));
  if (ctrl != alt) return std::nullopt;
  const long u = single_code_point(key);
  if (u < 0x20 || u == 0x7F) return std::nullopt;
  const unsigned char c = unicode_to_cp437(static_cast<char32_t>(u));
  if (c == '?' && u != '?') return std::string();
  return std::string(1, static_cast<char>(c));
}

}  // namespace platform::web
