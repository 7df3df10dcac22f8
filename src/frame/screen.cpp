// frame/screen.cpp: the drawing operations on the buffer of colour numbers.
#include "frame/screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace frame {
namespace {

bool inside_clip(const Screen& s, int x, int y) {
  return x >= s.clip.x1 && x <= s.clip.x2 && y >= s.clip.y1 && y <= s.clip.y2;
}

void mark_row(Screen& s, int y) { s.changes.row[y] = ++s.changes.count; }

void set_pixel(Screen& s, int x, int y, int colour) {
  if (!inside_clip(s, x, y)) return;
  s.pixels[y * ScreenWidth + x] = static_cast<std::uint8_t>(colour & 15);
  mark_row(s, y);
}

void horizontal_span(Screen& s, int x1, int x2, int y, int colour) {
  if (y < s.clip.y1 || y > s.clip.y2) return;
  x1 = std::max(x1, s.clip.x1);
  x2 = std::min(x2, s.clip.x2);
  if (x1 > x2) return;
  std::uint8_t* row = &s.pixels[y * ScreenWidth];
  const auto c = static_cast<std::uint8_t>(colour & 15);
  // Short spans (the grid's boxes) cost less without a call to memset.
  if (x2 - x1 < 8)
    for (int x = x1; x <= x2; ++x) row[x] = c;
  else
    std::fill(row + x1, row + x2 + 1, c);
  mark_row(s, y);
}

// A straight line walked from its left end (a vertical one from its first
// point); the style mask is rotated left before each pixel and the bit that
// leaves at the top decides.
void straight_line(Screen& s, int x1, int y1, int x2, int y2, int colour, int style) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  auto mask = static_cast<std::uint16_t>(style);
  bool solid = mask == 0xFFFF;
  if (solid && y1 == y2) {
    horizontal_span(s, x1, x2, y1, colour);
    return;
  }
  if (solid && x1 == x2) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) set_pixel(s, x1, y, colour);
    return;
  }
  int dx = x2 - x1, dy = std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx - dy;
  int x = x1, y = y1;
  for (;;) {
    bool bit = (mask & 0x8000) != 0;
    mask = static_cast<std::uint16_t>((mask << 1) | (bit ? 1 : 0));
    if (bit) set_pixel(s, x, y, colour);
    if (x == x2 && y == y2) break;
    int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += 1;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace

void mark_rows(Screen& s, int y1, int y2) {
  for (int y = std::max(y1, 0); y <= std::min(y2, ScreenHeight - 1); ++y) mark_row(s, y);
}

void fill_screen(Screen& s, int colour) {
  s.pixels.fill(static_cast<std::uint8_t>(colour & 15));
  mark_rows(s, 0, ScreenHeight - 1);
}

void plot(Screen& s, int x, int y, int colour) { set_pixel(s, x, y, colour); }

int read_pixel(const Screen& s, int x, int y) {
  if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return -1;
  return s.at(x, y);
}

void draw_line(Screen& s, int x1, int y1, int x2, int y2, int colour, LineKind kind, int style) {
  switch (kind) {
    case LineKind::Line:
      straight_line(s, x1, y1, x2, y2, colour, style);
      break;
    case LineKind::Box:
      if (x1 > x2) std::swap(x1, x2);
      if (y1 > y2) std::swap(y1, y2);
      horizontal_span(s, x1, x2, y1, colour);
      horizontal_span(s, x1, x2, y2, colour);
      for (int y = y1; y <= y2; ++y) {
        set_pixel(s, x1, y, colour);
        set_pixel(s, x2, y, colour);
      }
      break;
    case LineKind::FilledBox:
      if (x1 > x2) std::swap(x1, x2);
      if (y1 > y2) std::swap(y1, y2);
      for (int y = y1; y <= y2; ++y) horizontal_span(s, x1, x2, y, colour);
      break;
  }
}

void draw_circle(Screen& s, int cx, int cy, double radius, int colour, double aspect) {
  double rx = radius, ry = radius;
  if (aspect <= 1.0)
    ry = radius * aspect;
  else
    rx = radius / aspect;
  int irx = static_cast<int>(std::lround(std::fabs(rx)));
  int iry = static_cast<int>(std::lround(std::fabs(ry)));
  // Every column and every row of the figure gets its outline points, so the
  // outline has no gaps in its steep or its flat parts.
  for (int dx = -irx; dx <= irx; ++dx) {
    double t = irx == 0 ? 0.0 : static_cast<double>(dx) / irx;
    int dy = static_cast<int>(std::lround(iry * std::sqrt(std::max(0.0, 1.0 - t * t))));
    set_pixel(s, cx + dx, cy - dy, colour);
    set_pixel(s, cx + dx, cy + dy, colour);
  }
  for (int dy = -iry; dy <= iry; ++dy) {
    double t = iry == 0 ? 0.0 : static_cast<double>(dy) / iry;
    int dx = static_cast<int>(std::lround(irx * std::sqrt(std::max(0.0, 1.0 - t * t))));
    set_pixel(s, cx - dx, cy + dy, colour);
    set_pixel(s, cx + dx, cy + dy, colour);
  }
}

// A scan-line fill: each span of the region is found once, with the pixels
// of found spans marked by a bit no colour uses, and painted at the end.
void flood_fill(Screen& s, int x, int y, int paint, int border) {
  if (!inside_clip(s, x, y) || s.at(x, y) == border) return;
  constexpr std::uint8_t Found = 0x10;
  auto open = [&](int px, int py) {
    const std::uint8_t v = s.pixels[py * ScreenWidth + px];
    return (v & Found) == 0 && v != border;
  };
  struct Span {
    int y, x1, x2;
  };
  std::vector<Span> spans;
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int x1 = sx, x2 = sx;
    while (x1 > s.clip.x1 && open(x1 - 1, sy)) --x1;
    while (x2 < s.clip.x2 && open(x2 + 1, sy)) ++x2;
    for (int px = x1; px <= x2; ++px) s.pixels[sy * ScreenWidth + px] |= Found;
    spans.push_back({sy, x1, x2});
    // A seed for each run of open pixels next to the span.
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < s.clip.y1 || ny > s.clip.y2) continue;
      bool in_run = false;
      for (int px = x1; px <= x2; ++px) {
        const bool here = open(px, ny);
        if (here && !in_run) seeds.emplace_back(px, ny);
        in_run = here;
      }
    }
  }
  for (const Span& sp : spans) horizontal_span(s, sp.x1, sp.x2, sp.y, paint);
}

