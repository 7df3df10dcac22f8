// tests/picture_forms.h: the four forms of the current picture (grid boxes,
// thumbnail, store entry, preview) as rows of hex digits, for the tests of
// the picture tools.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/editor.h"
#include "editing/grid_editor.h"
#include "frame/screen.h"
#include "pictures/picture_store.h"
#include "support/grid_invariant.h"
#include "support/test_support.h"

namespace picture_forms {

using Rows = std::vector<std::string>;

inline char hex_digit(int v) { return "0123456789abcdef"[v & 15]; }

// Makes `rows` the current picture at its own size: thumbnail, grid boxes,
// store entry and preview.
inline void load_current(Editor& ed, const Rows& rows) {
  pictures::PictureStore& st = ed.store;
  st.picture_height = static_cast<int>(rows.size());
  st.picture_width = static_cast<int>(rows[0].size());
  const int x0 = st.slot_x[st.current_slot], y0 = st.slot_y[st.current_slot];
  frame::fill_box(ed.screen, x0, y0, x0 + 49, y0 + 49, 0);
  test_support::draw_rows(ed.screen, x0, y0, rows);
  for (int row = 0; row < st.picture_height; ++row)
    for (int col = 0; col < st.picture_width; ++col)
      pictures::fill_grid_box(ed, col, row, frame::read_pixel(ed.screen, x0 + col, y0 + row));
  pictures::capture_current_picture(ed);
}

inline Rows thumbnail(const Editor& ed) {
  return test_support::thumbnail_rows(ed, ed.store.current_slot);
}

inline Rows preview(const Editor& ed) {
  return test_support::read_rows(ed.screen, pictures::PreviewX, pictures::PreviewY,
                                 ed.store.picture_width, ed.store.picture_height);
}

// A box that is not all one colour shows as '?'.
inline Rows grid(const Editor& ed) { return test_support::grid_rows(ed); }

// The store entry of the current slot, drawn onto a screen of its own.
inline Rows stored(const Editor& ed) {
  const pictures::PictureStore& st = ed.store;
  const std::int16_t* array = st.slot_array(st.current_slot);
  if (array[0] != st.picture_width || array[1] != st.picture_height) return {"size differs"};
  return test_support::stored_rows(ed, st.current_slot);
}

// Rows one below the other, for readable failure messages.
inline std::string joined(const Rows& rows) {
  std::string text = "\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Grid, thumbnail, store entry and preview all show `expected`.
inline void expect_all_forms(Editor& ed, const Rows& expected) {
  const std::string want = joined(expected);
  EXPECT_EQ(joined(thumbnail(ed)), want) << "thumbnail";
  EXPECT_EQ(joined(grid(ed)), want) << "grid";
  EXPECT_EQ(joined(stored(ed)), want) << "store";
  EXPECT_EQ(joined(preview(ed)), want) << "preview";
}

// A picture of w x h pixels with colours from a fixed pseudo-random sequence;
// without black when `black` is false.
inline Rows random_picture(int w, int h, unsigned seed, bool black = true) {
  Rows rows(h, std::string(w, '0'));
  unsigned x = seed * 2654435761u + 12345u;
  for (auto& row : rows)
    for (char& c : row) {
      x = x * 1103515245u + 12345u;
      const int v = static_cast<int>((x >> 16) % (black ? 16 : 15)) + (black ? 0 : 1);
      c = hex_digit(v);
    }
  return rows;
}

// A black picture with the given pixels set.
struct Pixel {
  int col, row, colour;
};
inline Rows picture_with(int w, int h, const std::vector<Pixel>& pixels) {
  Rows rows(h, std::string(w, '0'));
  for (const Pixel& p : pixels) rows[p.row][p.col] = hex_digit(p.colour);
  return rows;
}

// A script line that clicks the middle of tool box k of the editor screen as
// it starts (50 x 50), and waits for the tool to begin.
inline std::string click_tool_box(int k) {
  test_support::TestEditor t;
  t.set_up();
  const int x = t.ed->layout.tool_icon_x[k] + 10;
  const int y = t.ed->layout.tool_icon_y[k] + 7;
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.5\n";
}

}  // namespace picture_forms
