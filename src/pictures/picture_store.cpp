// pictures/picture_store.cpp: moving pictures between the thumbnails, the
// store and the preview.
#include "pictures/picture_store.h"

#include <cstdint>
#include <cstring>

#include "frame/colours.h"
#include "frame/device_ops.h"
#include "pictures/editor.h"

namespace pictures {

void capture_slot(Editor& ed, int slot) {
  PictureStore& st = ed.store;
  const int x = st.slot_x[slot], y = st.slot_y[slot];
  frame::capture_picture(ed.screen, x, y, x + st.picture_width - 1, y + st.picture_height - 1,
                         st.slot(slot));
}

void capture_current_picture(Editor& ed) {
  PictureStore& st = ed.store;
  frame::fill_box(ed.screen, PreviewX, PreviewY, PreviewX + MaxPictureSize,
                  PreviewY + MaxPictureSize, frame::Black);
  capture_slot(ed, st.current_slot);
  frame::put_picture(ed.screen, PreviewX, PreviewY, st.slot(st.current_slot),
                     frame::PutAction::Xor);
}

namespace {

// Whether the preview's square shows the current thumbnail, but for its
// pixel (col, row), and black beside it, as capture_current_picture draws
// it (a spun preview shows another).
bool preview_is_current(const Editor& ed, int col, int row) {
  const PictureStore& st = ed.store;
  const int s = st.current_slot, w = st.picture_width, h = st.picture_height;
  constexpr int Side = MaxPictureSize + 1;  // the preview's square, 0 ... MaxPictureSize
  static constexpr std::uint8_t Black[Side] = {};
  auto row_of = [&ed](int x, int y) { return &ed.screen.pixels[y * frame::ScreenWidth + x]; };
  auto same = [](const std::uint8_t* a, const std::uint8_t* b, int n) {
    return std::memcmp(a, b, static_cast<std::size_t>(n)) == 0;
  };
  for (int y = 0; y < Side; ++y) {
    const std::uint8_t* p = row_of(PreviewX, PreviewY + y);
    const std::uint8_t* t = row_of(st.slot_x[s], st.slot_y[s] + y);
    const int shown = y < h ? w : 0;
    const bool shows = y == row ? same(p, t, col) && same(p + col + 1, t + col + 1, w - col - 1)
                                : same(p, t, shown);
    if (!shows || !same(p + shown, Black, Side - shown)) return false;
  }
  return true;
}

}  // namespace

void capture_current_pixel(Editor& ed, int col, int row) {
  PictureStore& st = ed.store;
  const int s = st.current_slot;
  const std::span<std::int16_t> a = st.slot(s);
  // The pixel alone gives what a whole capture gives only where the entry
  // is a capture of the thumbnail already (of the picture's size, its
  // padding bits clear) and the preview shows it.
  if (col < 0 || col >= a[0] || row < 0 || row >= a[1] || a[0] != st.picture_width ||
      a[1] != st.picture_height || frame::picture_elements(a[0], a[1]) > st.room() ||
      !frame::padding_is_clear(a) || !preview_is_current(ed, col, row)) {
    capture_current_picture(ed);
    return;
  }
  const int colour = frame::read_pixel(ed.screen, st.slot_x[s] + col, st.slot_y[s] + row);
  frame::set_picture_pixel(a, col, row, colour);
  frame::plot(ed.screen, PreviewX + col, PreviewY + row, colour);
}

void draw_current_picture(Editor& ed) {
  PictureStore& st = ed.store;
  const int s = st.current_slot;
  frame::put_picture(ed.screen, st.slot_x[s], st.slot_y[s], st.slot(s), frame::PutAction::Xor);
}

void resize_picture_store(Editor& ed) {
  PictureStore& st = ed.store;
  st.last_element = estimate_elements(st.picture_width, st.picture_height);
  st.resize(st.last_element);
  for (int s = 1; s <= SlotCount; ++s) capture_slot(ed, s);
  const int c = st.current_slot;
  frame::fill_box(ed.screen, st.slot_x[c], st.slot_y[c], st.slot_x[c] + MaxPictureSize - 1,
                  st.slot_y[c] + MaxPictureSize - 1, frame::Black);
  draw_current_picture(ed);
}

void refresh_thumbnails(Editor& ed) {
  PictureStore& st = ed.store;
  for (int s = 1; s <= SlotCount; ++s) {
    capture_slot(ed, s);
    // One column and one row beyond the picture, which removes what a
    // larger size left there.
    frame::fill_box(ed.screen, st.slot_x[s], st.slot_y[s], st.slot_x[s] + st.picture_width,
                    st.slot_y[s] + st.picture_height, frame::Black);
    frame::put_picture(ed.screen, st.slot_x[s], st.slot_y[s], st.slot(s), frame::PutAction::Xor);
  }
  frame::fill_box(ed.screen, PreviewX, PreviewY, PreviewX + MaxPictureSize,
                  PreviewY + MaxPictureSize, frame::Black);
  frame::put_picture(ed.screen, PreviewX, PreviewY, st.slot(st.current_slot),
                     frame::PutAction::Xor);
}

void mark_current_slot(Editor& ed, int colour) {
  PictureStore& st = ed.store;
  const int x = st.slot_x[st.current_slot], y = st.slot_y[st.current_slot];
  const int w = st.picture_width, h = st.picture_height;
  // A line MarkGap left of the picture from MarkGap below its top, and a bar
  // of MarkBar rows from MarkGap below it.
  constexpr int MarkGap = 2, MarkBar = 3;
  frame::draw_line(ed.screen, x - MarkGap, y + MarkGap, x - MarkGap, y + h + MarkGap, colour);
  frame::fill_box(ed.screen, x - MarkGap, y + h + MarkGap, x + w + MarkGap - 1,
                  y + h + MarkGap + MarkBar - 1, colour);
}

void edit_pause(Editor& ed) { frame::pause_for(ed, EditPause_s); }

void shift_pause(Editor& ed) { frame::pause_for(ed, ShiftPause_s); }

}  // namespace pictures