namespace {

int read_number(const std::string& p, std::size_t& i, int fallback) {
  while (i < p.size() && p[i] == ' ') ++i;
  if (i >= p.size() || p[i] < '0' || p[i] > '9') return fallback;
  int n = 0;
  while (i < p.size() && p[i] >= '0' && p[i] <= '9') n = n * 10 + (p[i++] - '0');
  return n;
}

void skip_comma(const std::string& p, std::size_t& i) {
  while (i < p.size() && p[i] == ' ') ++i;
  if (i < p.size() && p[i] == ',') ++i;
}

}  // namespace

void draw_path(Screen& s, const std::string& path) {
  bool blank = false;
  std::size_t i = 0;
  while (i < path.size()) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(path[i++])));
    int dx = 0, dy = 0;
    switch (c) {
      case ' ':
      case ';':
        continue;
      case 'b':
        blank = true;
        continue;
      case 'c':
        s.pen_colour = read_number(path, i, s.pen_colour) & 15;
        continue;
      case 'p': {
        int paint = read_number(path, i, s.pen_colour);
        skip_comma(path, i);
        int border = read_number(path, i, paint);
        flood_fill(s, s.pen_x, s.pen_y, paint, border);
        continue;
      }
      case 'm': {
        int x = read_number(path, i, s.pen_x);
        skip_comma(path, i);
        int y = read_number(path, i, s.pen_y);
        if (!blank) straight_line(s, s.pen_x, s.pen_y, x, y, s.pen_colour, SolidStyle);
        s.pen_x = x;
        s.pen_y = y;
        blank = false;
        continue;
      }
      case 'u':
        dy = -1;
        break;
      case 'd':
        dy = 1;
        break;
      case 'l':
        dx = -1;
        break;
      case 'r':
        dx = 1;
        break;
      case 'e':
        dx = 1;
        dy = -1;
        break;
      case 'f':
        dx = 1;
        dy = 1;
        break;
      case 'g':
        dx = -1;
        dy = 1;
        break;
      case 'h':
        dx = -1;
        dy = -1;
        break;
      default:
        continue;  // commands the program never writes
    }
    int n = read_number(path, i, 1);
    int x = s.pen_x + dx * n, y = s.pen_y + dy * n;
    if (!blank) straight_line(s, s.pen_x, s.pen_y, x, y, s.pen_colour, SolidStyle);
    s.pen_x = x;
    s.pen_y = y;
    blank = false;
  }
}

