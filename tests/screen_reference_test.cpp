// The fast screen operations against plain versions written for reading,
// one pixel at a time, over random screens: the span flood fill against a
// fill that visits pixel by pixel, and the eight-pixels-at-once capture and
// put against loops over single pixels and single bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "frame/screen.h"

namespace {

using frame::Screen;
using frame::ScreenHeight;
using frame::ScreenWidth;

bool in_clip(const Screen& s, int x, int y) {
  return s.clip.x1 <= x && x <= s.clip.x2 && s.clip.y1 <= y && y <= s.clip.y2;
}

std::uint8_t& pixel(Screen& s, int x, int y) { return s.pixels[y * ScreenWidth + x]; }

// Every pixel reachable from (x, y) through its four neighbours without
// crossing the border colour or the clip rectangle takes the paint colour.
void plain_flood_fill(Screen& s, int x, int y, int paint, int border) {
  if (!in_clip(s, x, y) || pixel(s, x, y) == border) return;
  std::vector<bool> seen(s.pixels.size());
  std::vector<std::pair<int, int>> todo{{x, y}}, reached;
  seen[y * ScreenWidth + x] = true;
  while (!todo.empty()) {
    const auto [px, py] = todo.back();
    todo.pop_back();
    reached.emplace_back(px, py);
    const std::pair<int, int> next[] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
    for (const auto& [nx, ny] : next)
      if (in_clip(s, nx, ny) && !seen[ny * ScreenWidth + nx] && pixel(s, nx, ny) != border) {
        seen[ny * ScreenWidth + nx] = true;
        todo.emplace_back(nx, ny);
      }
  }
  for (const auto& [px, py] : reached) pixel(s, px, py) = static_cast<std::uint8_t>(paint);
}

// The picture array's byte i: two bytes to an element, the low byte first.
int array_byte(const std::vector<std::int16_t>& a, int i) {
  const auto e = static_cast<std::uint16_t>(a[2 + i / 2]);
  return i % 2 == 0 ? e & 0xFF : e >> 8;
}

void set_array_byte(std::vector<std::int16_t>& a, int i, int value) {
  auto e = static_cast<std::uint16_t>(a[2 + i / 2]);
  e = i % 2 == 0 ? static_cast<std::uint16_t>((e & 0xFF00) | value)
                 : static_cast<std::uint16_t>((e & 0x00FF) | (value << 8));
  a[2 + i / 2] = static_cast<std::int16_t>(e);
}

// Byte of plane p for the pixels 8 g ... 8 g + 7 of row r; bit 7 the leftmost.
int plane_byte_index(int w, int r, int plane, int g) {
  const int plane_bytes = (w + 7) / 8;
  return r * 4 * plane_bytes + plane * plane_bytes + g;
}

// The rectangle as a picture array; empty when it does not fit `room` or
// leaves the screen.
std::vector<std::int16_t> plain_capture(const Screen& s, int x1, int y1, int x2, int y2, int room) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 < 0 || y1 < 0 || x2 >= ScreenWidth || y2 >= ScreenHeight) return {};
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  if (frame::picture_elements(w, h) > room) return {};
  std::vector<std::int16_t> a(frame::picture_elements(w, h));
  a[0] = static_cast<std::int16_t>(w);
  a[1] = static_cast<std::int16_t>(h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      for (int plane = 0; plane < 4; ++plane)
        if ((s.at(x1 + c, y1 + r) >> plane) & 1) {
          const int i = plane_byte_index(w, r, plane, c / 8);
          set_array_byte(a, i, array_byte(a, i) | (0x80 >> (c % 8)));
        }
  return a;
}

void plain_put(Screen& s, int x, int y, const std::vector<std::int16_t>& a, int room,
               frame::PutAction action) {
  if (room < 2) return;
  const int w = a[0], h = a[1];
  if (w <= 0 || h <= 0 || frame::picture_elements(w, h) > room) return;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      if (!in_clip(s, x + c, y + r)) continue;
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane)
        if (array_byte(a, plane_byte_index(w, r, plane, c / 8)) & (0x80 >> (c % 8)))
          colour |= 1 << plane;
      std::uint8_t& p = pixel(s, x + c, y + r);
      p = static_cast<std::uint8_t>(action == frame::PutAction::Xor ? p ^ colour : colour);
    }
}

