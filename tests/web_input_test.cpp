// The pointer and key rules of the web back-end. The back-end itself is
// built only with emscripten; its rules are plain C++, compiled in here.
#include "platform/web/web_input.cpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::PointerState;
using platform::web::PointerInput;
using platform::web::program_key;

TEST(WebPointer, EveryButtonChangeIsReportedOncePerRead) {
  PointerInput in;
  in.real_moved_to(100.4, 50.9);
  // A quick click and a press of both buttons, all before the next read.
  in.buttons_changed(1);
  in.buttons_changed(0);
  in.buttons_changed(1);
  in.buttons_changed(3);
  in.real_moved_to(200, 60);
  const std::vector<PointerState> expected = {{100, 50, 1}, {100, 50, 0}, {100, 50, 1},
                                              {100, 50, 3}, {200, 60, 3}, {200, 60, 3}};
  for (const PointerState& e : expected) EXPECT_EQ(in.read(), e);
  in.buttons_changed(3);  // no change, nothing queued
  EXPECT_FALSE(in.changes_pending());
}

TEST(WebPointer, RangesConfineWhatTheProgramAndTheArrowSee) {
  PointerInput in;
  in.real_moved_to(400, 400);
  in.confine_x(1, 299);
  in.confine_y(299, 1);                              // either order
  EXPECT_EQ(in.now(), (PointerState{299, 299, 0}));  // moved inside at once
  struct Case {
    double x, y;
    PointerState seen;
  } cases[] = {{-40, -3.5, {1, 1, 0}},
               {650, 20, {299, 20, 0}},
               {299.9, 299.9, {299, 299, 0}},
               {150, 480, {150, 299, 0}}};
  for (const Case& c : cases) {
    in.real_moved_to(c.x, c.y);
    EXPECT_EQ(in.read(), c.seen) << c.x << "," << c.y;
    EXPECT_EQ(in.now(), c.seen);
  }
  // A change queued before the ranges narrowed is reported inside them.
  in.confine_x(0, 639);
  in.real_moved_to(500, 100);
  in.buttons_changed(1);
  in.confine_x(0, 299);
  EXPECT_EQ(in.read(), (PointerState{299, 100, 1}));
}

TEST(WebPointer, MovedByTheProgramUntilTheRealPointerMoves) {
  PointerInput in;
  in.real_moved_to(10, 10);
  in.buttons_changed(1);
  in.move_to(320, 240);
  // The queued press happens where the program put the pointer.
  EXPECT_EQ(in.read(), (PointerState{320, 240, 1}));
  EXPECT_EQ(in.read(), (PointerState{320, 240, 1}));
  in.move_to(700, -1);
  EXPECT_EQ(in.read(), (PointerState{639, 0, 1}));
  in.real_moved_to(12, 11);
  EXPECT_EQ(in.read(), (PointerState{12, 11, 1}));
}

TEST(WebPointer, LockedMotionAddsUpFractions) {
  PointerInput in;
  in.move_to(100, 100);
  for (int i = 0; i < 9; ++i) in.moved_by(0.5, -0.25);
  EXPECT_EQ(in.read(), (PointerState{104, 97, 0}));
  in.moved_by(-1000, 1000);
  EXPECT_EQ(in.read(), (PointerState{0, 479, 0}));
}

TEST(WebKeys, KeysBecomeCodePage437) {
  struct Case {
    const char* key;
    bool ctrl, alt, meta;
    std::optional<std::string> program;
  } cases[] = {
      {"a", false, false, false, "a"},
      {"A", false, false, false, "A"},
      {" ", false, false, false, " "},
      {"\xC3\xA4", false, false, false, "\x84"},  // ä
      {"\xC3\x9C", false, false, false, "\x9A"},  // Ü
      {"\xC3\x9F", false, false, false, "\xE1"},  // ß
      {"@", true, true, false, "@"},              // AltGr on a German keyboard
      {"Enter", false, false, false, "\r"},
      {"Escape", false, false, false, "\x1b"},
      {"Backspace", false, false, false, "\b"},
      {"ArrowUp", false, false, false, std::string("\0H", 2)},
      {"ArrowDown", false, false, false, std::string("\0P", 2)},
      {"ArrowLeft", false, false, false, std::string("\0K", 2)},
      {"ArrowRight", true, false, false, std::string("\0M", 2)},
      {"PageUp", false, false, false, std::string("\0I", 2)},
      {"PageDown", false, false, false, std::string("\0Q", 2)},
      {"\xE2\x82\xAC", false, false, false, ""},  // €: taken, but not in the code page
      {"z", true, false, false, "\x1a"},          // undo
      {"Y", true, false, false, "\x19"},          // redo
      {"s", true, false, false, "\x13"},          // SAVE
      {"O", true, false, false, "\x0f"},          // LOAD
      {"c", true, false, false, "\x03"},          // copy the picture
      {"v", true, false, false, "\x16"},          // paste it
      {"+", false, false, false, "+"},            // the next colour, also on the number pad
      // Left to the browser: its shortcuts and keys that type nothing.
      {"r", true, false, false, std::nullopt},
      {"f", false, true, false, std::nullopt},
      {"c", false, false, true, std::nullopt},
      {"ArrowUp", false, false, true, std::nullopt},
      {"Shift", false, false, false, std::nullopt},
      {"Dead", false, false, false, std::nullopt},
      {"F1", false, false, false, std::string("\0;", 2)},
      {"F5", false, false, false, std::nullopt},
      {"Tab", false, false, false, std::nullopt},   // moves the focus to the page's panel
      {"\xC3", false, false, false, std::nullopt},  // broken UTF-8
  };
  for (const Case& c : cases)
    EXPECT_EQ(program_key(c.key, c.ctrl, c.alt, c.meta), c.program) << c.key;
}

TEST(WebWheel, TurnsAddUpToWholeNotches) {
  struct Turn {
    double delta;
    int unit;
  };
  struct Case {
    const char* what;
    std::vector<Turn> turns;
    int notches;
  } cases[] = {
      {"a wheel's notch in lines", {{3, 1}}, 1},
      {"away from the user", {{-6, 1}}, -2},
      {"a touchpad's small pixel steps", {{30, 0}, {30, 0}, {30, 0}}, 0},
      {"adding up to a notch", {{30, 0}, {30, 0}, {30, 0}, {20, 0}}, 1},
      {"back and forth", {{100, 0}, {-100, 0}}, 0},
      {"pages", {{2, 2}}, 2},
  };
  for (const Case& c : cases) {
    platform::web::WheelInput wheel;
    for (const Turn& t : c.turns) wheel.turned(t.delta, t.unit);
    EXPECT_EQ(wheel.take(), c.notches) << c.what;
    EXPECT_EQ(wheel.take(), 0) << c.what;
  }
  // What is left of a notch stays for the next turn.
  platform::web::WheelInput wheel;
  wheel.turned(150, 0);
  EXPECT_EQ(wheel.take(), 1);
  wheel.turned(50, 0);
  EXPECT_EQ(wheel.take(), 1);
}

}  // namespace