void set_clip(Screen& s, int x1, int y1, int x2, int y2, int border_colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  reset_clip(s);
  draw_box(s, x1 - 1, y1 - 1, x2 + 1, y2 + 1, border_colour);
  s.clip = {std::max(x1, 0), std::max(y1, 0), std::min(x2, ScreenWidth - 1),
            std::min(y2, ScreenHeight - 1)};
}

void reset_clip(Screen& s) { s.clip = ClipRect{}; }

namespace {

// Picture arrays hold their plane bytes two to an element, low byte first:
// in memory order where the machine stores the low byte first.
std::uint8_t picture_byte(const std::int16_t* array, int i) {
  if constexpr (std::endian::native == std::endian::little)
    return reinterpret_cast<const std::uint8_t*>(array + 2)[i];
  const auto element = static_cast<std::uint16_t>(array[2 + i / 2]);
  return static_cast<std::uint8_t>(i % 2 == 0 ? element & 0xFF : element >> 8);
}

// The eight pixels of a plane byte (bit 7 the leftmost) as the low bits of
// the eight bytes of a word, the leftmost pixel in the lowest byte.
constexpr std::array<std::uint64_t, 256> PlaneSpread = [] {
  std::array<std::uint64_t, 256> t{};
  for (int v = 0; v < 256; ++v)
    for (int i = 0; i < 8; ++i)
      if (v & (0x80 >> i)) t[v] |= std::uint64_t{1} << (8 * i);
  return t;
}();

// The reverse: the low bits of the eight bytes of a word as a plane byte.
std::uint8_t plane_byte(std::uint64_t low_bits) {
  return static_cast<std::uint8_t>(((low_bits & 0x0101010101010101ull) * 0x8040201008040201ull) >>
                                   56);
}

}  // namespace

bool capture_picture(const Screen& s, int x1, int y1, int x2, int y2,
                     std::span<std::int16_t> array) {
  const auto room = static_cast<std::ptrdiff_t>(array.size());
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 < 0 || y1 < 0 || x2 >= ScreenWidth || y2 >= ScreenHeight) return false;
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  const int plane_bytes = (w + 7) / 8;
  const int row_bytes = 4 * plane_bytes;
  if (picture_elements(w, h) > room) return false;
  array[0] = static_cast<std::int16_t>(w);
  array[1] = static_cast<std::int16_t>(h);
  // A row is at most 4 planes of a screen row's bytes; its byte count is even.
  std::uint8_t row[4 * (ScreenWidth / 8)];
  for (int r = 0; r < h; ++r) {
    const std::uint8_t* line = &s.pixels[static_cast<std::size_t>(y1 + r) * ScreenWidth + x1];
    for (int g = 0; g < plane_bytes; ++g) {
      std::uint64_t eight = 0;  // the group's pixels, byte by byte; black beyond the width
      if (std::endian::native == std::endian::little && 8 * g + 8 <= w)
        std::memcpy(&eight, line + 8 * g, 8);
      else
        for (int i = 0; i < 8 && 8 * g + i < w; ++i)
          eight |= static_cast<std::uint64_t>(line[8 * g + i]) << (8 * i);
      for (int plane = 0; plane < 4; ++plane)
        row[plane * plane_bytes + g] = plane_byte(eight >> plane);
    }
    std::int16_t* out = array.data() + 2 + r * row_bytes / 2;
    for (int e = 0; e < row_bytes / 2; ++e)
      out[e] =
          static_cast<std::int16_t>(static_cast<std::uint16_t>(row[2 * e] | (row[2 * e + 1] << 8)));
  }
  return true;
}

