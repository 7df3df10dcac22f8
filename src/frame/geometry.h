// frame/geometry.h: points and rectangles of the screen.
#pragma once

namespace frame {

struct Point {
  int x = 0;
  int y = 0;
};

// A rectangle by its two corners, both included.
struct Rect {
  int x1, y1, x2, y2;
  constexpr bool holds(int x, int y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
};

}  // namespace frame
