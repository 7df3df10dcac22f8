#include "editing/rotation.h"

#include <cmath>
#include <cstdint>

#include "devices/bitmap_text.h"
#include "devices/mouse.h"
#include "editing/editor.h"
#include "editing/grid_editor.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "layout/controls.h"

namespace editing {

namespace {

// How far around the preview the points of a turn may stand when the next
// turn collects them.
constexpr int TurnedMargin = 11;

constexpr double StepAnglePause_s = 0.1;
constexpr double SpinPause_s = 0.01;

// A real value stored into a 16-bit integer: to the nearest, halves to even.
std::int16_t to_int16(double v) { return static_cast<std::int16_t>(std::nearbyint(v)); }

// The 16-bit product of the pipeline; its factors (table values up to 180,
// coordinates up to 50) keep it well inside the 16-bit range.
int product(int a, int b) { return static_cast<std::int16_t>(a * b); }

void plot_points(Editor& ed, bool in_colour) {
  const RotationState& r = ed.rotation;
  int b = 0;
  for (int col = 0; col < r.point_columns; ++col) {
    for (int row = 0; row < r.point_rows; ++row) {
      ++b;
      if (r.point_present[b] != 1) continue;
      const ScreenPoint& p = r.screen_points[row][col];
      frame::plot(ed.screen, p.x, p.y, in_colour ? r.point_colour[b] : int{frame::Black});
    }
  }
}

// The black outlines around the board that remove points turned off it.
// Turned points lie within 36 pixels of the centre, never above y = 358, so
// some land beyond the outlines; the rest of that area (layout::BoardSurround,
// below the current-slot marker and empty on the editor screen) is cleared
// too, keeping only the w x h board.
void clear_board_surround(Editor& ed) {
  const int w = ed.store.picture_width;
  const int h = ed.store.picture_height;
  for (int i = 1; i <= layout::BoardClearOutlines; ++i)
    frame::draw_box(ed.screen, pictures::PreviewX - i, pictures::PreviewY - i,
                    pictures::PreviewX + w + i, pictures::PreviewY + h + i, frame::Black);
  constexpr int Left = layout::BoardSurround.x1, Top = layout::BoardSurround.y1;
  constexpr int Right = layout::BoardSurround.x2, Bottom = layout::BoardSurround.y2;
  frame::fill_box(ed.screen, Left, Top, Right, pictures::PreviewY - 1, frame::Black);
  frame::fill_box(ed.screen, Left, pictures::PreviewY + h, Right, Bottom, frame::Black);
  frame::fill_box(ed.screen, Left, pictures::PreviewY, pictures::PreviewX - 1,
                  pictures::PreviewY + h - 1, frame::Black);
  frame::fill_box(ed.screen, pictures::PreviewX + w, pictures::PreviewY, Right,
                  pictures::PreviewY + h - 1, frame::Black);
}

// Captures the w x h board into the current slot's thumbnail and refreshes
// grid, store and preview from it.
void store_board(Editor& ed) {
  pictures::PictureStore& st = ed.store;
  const int w = st.picture_width;
  const int h = st.picture_height;
  const int x0 = st.slot_x[st.current_slot];
  const int y0 = st.slot_y[st.current_slot];
  frame::fill_box(ed.screen, x0, y0, x0 + w - 1, y0 + h - 1, frame::Black);
  pictures::resize_scratch(st, pictures::estimate_elements(w, h));
  frame::capture_picture(ed.screen, pictures::PreviewX, pictures::PreviewY,
                         pictures::PreviewX + w - 1, pictures::PreviewY + h - 1,
                         st.scratch_picture);
  frame::put_picture(ed.screen, x0, y0, st.scratch_picture, frame::PutAction::Xor);
  pictures::grid_from_thumbnail(ed);
}

}  // namespace

void collect_points(Editor& ed) {
  RotationState& r = ed.rotation;
  const int w = ed.store.picture_width;
  const int h = ed.store.picture_height;
  r.point_present.fill(0);
  r.point_colour.fill(0);
  r.point_columns = w;
  r.point_rows = h;
  int b = 0;
  for (int col = 0; col < w; ++col) {
    for (int row = 0; row < h; ++row) {
      ++b;
      const int v =
          frame::read_pixel(ed.screen, pictures::PreviewX + col, pictures::PreviewY + row);
      if (v == 0) continue;
      r.point_present[b] = 1;
      r.point_colour[b] = static_cast<std::int16_t>(v);
      frame::plot(ed.screen, pictures::PreviewX + col, pictures::PreviewY + row, frame::Black);
      r.source_points[row][col] = {static_cast<std::int16_t>(row), static_cast<std::int16_t>(col),
                                   static_cast<std::int16_t>(row)};
    }
  }
  // The preview and the points a turn left around it.
  frame::fill_box(ed.screen, pictures::PreviewX - TurnedMargin, pictures::PreviewY - TurnedMargin,
                  pictures::PreviewX + w + TurnedMargin, pictures::PreviewY + h + TurnedMargin,
                  frame::Black);
}

void transform_points(Editor& ed) {
  RotationState& r = ed.rotation;
  const auto& S = r.sin_table;
  const auto& C = r.cos_table;
  const int al = r.rotation_alpha;
  const int be = r.rotation_beta;
  const int ga = r.rotation_gamma;
  const int fw = r.point_columns / 2;
  const int fh = r.point_rows / 2;
  int n = 0;
  for (int col = 0; col < r.point_columns; ++col) {
    for (int row = 0; row < r.point_rows; ++row) {
      ++n;
      if (r.point_present[n] != 1) continue;
      const SourcePoint& p = r.source_points[row][col];
      const std::int16_t a = to_int16((product(C[al], p.p1) - product(S[al], p.p2)) / 180.0 - fw);
      const std::int16_t z = to_int16((product(S[al], p.p1) + product(C[al], p.p2)) / 180.0);
      const std::int16_t b = to_int16((product(C[be], p.p0) - product(S[be], z)) / 180.0 + fh);
      const std::int16_t u = to_int16((product(C[ga], b) - product(S[ga], a)) / 180.0);
      const std::int16_t t = to_int16((product(S[ga], b) + product(C[ga], a)) / 180.0);
      ScreenPoint& q = r.screen_points[row][col];
      q.x = to_int16(static_cast<double>(product(r.rotation_scale_num, u)) / r.rotation_scale_den +
                     pictures::PreviewX + fw);
      q.y = to_int16(static_cast<double>(product(r.rotation_scale_num, t)) / r.rotation_scale_den +
                     pictures::PreviewY + fh);
    }
  }
}

void draw_points(Editor& ed) { plot_points(ed, true); }

void erase_points(Editor& ed) { plot_points(ed, false); }

std::string format_angle(Editor& ed) {
  std::string text = std::to_string(ed.layout.rotation_angle);
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  // Up to x 425: the field as the screen set-up draws it holds four
  // characters (" 100"), one more than the three digits drawn here.
  const layout::Rect& field = layout::AngleDigits;
  frame::fill_box(ed.screen, field.x1, field.y1, field.x2, field.y2, frame::Black);
  return text;
}

void step_angle(Editor& ed, int d) {
  int& angle = ed.layout.rotation_angle;
  devices::mouse_hide(ed);
  if (d < 0) {
    --angle;
    if (angle < 1) angle = 360;
  } else {
    ++angle;
    if (angle >= 360) angle = 0;
  }
  const std::string text = format_angle(ed);
  devices::draw_text(ed.screen, text, layout::AngleText.x, layout::AngleText.y, frame::Yellow, 1);
  devices::mouse_show(ed);
  frame::pause_for(ed, StepAnglePause_s);
}

void spin_preview(Editor& ed, int step) {
  RotationState& r = ed.rotation;
  collect_points(ed);
  r.rotation_gamma = 270;
  transform_points(ed);
  draw_points(ed);
  erase_points(ed);
  do {
    devices::mouse_state(ed);
    transform_points(ed);
    draw_points(ed);
    frame::pause_for(ed, SpinPause_s);
    r.rotation_gamma += step;
    if (r.rotation_gamma > 360) r.rotation_gamma = 1;
    if (r.rotation_gamma < 0) r.rotation_gamma = 360;
    erase_points(ed);
  } while (ed.pointer.mouse_buttons == 1);
  // The last frame shown in the loop stays on the board.
  draw_points(ed);
  clear_board_surround(ed);
}

void apply_rotation(Editor& ed) {
  RotationState& r = ed.rotation;
  collect_points(ed);
  frame::fill_box(ed.screen, pictures::PreviewX, pictures::PreviewY,
                  pictures::PreviewX + pictures::MaxPictureSize,
                  pictures::PreviewY + pictures::MaxPictureSize, frame::Black);
  r.rotation_gamma = 270 + ed.layout.rotation_angle;
  if (r.rotation_gamma >= 360) r.rotation_gamma -= 360;
  transform_points(ed);
  draw_points(ed);
  clear_board_surround(ed);
  store_board(ed);
}

void accept_board(Editor& ed) { store_board(ed); }

}  // namespace editing
