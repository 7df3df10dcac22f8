// editing/transforms.cpp: the tool-panel transforms and the cyclic shifts.
//
// The tool-panel transforms write their result pixel by pixel onto the board
// at (520, 380), reading the current thumbnail, then capture the board and
// put it back onto the cleared thumbnail. The loop orders matter: where two
// writes meet in the middle column or row, the later one wins. The shifts
// move rows or columns of the thumbnail with the scratch arrays. Every
// transform ends with grid_from_thumbnail, which refreshes grid, store and
// preview and pauses.
#include "editing/transforms.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "devices/mouse.h"
#include "editing/editor.h"
#include "editing/grid_editor.h"
#include "frame/colours.h"

namespace editing {

namespace {

enum class BoardTransform {
  MirrorHorizontal,
  MirrorLeftToRight,
  MirrorTopToBottom,
  MirrorTopToBottomReversed,
  Rotate90
};

constexpr int BoardRight = 570;
constexpr int BoardBottom = 430;
// rotate_90 of a picture higher than wide writes left of the board.
constexpr int RotateSpillLeft = 470;

// The last index of the part that stays: (n - 1) / 2 rounded, a half to even.
int middle(int n) { return static_cast<int>(std::nearbyint((n - 1) / 2.0)); }

struct Picture {
  Editor& ed;
  int w, h, x0, y0;

  explicit Picture(Editor& e)
      : ed(e),
        w(e.store.picture_width),
        h(e.store.picture_height),
        x0(e.store.slot_x[e.store.current_slot]),
        y0(e.store.slot_y[e.store.current_slot]) {}

