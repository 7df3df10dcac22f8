// The pointer operations, the waits and the headless platform under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "devices/mouse.h"
#include "editing/rotation_state.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "pictures/picture_store.h"
#include "support/test_support.h"

using test_support::TestEditor;

namespace {

// Hides are counted, but shows beyond the visible state are not. If the extra show counted, the
// two hides and one show after it would leave the pointer visible, and the check for a hidden one
// would fail.
TEST(Mouse, HideAndShowNest) {
  TestEditor t;
  devices::mouse_reset(*t.ed);
  EXPECT_FALSE(t.platform->pointer_visible());
  devices::mouse_show(*t.ed);
  EXPECT_TRUE(t.platform->pointer_visible());
  devices::mouse_show(*t.ed);  // a show while visible changes nothing
  devices::mouse_hide(*t.ed);
  devices::mouse_hide(*t.ed);
  devices::mouse_show(*t.ed);
  EXPECT_FALSE(t.platform->pointer_visible());
  devices::mouse_show(*t.ed);
  EXPECT_TRUE(t.platform->pointer_visible());
}

TEST(Mouse, RangesConfineThePointerInclusively) {
  // The moves come at 0, 0.5 and 1 s, and the pauses below read the pointer about 0.25 s after
  // each. The first lies beyond both upper limits and the second below both lower ones; the third
  // lies exactly on the limit and must pass unchanged.
  TestEditor t("move 500 400\nwait 0.5\nmove -5 0\nwait 0.5\nmove 299 299\n");
  Editor& ed = *t.ed;
  devices::mouse_x_range(ed, 1, 299);
  devices::mouse_y_range(ed, 1, 299);
  std::vector<std::pair<int, int>> seen;
  for (double pause : {0.25, 0.5, 0.5}) {
    frame::pause_for(ed, pause);
    devices::mouse_state(ed);
    seen.emplace_back(ed.pointer.mouse_x, ed.pointer.mouse_y);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{299, 299}, {1, 1}, {299, 299}}));
  // With the ranges widened again a far point is reached, so the old limits leave nothing behind.
  devices::mouse_x_range(ed, 0, 639);
  devices::mouse_y_range(ed, 0, 479);
  devices::mouse_move_to(ed, 620, 470);
  devices::mouse_state(ed);
  EXPECT_EQ(ed.pointer.mouse_x, 620);
  EXPECT_EQ(ed.pointer.mouse_y, 470);
}

TEST(Mouse, NoButtonChangeIsLost) {
  // A click that starts and ends while the program pauses is still seen.
  TestEditor t("wait 0.05\nclick 10 20 2\nbuttons 3\n");
  Editor& ed = *t.ed;
  frame::pause_for(ed, 0.5);
  std::vector<int> buttons;
  // By now the press, the release and the last press are all past. A read takes one button change
  // at a time, giving 2, 0 and 3, and with none left the fourth repeats the 3.
  for (int i = 0; i < 4; ++i) {
    devices::mouse_state(ed);
    buttons.push_back(ed.pointer.mouse_buttons);
  }
  EXPECT_EQ(buttons, (std::vector<int>{2, 0, 3, 3}));
  EXPECT_EQ(ed.pointer.mouse_x, 10);
}

TEST(Keys, CodePageAndExtendedKeys) {
  TestEditor t(
      "key UP\nkey \xc3\xa4\nkey ENTER\nkey ESC\nkey PGDN\nkey F1\ntype aB?\n"
      "key CTRL+Z\nkey CTRL+a\n");
  Editor& ed = *t.ed;
  frame::pause_for(ed, 1);
  std::vector<std::string> keys;
  // An empty string means that no key is waiting. An extended key does not end the loop, as its
  // leading zero byte still counts towards its length of 2.
  for (std::string k; !(k = frame::read_key(ed)).empty();) keys.push_back(k);
  // Extended keys need the length given, because a plain literal would end at its zero byte. CTRL
  // with a letter gives the letter's place in the alphabet in either case: Z is 26, or \x1a, and a
  // is 1.
  EXPECT_EQ(keys, (std::vector<std::string>{std::string("\0H", 2), "\x84", "\r", "\x1b",
                                            std::string("\0Q", 2), std::string("\0;", 2), "a", "B",
                                            "?", "\x1a", "\x01"}));
}

TEST(Mouse, WheelNotchesAddUpUntilRead) {
  TestEditor t("wheel 2\nwheel -5\nwait 1\nwheel 1\n");
  Editor& ed = *t.ed;
  frame::pause_for(ed, 0.5);
  // Notches of both directions are summed, 2 - 5 = -3, and reading takes them away, so the next
  // read gives 0 until the wheel turns again.
  EXPECT_EQ(devices::mouse_wheel(ed), -3);
  EXPECT_EQ(devices::mouse_wheel(ed), 0);
  frame::pause_for(ed, 1);
  EXPECT_EQ(devices::mouse_wheel(ed), 1);
}

