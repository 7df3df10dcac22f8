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
  // Screen units for one CSS pixel. At 1.64 the moves of 16 and 17 in the table are about 9.8 and
  // 10.4 CSS pixels.
  double css_to_screen;
  std::vector<Step> steps;
  std::vector<PointerState> reads;  // every report, until nothing is queued
};

std::vector<PointerState> run(const Case& c) {
  PointerInput input;
  PointerEvents events(input);
  for (const Step& s : c.steps) {
    // Lets time pass without an event, as when a finger rests on the glass and the page sends
    // nothing.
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
    e.css_to_screen = c.css_to_screen;
    e.right_toggle = s.right_toggle;
    events.take(e, s.t_s);
  }
  std::vector<PointerState> reads;
  while (input.changes_pending()) reads.push_back(input.read());
  // One more read with the queue empty returns the standing state, so each expected list ends with
  // it: a tap reads as press, release and the released state again.
  reads.push_back(input.read());
  return reads;
}

// The phase and the zeros are only fillers, as run skips them.
Step reach(double t_s) { return {Move, 0, 0, t_s, 0, 0, false, true, true}; }

TEST(WebContacts, TouchAndPenContactsAreButtons) {
  const PointerKind Touch = PointerKind::Touch, Pen = PointerKind::Pen;
  // In the expected states 1 is the left button, 2 the right one, and 0 none. Fractions are cut
  // off, 100.5 to 100. The tap is lifted at 104, 53 but is read at 100, 50, because so small a
  // move does not count as a drag; the drag to 61, 12 is released where it ended.
  const Case cases[] = {
      {"a tap clicks where it began",
       Touch,
       1,
       {{Down, 100.5, 50.2, 0}, {Move, 104, 53, 0.1}, {Up, 104, 53, 0.2}},
       {{100, 50, 1}, {100, 50, 0}, {100, 50, 0}}},
      {"a drag presses where it began, then follows",
       Touch,
       1,
       {{Down, 10, 10, 0},
        {Move, 17, 17, 0.1},
        {Move, 30, 10, 0.2},
        {Move, 60, 12, 0.3},
        {Up, 61, 12, 0.4}},
       {{10, 10, 1}, {61, 12, 0}, {61, 12, 0}}},
      {"held still for the long press: the right button",
       Touch,
       1,
       {{Down, 200, 200, 1},
        reach(1.59),
        {Move, 205, 201, 1.59},
        reach(1.61),
        {Move, 250, 200, 2},
        {Up, 250, 200, 2.1}},
       {{200, 200, 2}, {250, 200, 0}, {250, 200, 0}}},
      {"lifted after the long press, before time was looked at",
       Touch,
       1,
       {{Down, 30, 40, 0}, {Up, 30, 40, 0.7}},
       {{30, 40, 2}, {30, 40, 0}, {30, 40, 0}}},
      {"moved after the long press stays right",
       Pen,
       1,
       {{Down, 30, 40, 0, 1}, {Move, 90, 40, 0.8, 1}, {Up, 90, 40, 0.9}},
       {{30, 40, 2}, {90, 40, 0}, {90, 40, 0}}},
      {"the toggle makes contacts right at once",
       Touch,
       1,
       {{Down, 5, 6, 0, 0, 0, true}, {Up, 5, 6, 0.05, 0, 0, true}},
       {{5, 6, 2}, {5, 6, 0}, {5, 6, 0}}},
      {"the pen's barrel button and its eraser are right",
       Pen,
       1,
       {{Down, 5, 6, 0, 3, 0}, {Up, 5, 6, 0.1}, {Down, 7, 8, 1, 32, 5}, {Up, 7, 8, 1.1}},
       {{5, 6, 2}, {5, 6, 0}, {7, 8, 2}, {7, 8, 0}, {7, 8, 0}}},
      {"still is measured in CSS pixels",
       Touch,
       1.64,
       {{Down, 100, 100, 0}, {Move, 116, 100, 0.1}, {Move, 117, 100, 0.2}, {Up, 117, 100, 0.3}},
       {{100, 100, 1}, {117, 100, 0}, {117, 100, 0}}},
      {"a cancelled contact presses nothing, or ends its press",
       Touch,
       1,
       {{Down, 50, 50, 0},
        {Cancel, 50, 50, 0.1},
        {Down, 60, 50, 1},
        {Move, 90, 50, 1.1},
        {Cancel, 90, 50, 1.2}},
       {{60, 50, 1}, {90, 50, 0}, {90, 50, 0}}},
      {"a second finger is not the pointer",
       Touch,
       1,
       {{Down, 50, 50, 0},
        {Down, 300, 300, 0.05, 0, 0, false, false},
        {Up, 300, 300, 0.1, 0, 0, false, false},
        {Up, 50, 50, 0.15}},
       {{50, 50, 1}, {50, 50, 0}, {50, 50, 0}}},
      {"a pen hovering moves the pointer", Pen, 1, {{Move, 320.7, 10, 0}}, {{320, 10, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c), c.reads) << c.name;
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