// A screen of random colours; `colours` of them, so that borders and open
// areas of several sizes appear. A clip rectangle on every second screen.
std::unique_ptr<Screen> random_screen(std::mt19937& rng, int colours) {
  auto s = std::make_unique<Screen>();
  std::uniform_int_distribution<int> colour(0, colours - 1);
  for (auto& p : s->pixels) p = static_cast<std::uint8_t>(colour(rng));
  if (rng() % 2) {
    std::uniform_int_distribution<int> xs(0, ScreenWidth - 1), ys(0, ScreenHeight - 1);
    int x1 = xs(rng), x2 = xs(rng), y1 = ys(rng), y2 = ys(rng);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    s->clip = {x1, y1, x2, y2};
  }
  return s;
}

TEST(FastAgainstPlain, FloodFill) {
  std::mt19937 rng(11);
  // Two colours give long winding borders, more give small islands; on a
  // screen of three, paint may equal a colour inside the area or the border.
  for (int colours : {2, 3, 6, 16})
    for (int round = 0; round < 25; ++round) {
      auto fast = random_screen(rng, colours);
      auto plain = std::make_unique<Screen>(*fast);
      const int x = static_cast<int>(rng() % ScreenWidth),
                y = static_cast<int>(rng() % ScreenHeight);
      const int paint = static_cast<int>(rng() % 16), border = static_cast<int>(rng() % colours);
      frame::flood_fill(*fast, x, y, paint, border);
      plain_flood_fill(*plain, x, y, paint, border);
      ASSERT_TRUE(fast->pixels == plain->pixels)
          << colours << " colours, round " << round << ": fill from (" << x << ", " << y
          << ") with " << paint << " up to " << border;
    }
}

TEST(FastAgainstPlain, CaptureAndPut) {
  std::mt19937 rng(23);
  std::uniform_int_distribution<int> size(1, 70), xs(-80, ScreenWidth + 10),
      ys(-80, ScreenHeight + 10);
  for (int round = 0; round < 400; ++round) {
    auto fast = random_screen(rng, 16);
    auto plain = std::make_unique<Screen>(*fast);
    // A rectangle of any size and place, some of them off the screen, and
    // rooms from too small to ample.
    const int x1 = xs(rng), y1 = ys(rng);
    const int x2 = x1 + (rng() % 2 ? 1 : -1) * (size(rng) - 1), y2 = y1 + size(rng) - 1;
    const int w = std::abs(x2 - x1) + 1, h = y2 - y1 + 1;
    const int room = frame::picture_elements(w, h) + static_cast<int>(rng() % 5) - 1;
    std::vector<std::int16_t> captured(std::max(room, 2), 0x5a5a);
    const bool done =
        frame::capture_picture(*fast, x1, y1, x2, y2, std::span(captured).first(room));
    const std::vector<std::int16_t> expected = plain_capture(*plain, x1, y1, x2, y2, room);
    ASSERT_EQ(done, !expected.empty()) << "round " << round;
    if (done) {
      captured.resize(expected.size());
      ASSERT_EQ(captured, expected) << "round " << round << ": " << w << " x " << h;
    }

    // A picture of random plane bytes, put anywhere, into the clip.
    std::vector<std::int16_t> picture(frame::picture_elements(w, h));
    picture[0] = static_cast<std::int16_t>(w);
    picture[1] = static_cast<std::int16_t>(h);
    for (std::size_t e = 2; e < picture.size(); ++e) picture[e] = static_cast<std::int16_t>(rng());
    const auto action = rng() % 2 ? frame::PutAction::Xor : frame::PutAction::Pset;
    const int px = xs(rng), py = ys(rng);
    const int put_room = static_cast<int>(picture.size()) - (rng() % 8 == 0 ? 1 : 0);
    frame::put_picture(*fast, px, py, std::span(picture).first(put_room), action);
    plain_put(*plain, px, py, picture, put_room, action);
    ASSERT_TRUE(fast->pixels == plain->pixels)
        << "round " << round << ": " << w << " x " << h << " put at (" << px << ", " << py << ")";
  }
}

}  // namespace
