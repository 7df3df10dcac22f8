// editing/rotation_state.h: the settings, angle tables and point cloud of
// the free rotation.
#pragma once

#include <array>
#include <cstdint>

namespace editing {

// Room for the point cloud of the largest picture, 50 x 50.
constexpr int MaxPoints = 2500;
constexpr int PointGrid = 51;

// A pixel of the picture before the turn: (row, col, row).
struct SourcePoint {
  std::int16_t p0 = 0, p1 = 0, p2 = 0;
};

// Where a point lands on the screen.
struct ScreenPoint {
  std::int16_t x = 0, y = 0;
};

struct RotationState {
  // 180 x sine and cosine of each whole degree, rounded down.
  std::array<std::int16_t, 361> sin_table{};
  std::array<std::int16_t, 361> cos_table{};
  int rotation_alpha = 0;
  int rotation_beta = 180;
  int rotation_gamma = 0;
  int rotation_scale_num = 70;
  int rotation_scale_den = 70;

  // Point b = col * rows + row + 1 of the cloud (index 0 unused).
  std::array<std::int16_t, MaxPoints + 1> point_present{};
  std::array<std::int16_t, MaxPoints + 1> point_colour{};
  // Indexed [row][col].
  std::array<std::array<SourcePoint, PointGrid>, PointGrid> source_points{};
  std::array<std::array<ScreenPoint, PointGrid>, PointGrid> screen_points{};
  // The point range fixed by collect_points: columns 0 ... point_columns - 1,
  // rows 0 ... point_rows - 1.
  int point_columns = 0;
  int point_rows = 0;
};

// Fills the angle tables (k = 0.017452778, the single-precision 3.1415/180).
void fill_angle_tables(RotationState& r);

}  // namespace editing
