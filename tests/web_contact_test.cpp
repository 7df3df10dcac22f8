// The pointer events of the web page as buttons: mouse, touch and pen. The
// back-end itself is built only with emscripten; its rules are plain C++,
// compiled in here.
#include "platform/web/web_contact.cpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/web/web_input.cpp"

namespace {

using platform::PointerState;
using platform::web::PagePointerEvent;
using platform::web::PointerEvents;
using platform::web::PointerInput;
using platform::web::PointerKind;
using platform::web::PointerPhase;

// Lists of page pointer events are fed to PointerEvents, which turns them into positions and
// button states held by a PointerInput, and the tests compare what the program would read from it.
// Touch and pen cases are table rows played by run, which feeds in every step before it reads
// anything, so changes have to wait in the queue without being lost. The mouse test goes step by
// step instead, because it looks at the buttons after each event and moves the pointer between
// them.
constexpr PointerPhase Down = PointerPhase::Down, Move = PointerPhase::Move, Up = PointerPhase::Up,
                       Cancel = PointerPhase::Cancel;

// One step of a case: an event at time t_s, or (reach) only time passing.
struct Step {
  // Ignored, like the position and the buttons, when reach is set; only t_s counts then.
  PointerPhase phase;
  double x, y, t_s;
  int buttons = 0;  // DOM buttons held
  int button = 0;   // DOM button that changed
  bool right_toggle = false;
  bool primary = true;
  bool reach = false;
};

struct Case {
  const char* name;
  PointerKind kind;
  std::vector<Step> steps;
  std::vector<PointerState> reads;  // every report, until nothing is queued
};

std::vector<PointerState> run(const Case& c) {
  PointerInput input;
  PointerEvents events(input);
  for (const Step& s : c.steps) {
    if (s.reach) {
      events.reach(s.t_s);
      continue;
    }
    PagePointerEvent e;
    e.phase = s.phase;
    e.kind = c.kind;
    e.button = s.button;
    e.buttons = s.buttons;
    e.primary = s.primary;
    e.on_canvas = true;
    e.x = s.x;
    e.y = s.y;
    e.right_toggle = s.right_toggle;
    events.take(e, s.t_s);
  }
  std::vector<PointerState> reads;
  while (input.changes_pending()) reads.push_back(input.read());
  reads.push_back(input.read());
  return reads;
}

// The phase and the zeros are only fillers, as run skips them.
Step reach(double t_s) { return {Move, 0, 0, t_s, 0, 0, false, true, true}; }

// The positions from (x, y1) down to (x, y2), one report each, holding `buttons`.
std::vector<PointerState> column(int x, int y1, int y2, int buttons) {
  std::vector<PointerState> out;
  for (int y = y1; y <= y2; ++y) out.push_back({x, y, buttons});
  return out;
}

std::vector<PointerState> operator+(std::vector<PointerState> a,
                                    const std::vector<PointerState>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(WebContacts, TouchAndPenContactsAreButtons) {
  const PointerKind Touch = PointerKind::Touch, Pen = PointerKind::Pen;
  // Boxes of 6 screen pixels: x 96 ... 101 is one, 102 ... 107 the next.
  const Case cases[] = {
      {"a tap clicks where it began, however it moved in its box",
       Touch,
       {{Down, 96.5, 50.2, 0}, {Move, 101.9, 53, 0.1}, {Up, 101.9, 53, 0.2}},
       {{96, 50, 1}, {96, 50, 0}, {96, 50, 0}}},
      {"a slow drag presses where it began once it leaves the box, then reports each position",
       Touch,
       {{Down, 96, 50, 0},
        {Move, 98, 50, 0.3},
        {Move, 101, 51, 0.5},
        {Move, 103, 50, 0.55},
        reach(2),
        {Up, 103, 50, 2.1}},
       {{96, 50, 1},
        {97, 50, 1},
        {98, 50, 1},
        {99, 50, 1},
        {100, 50, 1},
        {101, 50, 1},
        {102, 50, 1},
        {103, 50, 1},
        {103, 50, 0},
        {103, 50, 0}}},
      {"a quick stroke reports every position it jumped over",
       Touch,
       {{Down, 2, 2, 0}, {Move, 2, 9, 0.01}, {Move, 2.2, 9.9, 0.02}, {Up, 2, 14, 0.03}},
       column(2, 2, 14, 1) + std::vector<PointerState>{{2, 14, 0}, {2, 14, 0}}},
      {"held in its first box for the long press: the right button",
       Touch,
       {{Down, 200, 200, 1},
        reach(1.59),
        {Move, 203.9, 198, 1.59},
        reach(1.61),
        {Move, 200, 203, 2},
        {Up, 200, 203, 2.1}},
       column(200, 200, 203, 2) + std::vector<PointerState>{{200, 203, 0}, {200, 203, 0}}},
      {"lifted after the long press, before time was looked at",
       Touch,
       {{Down, 30, 40, 0}, {Up, 30, 40, 0.7}},
       {{30, 40, 2}, {30, 40, 0}, {30, 40, 0}}},
      {"moved after the long press stays right",
       Pen,
       {{Down, 30, 40, 0, 1}, {Move, 30, 42, 0.8, 1}, {Up, 30, 42, 0.9}},
       column(30, 40, 42, 2) + std::vector<PointerState>{{30, 42, 0}, {30, 42, 0}}},
      {"the toggle makes contacts right at once",
       Touch,
       {{Down, 5, 6, 0, 0, 0, true}, {Up, 5, 6, 0.05, 0, 0, true}},
       {{5, 6, 2}, {5, 6, 0}, {5, 6, 0}}},
      {"the pen's barrel button and its eraser are right",
       Pen,
       {{Down, 5, 6, 0, 3, 0}, {Up, 5, 6, 0.1}, {Down, 7, 8, 1, 32, 5}, {Up, 7, 8, 1.1}},
       {{5, 6, 2}, {5, 6, 0}, {7, 8, 2}, {7, 8, 0}, {7, 8, 0}}},
      {"a cancelled contact presses nothing, or ends its press",
       Touch,
       {{Down, 50, 50, 0},
        {Cancel, 50, 50, 0.1},
        {Down, 60, 50, 1},
        {Move, 60, 54, 1.1},
        {Cancel, 60, 54, 1.2}},
       column(60, 50, 54, 1) + std::vector<PointerState>{{60, 54, 0}, {60, 54, 0}}},
      {"a second finger is not the pointer",
       Touch,
       {{Down, 50, 50, 0},
        {Down, 300, 300, 0.05, 0, 0, false, false},
        {Up, 300, 300, 0.1, 0, 0, false, false},
        {Up, 50, 50, 0.15}},
       {{50, 50, 1}, {50, 50, 0}, {50, 50, 0}}},
      {"a pen hovering moves the pointer, reporting nothing",
       Pen,
       {{Move, 320.7, 10, 0}, {Move, 330, 10, 0.1}},
       {{330, 10, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c), c.reads) << c.name;
}

// A stroke on the way starts from where the program put the pointer, and a
// program that reads no pointer for long still gets every button change.
TEST(WebContacts, StrokesFollowTheProgramAndKeepEveryButtonChange) {
  PointerInput input;
  PointerEvents events(input);
  PagePointerEvent e;
  e.kind = PointerKind::Touch;
  e.on_canvas = true;
  const auto take = [&](PointerPhase phase, double x, double y) {
    e.phase = phase;
    e.x = x;
    e.y = y;
    events.take(e, 0);
  };
  take(Down, 10, 10);
  take(Move, 20, 10);
  while (input.changes_pending()) input.read();
  input.move_to(150, 150);
  take(Move, 150, 153);
  std::vector<PointerState> reads;
  while (input.changes_pending()) reads.push_back(input.read());
  EXPECT_EQ(reads, column(150, 151, 153, 1));
  // Far more motion than is queued, then the release.
  for (int k = 0; k < 40; ++k) take(Move, k % 2 == 0 ? 639 : 0, 150);
  take(Up, 0, 150);
  PointerState last{};
  while (input.changes_pending()) last = input.read();
  EXPECT_EQ(last, (PointerState{0, 150, 0}));
}

TEST(WebContacts, MouseButtonsPressOnTheCanvasAndReleaseAnywhere) {
  PointerInput input;
  PointerEvents events(input);
  // One event object serves the whole test, so fields set once, such as the position, carry over
  // to later steps.
  PagePointerEvent e;
  e.kind = PointerKind::Mouse;
  e.x = 10;
  e.y = 20;
  const auto take = [&](PointerPhase phase, int button, int buttons, bool on_canvas) {
    e.phase = phase;
    e.button = button;
    e.buttons = buttons;
    e.on_canvas = on_canvas;
    events.take(e, 0);
    // now() shows the state after the event and is used here in place of read(), so the queue
    // plays no part in these checks.
    return input.now().buttons;
  };
  EXPECT_EQ(take(Down, 0, 1, true), 1);
  // Browsers report a further button pressed while another is held as a move, with button naming
  // the one that changed and buttons holding the sum: 1 left, 2 right, 4 middle. Here that is 1 +
  // 2 = 3.
  EXPECT_EQ(take(Move, 2, 3, true), 3) << "the right button added over the canvas";
  EXPECT_EQ(take(Move, 2, 1, false), 1) << "the right button released outside";
  EXPECT_EQ(take(Move, 1, 5, false), 1) << "the middle button pressed outside is not ours";
  // Button -1 means that no button changed with this event; the release shows only in buttons
  // being 0.
  EXPECT_EQ(take(Move, -1, 0, false), 0) << "released outside the window";
  EXPECT_EQ(take(Down, 2, 2, true), 2);
  EXPECT_EQ(take(Up, 2, 0, false), 0);
  EXPECT_EQ(take(Down, 0, 1, true), 1);
  EXPECT_EQ(take(Cancel, -1, 0, true), 0);
  // The program moved the pointer: an event where the real one still is
  // leaves it there.
  input.move_to(300, 200);
  // The event still carries 10, 20, the same place as before, so it must not pull the pointer back
  // from 300, 200.
  take(Move, -1, 0, true);
  EXPECT_EQ(input.now(), (PointerState{300, 200, 0}));
  // A change of a single pixel is real motion, and the pointer jumps to the real position.
  e.x = 11;
  take(Move, -1, 0, true);
  EXPECT_EQ(input.now(), (PointerState{11, 20, 0}));
  // Locked: only the motion counts, wherever the real pointer is.
  e.locked = true;
  // The motion is added to the last position: 11 + 5.5 = 16.5 is read as 16, and 20 - 2 is 18. The
  // x of 600 must have no effect.
  e.dx = 5.5;
  e.dy = -2;
  e.x = 600;
  take(Move, -1, 0, true);
  EXPECT_EQ(input.now(), (PointerState{16, 18, 0}));
}

}  // namespace
