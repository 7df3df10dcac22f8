// The sequence screen: composing a sequence, the speed, playing and EXIT.
#include "animation/sequence.h"

#include <gtest/gtest.h>

#include <cstring>

#include "devices/mouse.h"
#include "editing/rotation_state.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "frame_recorder.h"
#include "layout/screen_layout.h"
#include "pictures/picture_store.h"
#include "support/test_support.h"

namespace {

using test_support::FrameRecorder;
using test_support::SeenFrame;

constexpr int PlayLineY = 360;

// Screen positions of the clickable parts.
std::string click_picture(int p) {
  const int x = 150 + 60 * ((p - 1) % 6);
  const int y = p <= 6 ? 30 : 96;
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.3\n";
}
const std::string Minus = "click 215 328\nwait 0.3\n";
const std::string Plus = "click 235 328\nwait 0.3\n";
const std::string Back = "click 280 328\nwait 0.3\n";
const std::string Go = "click 340 328\nwait 0.1\n";
const std::string Exit = "click 400 328\nwait 0.3\n";

// The editor as start-up leaves it, with solid pictures of w x h in colour
// k in slot k, then the sequence screen run on a script.
struct SequenceRun {
  SequenceRun(const std::string& script, int w = 17, int h = 13) {
    std::vector<platform::ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(platform::parse_script(script, events, error)) << error;
    headless = std::make_unique<platform::HeadlessPlatform>(std::move(events));
    recorder = std::make_unique<FrameRecorder>(*headless, PlayLineY);
    ed = std::make_unique<Editor>(*recorder);
    devices::mouse_reset(*ed);
    editing::fill_angle_tables(ed->rotation);
    frame::open_screen(*ed);
    frame::set_text_colour(ed->screen, 15);
    layout::set_up_editor_screen(*ed);
    ed->files.editor_open = true;
    pictures::PictureStore& st = ed->store;
    st.picture_width = w;
    st.picture_height = h;
    for (int k = 1; k <= 12; ++k)
      frame::fill_box(ed->screen, st.slot_x[k], st.slot_y[k], st.slot_x[k] + w - 1,
                      st.slot_y[k] + h - 1, k);
    pictures::resize_picture_store(*ed);
    headless->set_stop_at_end(true);
  }
  // True when the screen was left with EXIT.
  bool run() {
    try {
      animation::sequence_screen(*ed);
      return true;
    } catch (const platform::ScriptFinished&) {
      return false;
    }
  }
  const animation::SequenceState& sq() const { return ed->sequence; }
  int pixel(int x, int y) const { return frame::read_pixel(ed->screen, x, y); }
  std::vector<int> entries() const {
    return std::vector<int>(sq().sequence.begin() + 1,
                            sq().sequence.begin() + 1 + sq().sequence_length);
  }

