// The drawing aids replayed whole and compared pixel for pixel with the
// screen they should give: the start size (as set with WIDTH and HIGHT),
// connected strokes (a fast stroke paints every box of its line), the onion
// skin (the neighbour's dots in the grid, nothing else), the picture
// clipboard (across loading and deleting all), and the keys that take the
// mouse paths. Every session runs under the invariant checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/key_commands.h"
#include "app/start_choices.h"
#include "checks/checks.h"
#include "frame/screen.h"
#include "layout/controls.h"
#include "pictures/grid.h"
#include "support/grid_invariant.h"
#include "support/test_support.h"

using test_support::grid_rows;
using test_support::read_rows;
using test_support::SkipIntro;
using test_support::TestEditor;
using test_support::thumbnail_rows;

namespace {

// A session past the intro, run to the end of its script under the checks.
struct Session {
  TestEditor t;
  checks::InvariantChecks checks;

  Session(const std::string& script, const pictures::Settings& settings) : t(SkipIntro + script) {
    t.ed->settings = settings;
    checks::install_checks(*t.ed, checks);
    t.run();
  }
  Editor& ed() { return *t.ed; }
  const frame::Screen& screen() { return t.ed->screen; }
};

std::unique_ptr<Session> run(const std::string& script, const pictures::Settings& settings = {}) {
  return std::make_unique<Session>(script, settings);
}

// The first pixel where two screens differ, "" when they are equal.
std::string difference(const frame::Screen& a, const frame::Screen& b) {
  for (int y = 0; y < frame::ScreenHeight; ++y)
    for (int x = 0; x < frame::ScreenWidth; ++x)
      if (a.at(x, y) != b.at(x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               std::to_string(a.at(x, y)) + ", expected " + std::to_string(b.at(x, y));
  return "";
}

// The screen pixel in the middle of grid box (col, row).
std::string box(int col, int row) {
  return std::to_string(6 * col + 3) + " " + std::to_string(6 * row + 3);
}
std::string click_box(int col, int row, int buttons = 1) {
  return "click " + box(col, row) + " " + std::to_string(buttons) + "\nwait 0.1\n";
}
// Palette box k, PICT, WIDTH and HIGHT, as the mouse reaches them.
std::string choose_colour(int k) {
  return "click " + std::to_string(16 * k + 12) + " 465\nwait 0.3\n";
}
constexpr const char* NextPicture = "click 400 66 2\nwait 0.3\n";
constexpr const char* PreviousPicture = "click 400 66 1\nwait 0.3\n";
constexpr const char* NarrowerPicture = "click 400 86 1\nwait 0.3\n";
constexpr const char* LowerPicture = "click 400 106 1\nwait 0.3\n";
// A left click on tool box n of the 50 x 50 editor screen.
std::string click_tool(int n) {
  TestEditor t;
  t.set_up();
  const layout::Rect r = layout::tool_box_area(t.ed->layout, n);
  return "click " + std::to_string((r.x1 + r.x2) / 2) + " " + std::to_string((r.y1 + r.y2) / 2) +
         "\n";
}

// ---- Start size --------------------------------------------------------------

TEST(StartSize, ReadsWidthByHeightWithinTheLimits) {
  struct Case {
    const char* text;
    bool good;
    int w, h;
  };
  const Case cases[] = {
      {"16x16", true, 16, 16}, {"8X50", true, 8, 50},    {"50x8", true, 50, 8},
      {"7x16", false, 0, 0},   {"16x51", false, 0, 0},   {"16", false, 0, 0},
      {"x16", false, 0, 0},    {"16x", false, 0, 0},     {"16x16x", false, 0, 0},
      {"-16x16", false, 0, 0}, {"16 x 16", false, 0, 0}, {"1000x16", false, 0, 0},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    std::string error;
    EXPECT_EQ(app::read_picture_size(c.text, w, h, error), c.good) << c.text;
    if (c.good) {
      EXPECT_EQ(w, c.w) << c.text;
      EXPECT_EQ(h, c.h) << c.text;
    } else {
      EXPECT_FALSE(error.empty()) << c.text;
    }
  }
}

TEST(StartSize, IsTheScreenOfWidthAndHightClicks) {
  const std::pair<int, int> sizes[] = {{16, 12}, {50, 8}, {8, 50}};
  for (const auto& [w, h] : sizes) {
    pictures::Settings s;
    s.start_width = w;
    s.start_height = h;
    auto started = run("wait 0.5\n", s);
    std::string clicks;
    for (int i = w; i < 50; ++i) clicks += NarrowerPicture;
    for (int i = h; i < 50; ++i) clicks += LowerPicture;
    auto clicked = run(clicks + "move 3 470\nwait 0.5\n");
    EXPECT_EQ(started->ed().store.picture_width, w);
    EXPECT_EQ(started->ed().store.picture_height, h);
    EXPECT_EQ(difference(started->screen(), clicked->screen()), "") << w << " x " << h;
    // The size the editor starts with is no change of the pictures.
    EXPECT_FALSE(started->ed().history.unsaved());
  }
}

class ReplayOptions : public test_support::ScratchDirectoryTest {};

TEST_F(ReplayOptions, SizeAndConnectedAsTheEditorTakesThem) {
  pictures::Settings s;
  s.start_width = 16;
  s.start_height = 12;
  s.connected_strokes = true;
  const std::string stroke =
      "move 3 3\nbuttons 1\nwait 0.05\nmove 90 60\nwait 0.05\nbuttons 0\nwait 0.1\n";
  auto in_process = run(stroke, s);
  const auto r = test_support::run_replay(
      dir_, std::string(SkipIntro) + stroke + "dump screen.raw\n", "--size 16x12 --connected");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string shown = test_support::read_file(dir_ + "/screen.raw");
  ASSERT_EQ(shown.size(), in_process->screen().pixels.size());
  EXPECT_TRUE(std::equal(shown.begin(), shown.end(), in_process->screen().pixels.begin(),
                         [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
  for (const char* wrong : {"--size 7x12", "--size 16", "--size", "--connected=1"}) {
    const auto bad = test_support::run_replay(dir_, SkipIntro, wrong);
    EXPECT_EQ(bad.status, 2) << wrong << ": " << bad.output;
  }
}

// ---- Connected strokes -----------------------------------------------------

// A stroke along the first row of boxes: pointer positions every 1/60 s,
// 19 pixels apart (1,140 pixels a second), from box 0 to box 48.
std::string fast_row_stroke() {
  std::string s = "move 3 3\nbuttons 1\n";
  for (int x = 3 + 19; x <= 288; x += 19) s += "wait 0.0167\nmove " + std::to_string(x) + " 3\n";
  return s + "wait 0.1\nbuttons 0\nwait 0.1\n";
}

int painted_boxes(Editor& ed) {
  int n = 0;
  for (const std::string& row : grid_rows(ed))
    for (char c : row) n += c != '0';
  return n;
}

TEST(ConnectedStrokes, AFastRowPaintsEveryBoxAsASlowOneDoes) {
  std::string slow = "move 3 3\nbuttons 1\n";
  for (int col = 1; col < 49; ++col) slow += "wait 0.05\nmove " + box(col, 0) + "\n";
  slow += "wait 0.1\nbuttons 0\nwait 0.1\n";
  auto painted_slowly = run(slow);
  ASSERT_EQ(painted_boxes(painted_slowly->ed()), 49);

  // Without connected strokes the fast row falls apart into dots.
  EXPECT_EQ(painted_boxes(run(fast_row_stroke())->ed()), 16);

  pictures::Settings connected;
  connected.connected_strokes = true;
  struct Case {
    const char* how;
    std::string script;
    pictures::Settings settings;
  };
  const Case cases[] = {
      {"--connected", fast_row_stroke(), connected},
      {"key S", "key s\nwait 0.1\n" + fast_row_stroke(), {}},
  };
  for (const Case& c : cases) {
    auto fast = run(c.script, c.settings);
    EXPECT_EQ(difference(fast->screen(), painted_slowly->screen()), "") << c.how;
    // The stroke is one step: one undo takes all of it back.
    auto undone = run(c.script + "key CTRL+Z\nwait 0.1\n", c.settings);
    EXPECT_EQ(painted_boxes(undone->ed()), 0) << c.how;
  }
  // S again turns it off.
  EXPECT_EQ(painted_boxes(run("key s\nwait 0.1\nkey S\nwait 0.1\n" + fast_row_stroke())->ed()), 16);
}

TEST(ConnectedStrokes, AJumpPaintsTheBoxesOfAStraightLine) {
  struct Case {
    int c1, r1, c2, r2;
  };
  const Case cases[] = {
      {0, 0, 10, 4}, {10, 4, 0, 0}, {5, 0, 5, 30}, {2, 40, 30, 12}, {49, 49, 0, 0}, {7, 7, 8, 9},
  };
  pictures::Settings connected;
  connected.connected_strokes = true;
  for (const Case& c : cases) {
    auto s = run("move " + box(c.c1, c.r1) + "\nbuttons 1\nwait 0.05\nmove " + box(c.c2, c.r2) +
                     "\nwait 0.05\nbuttons 0\nwait 0.1\n",
                 connected);
    const auto rows = grid_rows(s->ed());
    std::set<std::pair<int, int>> boxes;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int col = 0; col < static_cast<int>(rows[r].size()); ++col)
        if (rows[r][col] != '0') boxes.insert({col, r});
    const std::string what = box(c.c1, c.r1) + " to " + box(c.c2, c.r2);
    const int dc = std::abs(c.c2 - c.c1), dr = std::abs(c.r2 - c.r1);
    // One box per step along the longer axis, each within half a box of the line.
    EXPECT_EQ(static_cast<int>(boxes.size()), std::max(dc, dr) + 1) << what;
    EXPECT_TRUE(boxes.count({c.c1, c.r1}) && boxes.count({c.c2, c.r2})) << what;
    for (const auto& [col, r] : boxes) {
      const double cross =
          std::abs(double(c.c2 - c.c1) * (r - c.r1) - double(c.r2 - c.r1) * (col - c.c1));
      EXPECT_LE(cross / std::max(dc, dr), 0.5 + 1e-9) << what << ": box " << col << ", " << r;
    }
    // Every box has a neighbour in the stroke (no gap).
    for (const auto& [col, r] : boxes) {
      bool next_to_one = boxes.size() == 1;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if ((dx || dy) && boxes.count({col + dx, r + dy})) next_to_one = true;
      EXPECT_TRUE(next_to_one) << what << ": box " << col << ", " << r;
    }
  }
}

// ---- Onion skin ------------------------------------------------------------

// The screen `plain` with the dots of the onion skin of slot `other`
// drawn as described: the centre pixel of every box black in the current
// picture and not black in the other shows the other's colour.
std::unique_ptr<frame::Screen> with_dots(Editor& plain, int other) {
  auto expected = std::make_unique<frame::Screen>(plain.screen);
  const auto own = thumbnail_rows(plain, plain.store.current_slot);
  const auto theirs = thumbnail_rows(plain, other);
  for (int r = 0; r < static_cast<int>(own.size()); ++r)
    for (int c = 0; c < static_cast<int>(own[r].size()); ++c)
      if (own[r][c] == '0' && theirs[r][c] != '0')
        test_support::draw_rows(*expected, 6 * c + 3, 6 * r + 3, {std::string(1, theirs[r][c])});
  return expected;
}

TEST(OnionSkin, ShowsTheNeighbourAsDotsAndNothingElse) {
  // Slot 12: one yellow box. Slot 1: white and red boxes. Slot 2: white
  // boxes, one over slot 1's. Slot 3: a red box. Then back to slot 2.
  const std::string pictures = std::string(PreviousPicture) + choose_colour(14) + click_box(8, 8) +
                               NextPicture + choose_colour(15) + click_box(1, 1) + click_box(2, 1) +
                               choose_colour(4) + click_box(3, 1) + NextPicture +
                               choose_colour(15) + click_box(2, 1) + click_box(10, 10) +
                               NextPicture + choose_colour(4) + click_box(5, 5) + PreviousPicture;
  // While it is on, painting, erasing, undo and a change of picture keep it
  // up to date.
  const std::string later = choose_colour(15) + click_box(1, 1) + click_box(2, 1, 2) +
                            "key CTRL+Z\nwait 0.1\n" + click_box(20, 20, 2);
  struct Case {
    const char* what;
    std::string before, keys, after;
    int other;  // the slot whose dots show at the end
  };
  const Case cases[] = {
      {"O: the previous picture", pictures, "key o\nwait 0.1\n", later, 1},
      {"Shift+O: the next picture", pictures, "key O\nwait 0.1\n", later, 3},
      {"O on slot 1: slot 12", pictures + PreviousPicture, "key o\nwait 0.1\n", later, 12},
      {"O, then a change of picture", pictures, "key o\nwait 0.1\n", NextPicture, 2},
      {"Shift+O, then O: the previous", pictures, "key O\nwait 0.1\nkey o\nwait 0.1\n", later, 1},
  };
  for (const Case& c : cases) {
    auto plain = run(c.before + c.after);
    auto onion = run(c.before + c.keys + c.after);
    auto expected = with_dots(plain->ed(), c.other);
    EXPECT_EQ(difference(onion->screen(), *expected), "") << c.what;
    // The pictures and the history never see the dots.
    EXPECT_EQ(onion->ed().store.elements, plain->ed().store.elements) << c.what;
    EXPECT_EQ(onion->ed().history.steps.size(), plain->ed().history.steps.size()) << c.what;
  }
  // O twice, or Shift+O twice: off again, the screen as without.
  for (const char* keys :
       {"key o\nwait 0.1\nkey o\nwait 0.1\n", "key O\nwait 0.1\nkey O\nwait 0.1\n"}) {
    auto plain = run(pictures + later);
    auto twice = run(pictures + keys + later);
    EXPECT_EQ(difference(twice->screen(), plain->screen()), "") << keys;
  }
}

TEST(OnionSkin, ColourReplacementReadsTheBoxUnderADot) {
  // Slot 1 red at box (4, 4); slot 2 black there, white elsewhere. With the
  // pointer on the dot of box (4, 4), tool 7 replaces black, not red.
  const std::string pictures = choose_colour(4) + click_box(4, 4) + NextPicture +
                               choose_colour(15) + click_box(0, 0) + choose_colour(2);
  const std::string replace =
      click_tool(7) + "wait 0.6\nclick 27 27\nwait 0.4\nclick 27 27 2\nwait 0.5\n";
  auto plain = run(pictures + replace);
  auto onion = run(pictures + "key o\nwait 0.1\n" + replace);
  EXPECT_EQ(plain->ed().store.elements, onion->ed().store.elements);
  EXPECT_EQ(thumbnail_rows(onion->ed(), 2)[4].substr(0, 5), "22222");
}

// ---- The picture clipboard -------------------------------------------------

class Clipboard : public test_support::ScratchDirectoryTest {};

// LOAD, the first file of the chooser.
constexpr const char* LoadFirstFile = "click 400 26\nwait 1\nkey ENTER\nwait 5\n";
constexpr const char* Paste = "key CTRL+V\nwait 0.3\n";

// The screen `plain` with `rows` put at the top left of the current picture
// (grid, thumbnail and preview), cut to its size.
std::unique_ptr<frame::Screen> with_pasted(Editor& plain, const std::vector<std::string>& rows) {
  auto expected = std::make_unique<frame::Screen>(plain.screen);
  const pictures::PictureStore& st = plain.store;
  const int h = std::min<int>(static_cast<int>(rows.size()), st.picture_height);
  for (int r = 0; r < h; ++r) {
    const std::string row = rows[r].substr(0, static_cast<std::size_t>(st.picture_width));
    test_support::draw_rows(*expected, st.slot_x[st.current_slot], st.slot_y[st.current_slot] + r,
                            {row});
    test_support::draw_rows(*expected, pictures::PreviewX, pictures::PreviewY + r, {row});
    for (int c = 0; c < static_cast<int>(row.size()); ++c)
      for (int dy = 1; dy <= 5; ++dy)
        test_support::draw_rows(*expected, 6 * c + 1, 6 * r + dy, {std::string(5, row[c])});
  }
  return expected;
}

TEST_F(Clipboard, APictureGoesIntoAnotherFile) {
  test_support::write_file(
      "A.ANI", test_support::read_file(test_support::source_dir() + "/data/gehen2.ani"));
  // Boxes inside the loaded 30 x 40 and beyond it.
  const std::string painted = click_box(0, 0) + click_box(29, 39) + click_box(35, 2) +
                              click_box(5, 45) + choose_colour(4) + click_box(3, 3);
  struct Case {
    const char* what;
    int w, h;  // the start size
  };
  const Case cases[] = {
      {"a larger picture, cut", 50, 50},
      {"a smaller picture, at the top left", 16, 12},
      {"wider and lower", 40, 8},
  };
  for (const Case& c : cases) {
    pictures::Settings s;
    s.start_width = c.w;
    s.start_height = c.h;
    auto copied = run(painted + "key CTRL+C\nwait 0.3\n", s);
    const auto kept = thumbnail_rows(copied->ed(), 1);
    auto loaded = run(painted + "key CTRL+C\nwait 0.3\n" + LoadFirstFile, s);
    auto pasted = run(painted + "key CTRL+C\nwait 0.3\n" + LoadFirstFile + Paste, s);
    ASSERT_EQ(pasted->ed().store.picture_width, 30) << c.what;
    auto expected = with_pasted(loaded->ed(), kept);
    EXPECT_EQ(difference(pasted->screen(), *expected), "") << c.what;
    // One step: one undo gives the loaded picture back.
    auto undone = run(
        painted + "key CTRL+C\nwait 0.3\n" + LoadFirstFile + Paste + "key CTRL+Z\nwait 0.3\n", s);
    EXPECT_EQ(thumbnail_rows(undone->ed(), 1), thumbnail_rows(loaded->ed(), 1)) << c.what;
  }
}

TEST_F(Clipboard, OutlivesDeletingAllAndNeedsACopy) {
  const std::string painted =
      click_box(0, 0) + click_box(7, 9) + choose_colour(4) + click_box(3, 3);
  // Tool box 9, answered J.
  const std::string delete_all = click_tool(9) + "wait 0.5\nkey J\nwait 1\n";
  auto before = run(painted);
  auto back = run(painted + "key CTRL+C\nwait 0.3\n" + delete_all + Paste);
  EXPECT_EQ(thumbnail_rows(back->ed(), 1), thumbnail_rows(before->ed(), 1));
  // Nothing copied: Ctrl+V changes nothing and is no step.
  auto nothing = run(painted + Paste);
  EXPECT_EQ(difference(nothing->screen(), before->screen()), "");
  EXPECT_EQ(nothing->ed().history.steps.size(), before->ed().history.steps.size());
}

// ---- Keys for the mouse paths ----------------------------------------------

TEST(Keys, TakeTheMousePaths) {
  struct Case {
    const char* what;
    std::string keys, mouse;
  };
  const std::string palette_10 = choose_colour(10);
  const Case cases[] = {
      {". and ,", "key .\nwait 0.3\nkey .\nwait 0.3\nkey ,\nwait 0.3\n",
       std::string(NextPicture) + NextPicture + PreviousPicture},
      {", from slot 1", "key ,\nwait 0.3\n", PreviousPicture},
      {"- and + from white", "key -\nwait 0.3\nkey -\nwait 0.3\nkey +\nwait 0.3\n",
       choose_colour(14)},
      {"+ from white", "key +\nwait 0.3\n", choose_colour(0)},
      {"- then a paint", palette_10 + "key -\nwait 0.3\n" + click_box(2, 2),
       choose_colour(9) + click_box(2, 2)},
  };
  for (const Case& c : cases) {
    auto by_keys = run(c.keys + "move 3 470\nwait 0.1\n");
    auto by_mouse = run(c.mouse + "move 3 470\nwait 0.1\n");
    EXPECT_EQ(difference(by_keys->screen(), by_mouse->screen()), "") << c.what;
    EXPECT_EQ(by_keys->ed().store.current_slot, by_mouse->ed().store.current_slot) << c.what;
    EXPECT_EQ(by_keys->ed().store.current_colour, by_mouse->ed().store.current_colour) << c.what;
  }
}

TEST_F(Clipboard, CtrlSAndCtrlOStartSaveAndLoad) {
  // Ctrl+S saves under a name as SAVE does; Ctrl+O loads it back.
  const std::string save =
      "key CTRL+S\nwait 0.5\nkey J\nwait 0.5\ntype bild\nkey ENTER\nwait 5\nkey N\nwait 2\n";
  auto saved = run(click_box(4, 4) + save);
  EXPECT_FALSE(test_support::read_file("BILD.ANI").empty());
  auto loaded = run("key CTRL+O\nwait 1\nkey ENTER\nwait 5\n");
  EXPECT_EQ(thumbnail_rows(loaded->ed(), 1), thumbnail_rows(saved->ed(), 1));
}

TEST(Keys, EveryKeyOfTheTableIsOneKeyOnce) {
  std::set<std::string> keys;
  for (const app::KeyCommand& k : app::key_commands()) {
    EXPECT_TRUE(keys.insert(std::string(k.key)).second) << k.label;
    EXPECT_NE(std::string(k.label), "") << k.what;
  }
}

TEST(Keys, TheWindowsKeysNeverReachTheEditor) {
  // F11 and Alt+Enter change a window, not the editor screen.
  auto plain = run(click_box(3, 3));
  auto keyed = run("key F11\nwait 0.1\n" + click_box(3, 3) + "key ALT+ENTER\nwait 0.1\n");
  EXPECT_EQ(difference(keyed->screen(), plain->screen()), "");
  EXPECT_FALSE(keyed->t.platform->full_screen());
}

}  // namespace
