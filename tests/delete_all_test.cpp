// Deleting all pictures: the question, its keys, and the cleared store.
#include "editing/delete_all.h"

#include <gtest/gtest.h>

#include "frame/screen.h"
#include "layout/screen_layout.h"
#include "pictures/picture_store.h"
#include "support/test_support.h"

namespace {

enum class Outcome { Deleted, Cancelled, Waiting };

// An editor with pictures of w x h in every slot (colour k in slot k, one
// white pixel in the corner), plus a pixel just beyond the cleared boxes.
struct DeleteRun {
  DeleteRun(int w, int h) {
    t.set_up();
    pictures::PictureStore& st = t.ed->store;
    st.picture_width = w;
    st.picture_height = h;
    for (int k = 1; k <= 12; ++k) {
      frame::fill_box(t.ed->screen, st.slot_x[k], st.slot_y[k], st.slot_x[k] + 49,
                      st.slot_y[k] + 49, 0);
      frame::fill_box(t.ed->screen, st.slot_x[k], st.slot_y[k], st.slot_x[k] + w - 1,
                      st.slot_y[k] + h - 1, k);
      frame::plot(t.ed->screen, st.slot_x[k] + w - 1, st.slot_y[k] + h - 1, 15);
      // Left over from a larger size: one column and one row beyond.
      frame::plot(t.ed->screen, st.slot_x[k] + w, st.slot_y[k], 3);
      frame::plot(t.ed->screen, st.slot_x[k], st.slot_y[k] + h, 3);
    }
    pictures::resize_picture_store(*t.ed);
    layout::draw_status_bar(*t.ed);
    if (w < 49) frame::plot(t.ed->screen, st.slot_x[7] + w + 1, st.slot_y[7], 5);
  }

  Outcome run(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) t.platform->push_key(k);
    try {
      return editing::delete_all_pictures(*t.ed) ? Outcome::Deleted : Outcome::Cancelled;
    } catch (const platform::ScriptFinished&) {
      return Outcome::Waiting;
    }
  }

  test_support::TestEditor t;
};

TEST(DeleteAll, KeysOfTheQuestion) {
  struct Case {
    std::vector<std::string> keys;
    Outcome outcome;
  } cases[] = {
      {{"j"}, Outcome::Deleted},
      {{"J"}, Outcome::Deleted},
      {{"n"}, Outcome::Cancelled},
      {{"N"}, Outcome::Cancelled},
      {{"\r", "\x1b", " ", "x", std::string("\0H", 2), "y"}, Outcome::Waiting},
      {{"\r", " ", "N"}, Outcome::Cancelled},
      {{"\x1b", "a", "J"}, Outcome::Deleted},
  };
  for (const Case& c : cases) {
    DeleteRun r(20, 16);
    const auto store_before = r.t.ed->store.elements;
    const auto screen_before = r.t.ed->screen.pixels;
    const Outcome outcome = r.run(c.keys);
    EXPECT_EQ(outcome, c.outcome) << c.keys.back();
    const Editor& ed = *r.t.ed;
    if (outcome == Outcome::Deleted) {
      EXPECT_NE(ed.store.elements, store_before);
      EXPECT_EQ(ed.pointer.hide_count, 0);
    } else {
      EXPECT_EQ(ed.store.elements, store_before);
      EXPECT_EQ(ed.store.last_element, pictures::estimate_elements(20, 16));
    }
    if (outcome == Outcome::Cancelled) {
      // Only the status bar is drawn again over the question.
      EXPECT_EQ(ed.screen.pixels, screen_before);
      EXPECT_EQ(ed.pointer.hide_count, 0);
    }
    if (outcome == Outcome::Waiting) {
      // The question in yellow on the bottom row; the status bar is gone.
      int yellow = 0;
      for (int y = 464; y < 480; ++y)
        for (int x = 160; x < 160 + 8 * 38; ++x) yellow += ed.screen.at(x, y) == 14;
      EXPECT_GT(yellow, 200);
      EXPECT_EQ(ed.screen.at(0, 452), 0);
      EXPECT_EQ(ed.screen.text_colour, 15);
      EXPECT_EQ(ed.pointer.hide_count, 1);
    }
  }
}

TEST(DeleteAll, ThirtyByTwentyPicturesBecomeBlackAtTheirSize) {
  DeleteRun r(30, 20);
  ASSERT_EQ(r.run({"j"}), Outcome::Deleted);
  const Editor& ed = *r.t.ed;
  EXPECT_EQ(ed.store.last_element, 255);
  EXPECT_EQ(ed.store.bound, 255);
  EXPECT_EQ(ed.store.picture_width, 30);
  EXPECT_EQ(ed.store.picture_height, 20);
  for (int k = 1; k <= 12; ++k) {
    const std::int16_t* a = ed.store.slot_array(k);
    EXPECT_EQ(a[0], 30) << "slot " << k;
    EXPECT_EQ(a[1], 20) << "slot " << k;
    for (int e = 2; e <= 255; ++e) ASSERT_EQ(a[e], 0) << "slot " << k << " element " << e;
    // The thumbnail and one column and one row beyond it are black.
    for (int y = 0; y <= 20; ++y)
      for (int x = 0; x <= 30; ++x)
        ASSERT_EQ(ed.screen.at(ed.store.slot_x[k] + x, ed.store.slot_y[k] + y), 0)
            << "slot " << k << " at " << x << ", " << y;
  }
  // Not wider than that, and the status bar is back.
  EXPECT_EQ(ed.screen.at(560 + 31, 0), 5);
  EXPECT_EQ(ed.screen.at(0, 452), 8);
}

}  // namespace