void put_picture(Screen& s, int x, int y, std::span<const std::int16_t> array, PutAction action) {
  const auto room = static_cast<std::ptrdiff_t>(array.size());
  if (room < 2) return;
  const int w = array[0], h = array[1];
  if (w <= 0 || h <= 0 || picture_elements(w, h) > room) return;
  const int plane_bytes = (w + 7) / 8;
  const int row_bytes = 4 * plane_bytes;
  // The picture's columns inside the clip rectangle.
  const int c0 = std::max(0, s.clip.x1 - x), c1 = std::min(w - 1, s.clip.x2 - x);
  if (c0 > c1) return;
  for (int r = 0; r < h; ++r) {
    const int sy = y + r;
    if (sy < s.clip.y1 || sy > s.clip.y2) continue;
    std::uint8_t* line = &s.pixels[static_cast<std::size_t>(sy) * ScreenWidth];
    for (int g = c0 / 8; g <= c1 / 8; ++g) {
      std::uint64_t eight = 0;
      for (int plane = 0; plane < 4; ++plane)
        eight |= PlaneSpread[picture_byte(array.data(), r * row_bytes + plane * plane_bytes + g)]
                 << plane;
      const int first = std::max(c0, 8 * g), last = std::min(c1, 8 * g + 7);
      if constexpr (std::endian::native == std::endian::little) {
        // Eight pixels of the screen at once: the word's lowest byte lies first.
        if (last - first == 7) {
          std::uint64_t screen_eight = eight;
          if (action == PutAction::Xor) {
            std::memcpy(&screen_eight, &line[x + first], 8);
            screen_eight ^= eight;
          }
          std::memcpy(&line[x + first], &screen_eight, 8);
          continue;
        }
      }
      for (int c = first; c <= last; ++c) {
        const auto colour = static_cast<std::uint8_t>((eight >> (8 * (c - 8 * g))) & 15);
        std::uint8_t& px = line[x + c];
        px = action == PutAction::Xor ? static_cast<std::uint8_t>(px ^ colour) : colour;
      }
    }
    mark_row(s, sy);
  }
}

namespace {

// Bits of plane byte i of a picture array's rows where they lie in its
// element, two bytes to an element, the low byte first.
std::uint16_t byte_mask(int i, int bits) {
  return static_cast<std::uint16_t>(bits << (8 * (i % 2)));
}

}  // namespace

void set_picture_pixel(std::span<std::int16_t> array, int x, int y, int colour) {
  const int plane_bytes = (array[0] + 7) / 8;
  for (int plane = 0; plane < 4; ++plane) {
    const int i = y * 4 * plane_bytes + plane * plane_bytes + x / 8;
    const std::uint16_t bit = byte_mask(i, 0x80 >> (x % 8));
    auto e = static_cast<std::uint16_t>(array[2 + i / 2]);
    e = static_cast<std::uint16_t>((colour >> plane) & 1 ? e | bit : e & ~bit);
    array[2 + i / 2] = static_cast<std::int16_t>(e);
  }
}

bool padding_is_clear(std::span<const std::int16_t> array) {
  const int w = array[0], h = array[1];
  if (w % 8 == 0) return true;
  const int plane_bytes = (w + 7) / 8;
  const int unused = 0xFF >> (w % 8);  // the bits right of the last pixel
  for (int row_plane = 0; row_plane < 4 * h; ++row_plane) {
    const int i = row_plane * plane_bytes + plane_bytes - 1;
    if (picture_byte(array.data(), i) & unused) return false;
  }
  return true;
}

}  // namespace frame