TEST(Script, MalformedLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait 1\nmove 1\n", "line 2:"},
      {"# comment\n\nkey NOPE\n", "line 3:"},
      {"jump 3\n", "line 1:"},
      {"click 1 2 9\n", "line 1:"},
      {"wait -1\n", "line 1:"},
      {"key \xe2\x82\xac\n", "line 1:"},  // a character code page 437 lacks
      {"wait 1\ntype a?\xe2\x82\xac\n", "line 2:"},
      {"key CTRL+1\n", "line 1:"},
      {"key CTRL+ZZ\n", "line 1:"},
      {"wheel\n", "line 1:"},
      {"wheel 0\n", "line 1:"},
      {"wait 1\nwheel up\n", "line 2:"},
  };
  for (const Case& c : cases) {
    std::vector<platform::ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(platform::parse_script(c.script, events, error)) << c.script;
    // Searching backwards from position 0 can match only at the start, so the message has to begin
    // with the line number.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(Script, EndingFirstReportsTheLinesLeft) {
  // END at (400, 125). A click that has begun is not left (its release may
  // still be pending); a wait is left until its time has passed.
  std::string many_left = "click 400 125\n";
  // Each third line is a comment, which is not counted: 300 lines hold 100 comments and 200 waits,
  // hence the 200 expected below.
  for (int i = 0; i < 300; ++i) many_left += i % 3 == 0 ? "# a comment\n" : "wait 1\n";
  // In the fourth case the press on END comes from the buttons line, so the wait, the release and
  // the key are left, which makes 3.
  struct Case {
    std::string rest;
    int left;
  } cases[] = {
      {"click 400 125\n", 0},
      {"click 400 125\nwait 1\n", 1},
      {"click 400 125\nwait 1\n\n# a comment\nshot end.png\n", 2},
      {"move 400 125\nbuttons 1\nwait 0.5\nbuttons 0\nkey a\n", 3},
      {many_left, 200},  // most of them not yet read when the program ends
  };
  for (const Case& c : cases) {
    const std::string dir = test_support::make_temp_dir();
    const auto r = test_support::run_replay(dir, std::string(test_support::SkipIntro) + c.rest);
    EXPECT_EQ(r.status, 0) << c.rest;
    EXPECT_NE(r.output.find("with " + std::to_string(c.left) + " script lines left"),
              std::string::npos)
        << c.rest << r.output;
  }
}

// A long painting trail, many times the lines the replay reads at once.
std::string painting_trail() {
  std::string script = std::string(test_support::SkipIntro) + "move 3 3\nbuttons 1\n";
  // The remainder is at most 296, so both coordinates stay within 3 to 299. Each round adds two
  // lines, 3000 in all, and 0.01 s of program time.
  for (int i = 0; i < 1500; ++i)
    script += "move " + std::to_string(3 + (i * 7) % 297) + " " +
              std::to_string(3 + (i * 13) % 297) + "\nwait 0.01\n";
  return script + "buttons 0\nwait 0.5\n";
}

