// checks/expected_screen.cpp: the editor screen as a redraw draws it, for the
// checks.
#include "checks/expected_screen.h"

#include <cstring>

#include "frame/colours.h"
#include "layout/screen_layout.h"
#include "pictures/grid.h"
#include "pictures/picture_store.h"

namespace checks {

// Leaves the wanted redraw at the front of drawn, where runs() and expected_row() read it, and the
// same pixels in ed.screen, which draw_hint draws on.
void ExpectedScreen::draw(const Editor& from, const Key& k) {
  key = k;
  hint_known = false;
  ed.store = from.store;
  ed.layout = from.layout;
  const auto kept =
      std::find_if(drawn.begin(), drawn.end(), [&](const Drawn& d) { return d.key == k; });
  if (kept != drawn.end()) {
    // Moving the reused entry to the front keeps the list in order of last use, so the pop_back
    // below drops the one unused longest.
    std::rotate(drawn.begin(), kept, kept + 1);
    std::copy(drawn.front().pixels.begin(), drawn.front().pixels.end(), ed.screen.pixels.begin());
    mark_rows(ed.screen, 0, frame::ScreenHeight - 1);
    return;
  }
  layout::redraw_editor_screen(ed);
  pictures::mark_current_slot(ed, frame::LightRed);
  if (drawn.size() == Kept) drawn.pop_back();
  drawn.insert(drawn.begin(), Drawn{k, {ed.screen.pixels.begin(), ed.screen.pixels.end()}, {}});
  // The masked rectangles: the grid with its lines is checked box by box
  // with the pictures.
  struct Box {
    int x1, y1, x2, y2;
  };
  std::vector<Box> masked = {
      {AngleX1, AngleY1, AngleX2, AngleY2},
      {BoardX1, BoardY1, BoardX2, BoardY2},
      {IndicatorX1, IndicatorY1, IndicatorX2, IndicatorY2},
      {0, 0, pictures::BoxPitch * k.w, pictures::BoxPitch * k.h},
  };
  const pictures::PictureStore& st = ed.store;
  for (int slot = 1; slot <= pictures::SlotCount; ++slot)
    masked.push_back(
        {st.slot_x[slot], st.slot_y[slot], st.slot_x[slot] + k.w - 1, st.slot_y[slot] + k.h - 1});
  // Sorted by left edge, the rectangles can be cut out of each row in one sweep from left to
  // right.
  std::sort(masked.begin(), masked.end(), [](const Box& a, const Box& b) { return a.x1 < b.x1; });
  for (int y = 0; y < frame::ScreenHeight; ++y) {
    int x = 0;  // the first column not yet masked or compared
    for (const Box& m : masked) {
      if (y < m.y1 || y > m.y2) continue;
      if (m.x1 > x) drawn.front().runs[y].push_back({x, m.x1});
      // The max copes with overlaps: masks 10-20 and 15-18 leave the runs 0 to before 10 and 21 to
      // before ScreenWidth, as the second mask must not pull x back to 19.
      x = std::max(x, m.x2 + 1);
    }
    if (x < frame::ScreenWidth) drawn.front().runs[y].push_back({x, frame::ScreenWidth});
  }
}

// Needs a draw first, since the hint's rows are found by comparing ed.screen with the plain pixels
// at the front of drawn.
void ExpectedScreen::draw_hint(bool shown, int tool) {
  hint_known = true;
  hint_shown = shown;
  hint_tool = tool;
  // An empty range, so that expected_row takes no row from hint_rows.
  hint_y1 = 0;
  hint_y2 = -1;
  if (!shown) return;
  layout::draw_hint(ed, tool);
  const std::vector<std::uint8_t>& plain = drawn.front().pixels;
  auto row = [](auto& pixels, int y) {
    return pixels.data() + static_cast<std::size_t>(y) * frame::ScreenWidth;
  };
  for (int y = 0; y < frame::ScreenHeight; ++y) {
    if (std::memcmp(row(ed.screen.pixels, y), row(plain, y), frame::ScreenWidth) == 0) continue;
    // True only until the first differing row: if rows 470 and 473 differ, the range becomes
    // 470-473, with the equal rows between them included.
    if (hint_y2 < hint_y1) hint_y1 = y;
    hint_y2 = y;
  }
  hint_rows.assign(row(ed.screen.pixels, hint_y1), row(ed.screen.pixels, hint_y2 + 1));
  // Takes the hint off again, so that the next draw_hint starts from the plain screen.
  std::copy(row(plain, hint_y1), row(plain, hint_y2 + 1), row(ed.screen.pixels, hint_y1));
  mark_rows(ed.screen, hint_y1, hint_y2);
}

}  // namespace checks