  int source(int c, int r) const { return frame::read_pixel(ed.screen, x0 + c, y0 + r); }
  void board(int c, int r, int v) {
    frame::plot(ed.screen, pictures::PreviewX + c, pictures::PreviewY + r, v);
  }
  void clear_thumbnail() {
    frame::fill_box(ed.screen, x0, y0, x0 + w - 1, y0 + h - 1, frame::Black);
  }
};

void write_board(Picture& f, BoardTransform t) {
  const int w = f.w;
  const int h = f.h;
  switch (t) {
    case BoardTransform::MirrorHorizontal:
      for (int r = h - 1; r >= 0; --r)
        for (int c = w - 1; c >= 0; --c) f.board(w - 1 - c, r, f.source(c, r));
      break;
    case BoardTransform::MirrorLeftToRight: {
      const int m = middle(w);
      for (int r = 0; r < h; ++r) {
        for (int c = 0; c <= m; ++c) {
          const int v = f.source(c, r);
          f.board(c, r, v);
          f.board(w - 1 - c, r, v);
        }
      }
      break;
    }
    case BoardTransform::MirrorTopToBottom:
    case BoardTransform::MirrorTopToBottomReversed: {
      const int m = middle(h);
      for (int r = 0; r <= m; ++r)
        for (int c = 0; c < w; ++c) f.board(c, r, f.source(c, r));
      const bool reversed = t == BoardTransform::MirrorTopToBottomReversed;
      for (int e = 0; e <= m; ++e)
        for (int c = 0; c < w; ++c) f.board(reversed ? w - 1 - c : c, h - 1 - e, f.source(c, e));
      break;
    }
    case BoardTransform::Rotate90:
      for (int d = 0; d < h; ++d)
        for (int e = 0; e < w; ++e) f.board(w - 1 - d, e, f.source(e, d));
      break;
  }
}

void run_board_transform(Editor& ed, BoardTransform t) {
  Picture f(ed);
  pictures::PictureStore& st = ed.store;
  pictures::resize_scratch(st, pictures::estimate_elements(f.w, f.h));
  devices::mouse_hide(ed);
  frame::fill_box(ed.screen, pictures::PreviewX, pictures::PreviewY, BoardRight, BoardBottom,
                  frame::Black);
  write_board(f, t);
  f.clear_thumbnail();
  frame::capture_picture(ed.screen, pictures::PreviewX, pictures::PreviewY,
                         pictures::PreviewX + f.w - 1, pictures::PreviewY + f.h - 1,
                         st.scratch_picture);
  if (t == BoardTransform::Rotate90)
    frame::fill_box(ed.screen, RotateSpillLeft, pictures::PreviewY, BoardRight, BoardBottom,
                    frame::Black);
  frame::put_picture(ed.screen, f.x0, f.y0, st.scratch_picture, frame::PutAction::Xor);
  pictures::grid_from_thumbnail(ed);
  devices::mouse_show(ed);
}

// Captures a rectangle of the screen into a scratch array.
void capture(Editor& ed, int x1, int y1, int x2, int y2, std::vector<std::int16_t>& array) {
  frame::capture_picture(ed.screen, x1, y1, x2, y2, array);
}

void put(Editor& ed, int x, int y, const std::vector<std::int16_t>& array) {
  frame::put_picture(ed.screen, x, y, array, frame::PutAction::Xor);
}

void resize_line(std::vector<std::int16_t>& line, int bound) { line.assign(bound + 1, 0); }

// The scratch arrays of the shifts down, right and left, which move the
// rest of the picture as one block.
void resize_for_block_shift(Picture& f, ShiftAxis axis) {
  pictures::PictureStore& st = f.ed.store;
  if (axis == ShiftAxis::Vertical) {
    resize_line(st.scratch_line_1, f.w);
    resize_line(st.scratch_line_2, f.w);
  } else {
    resize_line(st.scratch_line_2, static_cast<int>(std::floor(2.875 * f.h)) + 4);
  }
  pictures::resize_scratch(st, pictures::estimate_elements(f.w, f.h));
}

}  // namespace

void mirror_horizontal(Editor& ed) { run_board_transform(ed, BoardTransform::MirrorHorizontal); }
void mirror_left_to_right(Editor& ed) {
  run_board_transform(ed, BoardTransform::MirrorLeftToRight);
}
void mirror_top_to_bottom(Editor& ed) {
  run_board_transform(ed, BoardTransform::MirrorTopToBottom);
}
void mirror_top_to_bottom_reversed(Editor& ed) {
  run_board_transform(ed, BoardTransform::MirrorTopToBottomReversed);
}
void rotate_90(Editor& ed) { run_board_transform(ed, BoardTransform::Rotate90); }

void shift(Editor& ed, ShiftAxis axis, int by) {
  Picture f(ed);
  pictures::PictureStore& st = ed.store;
  devices::mouse_hide(ed);
  resize_for_block_shift(f, axis);
  const bool vertical = axis == ShiftAxis::Vertical;
  const int n = vertical ? f.h : f.w;
  std::vector<std::int16_t>& line = vertical ? st.scratch_line_1 : st.scratch_line_2;
  // Lines first ... last of the thumbnail across the axis.
  auto capture_lines = [&](int first, int last, std::vector<std::int16_t>& into) {
    if (vertical)
      capture(ed, f.x0, f.y0 + first, f.x0 + f.w - 1, f.y0 + last, into);
    else
      capture(ed, f.x0 + first, f.y0, f.x0 + last, f.y0 + f.h - 1, into);
  };
  auto put_at = [&](int first, const std::vector<std::int16_t>& what) {
    put(ed, vertical ? f.x0 : f.x0 + first, vertical ? f.y0 + first : f.y0, what);
  };
  const bool forward = by > 0;
  // The line that comes back in on the other side, and the block of the
  // others. Going up, the rows move one by one, the row just below the
  // picture last: the block takes that row along into the last row, where
  // the first row is then put over it.
  capture_lines(forward ? n - 1 : 0, forward ? n - 1 : 0, line);
  if (forward)
    capture_lines(0, n - 2, st.scratch_picture);
  else
    capture_lines(1, vertical ? n : n - 1, st.scratch_picture);
  f.clear_thumbnail();
  put_at(forward ? 1 : 0, st.scratch_picture);
  put_at(forward ? 0 : n - 1, line);
  pictures::grid_from_thumbnail(ed, pictures::Pause::Shift);
  devices::mouse_show(ed);
}

}  // namespace editing