TEST(Script, ReadAsItRunsTheReplayDrawsWhatTheWholeScriptDraws) {
  const std::string script = painting_trail();
  // This editor is given the script in one piece, while the replay further down reads the same
  // lines from a file as it goes.
  TestEditor whole(script);
  EXPECT_EQ(whole.run(), 0);
  const std::string dir = test_support::make_temp_dir();
  const auto r = test_support::run_replay(dir, script + "dump end.raw\n");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string dumped = test_support::read_file(dir + "/end.raw");
  // The comparison below takes its length from the dump alone, so a size that differs must stop
  // the test first.
  ASSERT_EQ(dumped.size(), whole.ed->screen.pixels.size());
  EXPECT_TRUE(std::equal(dumped.begin(), dumped.end(), whole.ed->screen.pixels.begin(),
                         [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
}

TEST(Script, AMalformedLateLineStopsTheReplayBeforeAnythingRuns) {
  const std::string dir = test_support::make_temp_dir();
  const std::string script = "shot first.png\n" + painting_trail() + "jump 3\n";
  const auto r = test_support::run_replay(dir, script);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find(":line 3010: unknown command 'jump'"), std::string::npos) << r.output;
  // The shot is the first line, so its file would exist if the replay had run anything before
  // finding the bad one.
  EXPECT_FALSE(std::ifstream(dir + "/first.png").good());
}

TEST(Script, APipedScriptCannotBeReadTwiceAndIsKeptWhole) {
  const std::string dir = test_support::make_temp_dir();
  test_support::write_file(dir + "/script.txt", painting_trail() + "dump end.raw\n");
  // The shell gives the status of the last command in the pipe, the replay's. The cd comes first
  // so that the dump lands in the test's folder.
  const std::string command = "cd '" + dir + "' && cat script.txt | '" +
                              test_support::binary_dir() + "/aniedit-replay' /dev/stdin 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(test_support::read_file(dir + "/end.raw").size(), 640u * 480u);
}

TEST(Waits, PausesFollowTheTicksOfTheTimer) {
  TestEditor t;
  Editor& ed = *t.ed;
  for (double pause : {0.2, 0.15, 0.1, 0.01}) {
    double start = t.platform->time_s();
    frame::pause_for(ed, pause);
    double took = t.platform->time_s() - start;
    // A pause ends on a tick of the 18.2 per second timer, so it may miss its length by about
    // 0.055 s either way: 0.1 s may take from 0.045 to 0.165 s with the extra allowance. For 0.01
    // s the lower bound is negative and asks nothing.
    EXPECT_GE(took, pause - 1 / 18.2) << pause;
    EXPECT_LE(took, pause + 1 / 18.2 + 0.01) << pause;
    // The fraction of a tick that has passed must be near 0, so the pause has to end on a tick or
    // just after it.
    EXPECT_NEAR(std::fmod(t.platform->time_s() * 18.2, 1.0), 0.0, 0.05);
  }
  frame::wait_retrace(ed);
  EXPECT_NEAR(std::fmod(t.platform->time_s() * 60, 1.0), 0.0, 0.07);
}

TEST(Waits, PauseSecondsEndsAtAKeyThatStaysPending) {
  TestEditor t("wait 1.5\nkey x\n");
  Editor& ed = *t.ed;
  double start = t.platform->time_s();
  // The key at 1.5 s cuts the 4 seconds short without being taken, so read_key still finds it.
  frame::pause_seconds(ed, 4);
  EXPECT_NEAR(t.platform->time_s() - start, 1.5, 0.01);
  EXPECT_EQ(frame::read_key(ed), "x");
}

TEST(ReadLine, EchoesAndEditsUntilEnter) {
  // BACKSPACE removes the x and LEFT is ignored; if it moved the cursor, the c would not end up
  // behind the b.
  TestEditor t("type abx\nkey BACKSPACE\nkey LEFT\ntype c\nkey ENTER\n");
  Editor& ed = *t.ed;
  frame::locate(ed.screen, 17, 30);
  EXPECT_EQ(frame::read_line(ed, "File-Name :"), "abc");
  EXPECT_EQ(ed.screen.text_row, 18);
  EXPECT_EQ(ed.screen.text_column, 1);
}

TEST(ReadLine, DropsDelAndControlKeysAndStopsBackspaceAtTheLineStart) {
  struct Case {
    std::vector<std::string> keys;
    const char* line;
  };
  // A case has to end with Enter, as read_line returns on nothing else here. The last one sends
  // one BACKSPACE more than there are letters, which must not eat into the prompt.
  const Case cases[] = {
      {{"a", "\x7f", "b", "\r"}, "ab"},  // DEL
      {{"a", "\x1b", std::string("\0S", 2), "\x01", "b", "\r"}, "ab"},
      {{"\b", "x", "\r"}, "x"},
      {{"a", "b", "\b", "\b", "\b", "c", "\r"}, "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TestEditor t;
    Editor& ed = *t.ed;
    for (const std::string& key : c.keys) t.platform->push_key(key);
    frame::locate(ed.screen, 17, 1);
    EXPECT_EQ(frame::read_line(ed, "Name"), c.line);
    // The echo shows exactly the line; nothing dropped left a mark.
    EXPECT_TRUE(test_support::row_shows(ed.screen, 17, std::string("Name? ") + c.line + "  "));
  }
}

TEST(AngleTables, SampleValues) {
  editing::RotationState r;
  editing::fill_angle_tables(r);
  // The values fit 180 times the sine or cosine, rounded down: at 45 degrees 127.28 gives 127, and
  // at 225 -127.28 gives -128. Entry 360 is not a copy of entry 0: it holds -1 and 179 instead of
  // 0 and 180.
  struct Case {
    int d, sin, cos;
  } cases[] = {{0, 0, 180},      {1, 3, 179},     {30, 89, 155},     {45, 127, 127},
               {60, 155, 90},    {90, 179, 0},    {91, 179, -4},     {135, 127, -128},
               {180, 0, -180},   {181, -4, -180}, {225, -128, -128}, {270, -180, -1},
               {315, -128, 127}, {359, -4, 179},  {360, -1, 179}};
  for (const Case& c : cases) {
    EXPECT_EQ(r.sin_table[c.d], c.sin) << c.d;
    EXPECT_EQ(r.cos_table[c.d], c.cos) << c.d;
  }
}

TEST(Store, EstimateExceedsTheNeedForEverySize) {
  EXPECT_EQ(pictures::estimate_elements(40, 17), 294);
  EXPECT_EQ(pictures::estimate_elements(50, 50), 822);
  EXPECT_EQ(pictures::estimate_elements(8, 8), 51);
  EXPECT_EQ(pictures::estimate_elements(30, 20), 255);
  EXPECT_EQ(pictures::estimate_elements(9, 48), 204);
  int smallest = 1000;
  for (int w = 8; w <= 50; ++w)
    for (int h = 8; h <= 50; ++h)
      smallest =
          std::min(smallest, pictures::estimate_elements(w, h) - frame::picture_elements(w, h));
  // The closest estimate is still 10 elements above the need, as at 9 x 48, where it is 204
  // against 194. A margin below 0 would mean an array too short for its picture.
  EXPECT_EQ(smallest, 10);
  EXPECT_EQ(frame::picture_elements(9, 48), 194);
}

}  // namespace