  std::unique_ptr<platform::HeadlessPlatform> headless;
  std::unique_ptr<FrameRecorder> recorder;
  std::unique_ptr<Editor> ed;
};

TEST(SequenceScreen, PicturesAreCentredWithHalvesToEven) {
  struct Case {
    int w, h, x, y;  // top-left corner in the cell at (140, 20)
  } cases[] = {{17, 13, 156, 38}, {18, 14, 156, 38}, {19, 15, 156, 38},
               {21, 9, 154, 40},  {50, 50, 140, 20}, {8, 11, 161, 40}};
  for (const Case& c : cases) {
    SequenceRun r("wait 0.1\n", c.w, c.h);
    EXPECT_EQ(animation::centred_x(*r.ed, 140), c.x) << c.w;
    EXPECT_EQ(animation::centred_y(*r.ed, 20), c.y) << c.h;
    r.run();
    // Picture 1 in its cell, picture 8 in the second row.
    EXPECT_EQ(r.pixel(c.x, c.y), 1) << c.w << " x " << c.h;
    EXPECT_EQ(r.pixel(c.x + c.w - 1, c.y + c.h - 1), 1);
    if (c.w < 50) {
      EXPECT_EQ(r.pixel(c.x - 1, c.y), 0);
      EXPECT_EQ(r.pixel(c.x + c.w, c.y), 0);
    }
    if (c.h < 50) {
      EXPECT_EQ(r.pixel(c.x, c.y - 1), 0);
    }
    EXPECT_EQ(r.pixel(c.x + 60, c.y + 66), 8);
  }
}

TEST(SequenceScreen, LayoutOfLabelsCellsAndButtons) {
  SequenceRun r("wait 0.1\n");
  r.run();
  // draw_frame around cell 1 of the pictures and cell 12 of the sequence.
  for (auto [x, y] : {std::pair{139, 19}, {439, 239}}) {
    EXPECT_EQ(r.pixel(x, y), 7);
    EXPECT_EQ(r.pixel(x - 1, y - 1), 14);
    EXPECT_EQ(r.pixel(x - 2, y - 2), 7);
    EXPECT_EQ(r.pixel(x - 3, y - 3), 8);
    EXPECT_EQ(r.pixel(x + 52, y + 52), 7);
  }
  EXPECT_EQ(r.sq().sequence_cell_x[7], 140);
  EXPECT_EQ(r.sq().sequence_cell_y[7], 240);
  EXPECT_EQ(r.sq().sequence_cell_x[6], 440);
  // The sprites: the light blue frame of each button, and the speed bar's
  // frame with no bar drawn yet.
  for (int x : {208, 268, 328, 388}) EXPECT_EQ(r.pixel(x, 320), 9) << x;
  EXPECT_EQ(r.pixel(204, 318), 7);
  EXPECT_EQ(r.pixel(149, 319), 7);
  EXPECT_EQ(r.pixel(151, 325), 0);
  // Label "1" with print_number at row 1, column 22: the digit stands in column 23.
  bool digit = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 176; x < 184; ++x) digit |= r.pixel(x, y) != 0;
  EXPECT_TRUE(digit);
  EXPECT_EQ(r.sq().frame_delay, 0.0f);
}

