// frame/screen.cpp: the drawing operations on the buffer of colour numbers.
#include "frame/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
  std::fill(&s.pixels[y * ScreenWidth + x1], &s.pixels[y * ScreenWidth + x2] + 1,
            static_cast<std::uint8_t>(colour & 15));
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

void flood_fill(Screen& s, int x, int y, int paint, int border) {
  if (!inside_clip(s, x, y) || s.at(x, y) == border) return;
  const int w = s.clip.x2 - s.clip.x1 + 1;
  const int h = s.clip.y2 - s.clip.y1 + 1;
  std::vector<bool> seen(static_cast<std::size_t>(w) * h);
  std::vector<std::pair<int, int>> stack{{x, y}};
  seen[(y - s.clip.y1) * w + (x - s.clip.x1)] = true;
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    s.pixels[py * ScreenWidth + px] = static_cast<std::uint8_t>(paint & 15);
    mark_row(s, py);
    const int nx[4] = {px - 1, px + 1, px, px};
    const int ny[4] = {py, py, py - 1, py + 1};
    for (int i = 0; i < 4; ++i) {
      if (!inside_clip(s, nx[i], ny[i])) continue;
      std::size_t k = static_cast<std::size_t>(ny[i] - s.clip.y1) * w + (nx[i] - s.clip.x1);
      if (seen[k] || s.at(nx[i], ny[i]) == border) continue;
      seen[k] = true;
      stack.emplace_back(nx[i], ny[i]);
    }
  }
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

bool capture_picture(const Screen& s, int x1, int y1, int x2, int y2, std::int16_t* array,
                     int room) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 < 0 || y1 < 0 || x2 >= ScreenWidth || y2 >= ScreenHeight) return false;
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  const int plane_bytes = (w + 7) / 8;
  const int row_bytes = 4 * plane_bytes;
  if (picture_elements(w, h) > room) return false;
  array[0] = static_cast<std::int16_t>(w);
  array[1] = static_cast<std::int16_t>(h);
  auto* bytes = reinterpret_cast<std::uint8_t*>(&array[2]);
  std::fill(bytes, bytes + static_cast<std::size_t>(h) * row_bytes, 0);
  for (int r = 0; r < h; ++r) {
    std::uint8_t* row = bytes + static_cast<std::size_t>(r) * row_bytes;
    for (int c = 0; c < w; ++c) {
      int colour = s.at(x1 + c, y1 + r);
      auto bit = static_cast<std::uint8_t>(0x80 >> (c & 7));
      for (int plane = 0; plane < 4; ++plane)
        if (colour & (1 << plane)) row[plane * plane_bytes + c / 8] |= bit;
    }
  }
  // The bytes were written in memory order; store them low byte first.
  for (int e = 0; e < h * row_bytes / 2; ++e) {
    std::uint8_t lo = bytes[2 * e], hi = bytes[2 * e + 1];
    array[2 + e] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
  }
  return true;
}

void put_picture(Screen& s, int x, int y, const std::int16_t* array, int room, PutAction action) {
  if (room < 2) return;
  const int w = array[0], h = array[1];
  if (w <= 0 || h <= 0 || picture_elements(w, h) > room) return;
  const int plane_bytes = (w + 7) / 8;
  const int row_bytes = 4 * plane_bytes;
  auto byte_at = [&](int index) {
    auto v = static_cast<std::uint16_t>(array[2 + index / 2]);
    return static_cast<std::uint8_t>(index % 2 == 0 ? v & 0xFF : v >> 8);
  };
  for (int r = 0; r < h; ++r) {
    const int sy = y + r;
    if (sy < s.clip.y1 || sy > s.clip.y2) continue;
    for (int c = 0; c < w; ++c) {
      const int sx = x + c;
      if (!inside_clip(s, sx, sy)) continue;
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane)
        if (byte_at(r * row_bytes + plane * plane_bytes + c / 8) & (0x80 >> (c & 7)))
          colour |= 1 << plane;
      std::uint8_t& px = s.pixels[sy * ScreenWidth + sx];
      px = static_cast<std::uint8_t>(action == PutAction::Xor ? (px ^ colour) : colour);
    }
    if (x <= s.clip.x2 && x + w - 1 >= s.clip.x1) mark_row(s, sy);
  }
}

}  // namespace frame