TEST(SequenceScreen, ClicksAddPicturesUpToTwelveAndBackRemovesThem) {
  std::string script = Back;  // back on an empty sequence changes nothing
  for (int p : {3, 9, 12}) script += click_picture(p);
  script += "click 160 40 3\nwait 0.3\n";  // both buttons: nothing
  script += "click 160 40 2\nwait 0.3\n";  // right button alone: nothing
  SequenceRun r(script);
  r.run();
  EXPECT_EQ(r.entries(), (std::vector<int>{3, 9, 12}));
  // Entry 3 (picture 12) stands centred in sequence cell 3 at (260, 180).
  EXPECT_EQ(r.pixel(276, 198), 12);
  EXPECT_EQ(r.pixel(336, 198), 0);

  std::string full;
  for (int i = 0; i < 13; ++i) full += click_picture(i % 12 + 1);
  SequenceRun f(full + Back + Back);
  f.run();
  EXPECT_EQ(f.sq().sequence_length, 10);
  // The thirteenth click changed nothing: cell 12 had picture 12, not 1 XOR 12.
  EXPECT_EQ(f.entries(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(f.pixel(156 + 60 * 5, 258), 0);  // cell 12 emptied by back
  EXPECT_EQ(f.pixel(156 + 60 * 4, 258), 0);  // cell 11 too
  EXPECT_EQ(f.pixel(156 + 60 * 3, 258), 10);
}

TEST(SequenceScreen, LeavingKeepsTheSequenceAndKeyLPutsItBackAsClicked) {
  using files::KeptSequence;
  const KeptSequence walk{{4, 4, 1}, 0.09f};
  struct Case {
    const char* what;
    KeptSequence before;
    std::string script;  // before EXIT
    std::vector<int> entries;
    float frame_delay;
    KeptSequence after;
  } cases[] = {
      {"composed",
       {},
       click_picture(3) + click_picture(5) + Plus + Plus,
       {3, 5},
       0.06f,
       {{3, 5}, 0.06f}},
      {"opened empty, left empty: the kept one stays", walk, Plus, {}, 0.03f, walk},
      {"L", walk, "key L\nwait 1.5\n", {4, 4, 1}, 0.09f, walk},
      {"l replaces what is shown",
       walk,
       click_picture(7) + click_picture(8) + "key l\nwait 1.5\n",
       {4, 4, 1},
       0.09f,
       walk},
      {"L and more clicks",
       walk,
       "key L\nwait 1.5\n" + click_picture(2),
       {4, 4, 1, 2},
       0.09f,
       {{4, 4, 1, 2}, 0.09f}},
      {"L without a kept sequence", {}, "key L\nwait 1.5\n", {}, 0.0f, {}},
      {"other keys", walk, "key K\nkey SPACE\nwait 1\n", {}, 0.0f, walk},
  };
  for (const Case& c : cases) {
    SequenceRun r(c.script + Exit);
    r.ed->files.kept = c.before;
    ASSERT_TRUE(r.run()) << c.what;
    EXPECT_EQ(r.entries(), c.entries) << c.what;
    EXPECT_EQ(r.sq().frame_delay, c.frame_delay) << c.what;
    EXPECT_EQ(r.ed->files.kept.pictures, c.after.pictures) << c.what;
    EXPECT_EQ(r.ed->files.kept.frame_delay, c.after.frame_delay) << c.what;
  }
}

TEST(SequenceScreen, HoldingTheButtonRepeatsEveryPause) {
  // Held for 0.5 s on picture 2: added at once, after 0.2 s and after 0.4 s.
  SequenceRun r("move 210 30\nbuttons 1\nwait 0.5\nbuttons 0\nwait 0.5\n");
  r.run();
  EXPECT_EQ(r.entries(), (std::vector<int>{2, 2, 2}));
}

TEST(SequenceScreen, SpeedStepsInSinglePrecision) {
  std::string up;
  for (int i = 0; i < 11; ++i) up += Plus;
  SequenceRun r(Minus + up + Plus);
  r.run();
  EXPECT_EQ(r.sq().frame_delay, 0.32999998f);
  float d = 0;
  for (int i = 0; i < 11; ++i) d += 0.03f;
  EXPECT_EQ(r.sq().frame_delay, d);
  EXPECT_EQ(r.pixel(184, 330), 12);
  EXPECT_EQ(r.pixel(185, 330), 0);
  EXPECT_EQ(r.pixel(151, 321), 12);

  std::string down;
  for (int i = 0; i < 12; ++i) down += Minus;
  SequenceRun back(up + down);
  back.run();
  EXPECT_LT(back.sq().frame_delay, 0.0f);
  EXPECT_GT(back.sq().frame_delay, -0.0001f);
  EXPECT_EQ(back.pixel(151, 330), 12);
  EXPECT_EQ(back.pixel(152, 330), 0);
}

TEST(SequenceScreen, ButtonRowAnswersOnEachSpritesColumnsAndOneMore) {
  struct Case {
    int x, y;
    bool exits;
    float delay;  // after the click
  };
  const Case cases[] = {
      {386, 328, true, 0},      {426, 328, true, 0},      {385, 328, false, 0},
      {427, 328, false, 0},     {400, 320, true, 0},      {400, 337, true, 0},
      {400, 319, false, 0},     {400, 338, false, 0},     {227, 328, false, 0.03f},
      {246, 328, false, 0.03f}, {226, 328, false, 0},     {247, 328, false, 0},
      {235, 320, false, 0.03f}, {235, 337, false, 0.03f}, {235, 319, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "click at " << c.x << ", " << c.y);
    SequenceRun r("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 0.3\n");
    EXPECT_EQ(r.run(), c.exits);
    if (!c.exits) {
      EXPECT_EQ(r.sq().frame_delay, c.delay);
    }
  }
}

TEST(SequenceScreen, GoWithAnEmptySequenceOrOneEntryReturnsAfterOnePass) {
  SequenceRun empty("wait 0.1\n");
  empty.run();
  const auto before = empty.ed->screen.pixels;

  SequenceRun r(Go + "wait 0.5\n");
  EXPECT_FALSE(r.run());
  EXPECT_TRUE(r.recorder->frames.empty());
  // "PRESS SPACE" erased, the sprites back: the screen is as before.
  EXPECT_EQ(r.ed->screen.pixels, before);
  // GO moved the pointer off the buttons, to (316, 327).
  EXPECT_EQ(r.ed->pointer.mouse_x, 316);
  EXPECT_EQ(r.ed->pointer.mouse_y, 327);

  SequenceRun one(click_picture(5) + Go + "wait 0.5\n");
  one.run();
  ASSERT_EQ(one.recorder->frames.size(), 1u);
  EXPECT_EQ(one.recorder->frames[0].x, 398);
  EXPECT_EQ(one.recorder->frames[0].colour, 5);
  EXPECT_EQ(one.pixel(398, PlayLineY), 0);
  EXPECT_EQ(one.pixel(328, 320), 9);  // the GO sprite is back
}

TEST(SequenceScreen, PlayWalksItsCourseUntilASpaceEndsThePass) {
  // Other keys are dropped; the SPACE ends the play at the end of its pass.
  SequenceRun r(click_picture(1) + click_picture(2) + Go +
                "key x\nwait 1\nkey ENTER\nwait 19\nkey SPACE\nwait 1\n");
  r.run();
  const std::vector<SeenFrame>& f = r.recorder->frames;
  ASSERT_GT(f.size(), 1074u);
  EXPECT_EQ(f.size() % 2, 0u);
  for (std::size_t i = 0; i < f.size(); ++i) {
    ASSERT_EQ(f[i].colour, static_cast<int>(i % 2) + 1) << "frame " << i;
    ASSERT_EQ(f[i].height, 13) << "frame " << i;
  }
  // 398 to 0 in steps of 2, up to 582 in steps of 2, down to 0 in steps of 1.
  struct Point {
    std::size_t frame;
    int x;
  } points[] = {{0, 398},   {1, 396},   {199, 0},  {200, 2},
                {490, 582}, {491, 581}, {1072, 0}, {1073, 2}};
  for (const Point& p : points) EXPECT_EQ(f[p.frame].x, p.x) << "frame " << p.frame;
  int min_x = 640, max_x = 0;
  for (const SeenFrame& s : f) {
    min_x = std::min(min_x, s.x);
    max_x = std::max(max_x, s.x);
  }
  EXPECT_EQ(min_x, 0);
  EXPECT_EQ(max_x, 582);
  // Each frame lasts until the next retrace when frame_delay is 0.
  EXPECT_GT(f.size(), 1150u);
  EXPECT_LT(f.size(), 1250u);
  // The row of "PRESS SPACE" is blank again.
  for (int x = 272; x < 360; ++x) ASSERT_EQ(r.pixel(x, 470), 0);
}

TEST(SequenceScreen, FrameDelayPacesThePlay) {
  // 0.09 s: each frame waits two clock ticks of 1/18.2 s and the retrace.
  SequenceRun r(Plus + Plus + Plus + click_picture(1) + click_picture(2) + Go +
                "wait 10\nkey SPACE\nwait 1\n");
  r.run();
  const std::size_t n = r.recorder->frames.size();
  EXPECT_GT(n, 80u);
  EXPECT_LT(n, 115u);
}

TEST(SequenceScreen, ExitRedrawsTheEditorAsItWas) {
  SequenceRun r(click_picture(4) + Exit + "wait 0.5\n");
  pictures::PictureStore store_before = r.ed->store;
  EXPECT_TRUE(r.run());
  EXPECT_EQ(r.ed->store.elements, store_before.elements);
  EXPECT_EQ(r.ed->store.current_slot, 1);
  // The thumbnails are back at their slots, the current slot marked.
  EXPECT_EQ(r.pixel(500, 0), 1);
  EXPECT_EQ(r.pixel(560, 300), 12);
  EXPECT_EQ(r.pixel(498, 2), 12);
  EXPECT_EQ(r.ed->pointer.hide_count, 0);
  devices::mouse_state(*r.ed);
  EXPECT_EQ(r.ed->pointer.mouse_x, 6 * 17);
  EXPECT_EQ(r.ed->pointer.mouse_y, 6 * 13);
  EXPECT_EQ(r.headless->sounds().size(), 1u);
}

}  // namespace
