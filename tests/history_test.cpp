// Undo and redo through the main loop for every kind of change, the steps
// the history keeps, and the question before ending with unsaved pictures.
#include "editing/history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/status_question.h"
#include "checks/checks.h"
#include "files/ani_format.h"
#include "frame/program_exit.h"
#include "frame/screen.h"
#include "pictures/picture_store.h"
#include "support/test_support.h"

using test_support::row_shows;
using test_support::TestEditor;

namespace {

const std::string EndUnsaved =
    texts::text(texts::Language::German, texts::Text::QuitUnsavedQuestion);

// The store as undo and redo must give it back.
struct Store {
  int bound, last_element, width, height, slot;
  std::vector<std::int16_t> elements;
  bool operator==(const Store&) const = default;
};

Store store_of(const Editor& ed) {
  const pictures::PictureStore& st = ed.store;
  return {st.bound,          st.last_element, st.picture_width,
          st.picture_height, st.current_slot, st.elements};
}

// A picture in slot 1 that no mirror or turn leaves as it is, and one in slot 2.
const std::string Prepare =
    "move 10 10\nbuttons 1\nmove 100 10\nmove 100 80\nbuttons 0\nwait 0.3\n"
    "click 404 66 2\nwait 0.3\nclick 30 200\nwait 0.3\nclick 404 66 1\nwait 0.3\n";
// The pointer rests here just before the change and nowhere else.
constexpr int RestX = 639, RestY = 479;

// What the main loop showed: the store after every check, with what it followed.
struct Seen {
  std::string after;
  int x, y;
  Store store;
};

// Runs the main loop under the invariant checks (the screen after an undo
// is the one a redraw draws) until the script is done or the program ends.
struct Session {
  explicit Session(const std::string& script) : t(script) {
    t.set_up();
    t.ed->check = [this](Editor& e, const char* after) {
      checks(e, after);
      seen.push_back({after, e.pointer.mouse_x, e.pointer.mouse_y, store_of(e)});
    };
  }
  // Returns whether the program ended.
  bool run() {
    try {
      app::run_main_loop(*t.ed);
    } catch (const platform::ScriptFinished&) {
      return false;
    } catch (const frame::EndProgram&) {
      return true;
    }
  }
  const Seen* last(const std::string& after) const {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
      if (it->after == after) return &*it;
    return nullptr;
  }

  checks::InvariantChecks checks;
  TestEditor t;
  std::vector<Seen> seen;
};

class Undo : public test_support::ScratchDirectoryTest {};

TEST_F(Undo, EveryKindOfChangeIsOneStepBackAndForth) {
  files::AniSet set;
  set.width = 20;
  set.height = 12;
  set.last_element = 80;
  for (int k = 1; k <= 12; ++k) {
    set.pictures[k].assign(81, 0);
    set.pictures[k][0] = 20;
    set.pictures[k][1] = 12;
    set.pictures[k][2 + k] = static_cast<std::int16_t>(0x0F0F + k);
    set.pictures[k][80] = 80;
  }
  test_support::write_file("figur.ani", files::format_ani(set));

  // Tool box k of row 1 (k = 1 ... 5) and row 2 (6 ... 10) at 50 x 50.
  auto tool = [](int k) {
    const int i = (k - 1) % 5;
    return "click " + std::to_string(30 + 42 * i) + (k <= 5 ? " 355\n" : " 377\n");
  };
  struct Case {
    const char* what;
    std::string change;
  } cases[] = {
      {"a painting stroke", "move 20 20\nbuttons 1\nmove 60 20\nmove 60 60\nbuttons 0\n"},
      {"an erasing stroke", "move 10 10\nbuttons 2\nmove 60 10\nmove 100 10\nbuttons 0\n"},
      {"filling", "click 285 465 2\n"},
      {"copying a thumbnail", "click 520 80\n"},
      {"mirror", tool(1)},
      {"mirror left to right", tool(2)},
      {"mirror top to bottom", tool(3)},
      {"mirror, turn, mirror", tool(4)},
      {"mirror reversed", tool(5)},
      {"turn by 90 degrees", tool(6)},
      {"a recolouring", tool(7) + "wait 1\nclick 153 153\nwait 0.5\nclick 153 153 2\n"},
      {"a circle", tool(8) + "wait 1\nclick 399 438\n"},
      {"a shift arrow", "click 325 137\n"},
      {"the rotation's apply", "click 403 292\n"},
      {"a spin accepted",
       "move 380 238\nbuttons 1\nwait 0.3\nbuttons 0\nwait 0.3\nclick 457 239\n"},
      {"a smaller width", "click 404 86\n"},
      {"a smaller height", "click 404 106 1\n"},
      {"delete all", tool(9) + "wait 0.5\nkey J\n"},
      {"loading", "click 404 26\nwait 0.5\nkey ENTER\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s(Prepare + "move " + std::to_string(RestX) + " " + std::to_string(RestY) +
              "\nwait 1\n" + c.change + "wait 0.5\nmove 600 470\nwait 1\nkey CTRL+Z\nwait 1\n" +
              "key CTRL+Y\nwait 1\n");
    try {
      EXPECT_FALSE(s.run());
    } catch (const checks::CheckFailed& f) {
      ADD_FAILURE() << f.what;
      continue;
    }
    const Seen* before = nullptr;
    for (const Seen& v : s.seen)
      if (v.x == RestX && v.y == RestY) before = &v;
    const Seen* undone = s.last("undo");
    const Seen* redone = s.last("redo");
    ASSERT_TRUE(before && undone && redone);
    const Seen* after = &*(s.seen.begin() + (undone - s.seen.data()) - 1);
    EXPECT_FALSE(after->store == before->store) << "nothing changed";
    EXPECT_TRUE(undone->store == before->store);
    EXPECT_TRUE(redone->store == after->store);
    EXPECT_EQ(s.t.ed->history.steps.size(), s.t.ed->history.done);
  }
}

TEST_F(Undo, ChoosingASlotAndSavingAreNoChanges) {
  Session s(
      "click 404 66 2\nwait 0.5\nkey CTRL+Z\nwait 0.5\n"
      "click 404 46\nwait 0.5\nkey J\nwait 0.5\ntype leer\nkey ENTER\nwait 5\nkey N\n"
      "wait 1\nkey CTRL+Z\nwait 0.5\n");
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.last("undo"), nullptr);
  EXPECT_TRUE(s.t.ed->history.steps.empty());
  EXPECT_FALSE(s.t.ed->history.unsaved());
}

// Saving lowers last_element and rewrites the end markers; undo and redo
// across it give back the pictures before the change and as saved.
TEST_F(Undo, UndoAndRedoAcrossASaveThatRewroteTheStore) {
  Session s(
      "click 30 30\nwait 0.3\nclick 404 86 1\nwait 0.5\n"
      "click 404 46\nwait 0.5\nkey J\nwait 0.5\ntype schmal\nkey ENTER\nwait 5\nkey N\n"
      "wait 1\nkey CTRL+Z\nwait 0.5\nkey CTRL+Y\nwait 0.5\n");
  EXPECT_FALSE(s.run());
  const Seen* narrower = s.last("WIDTH");
  const Seen* saved = s.last("SAVE");
  const Seen* undone = s.last("undo");
  const Seen* redone = s.last("redo");
  ASSERT_TRUE(narrower && saved && undone && redone);
  const Seen* painted = &*(s.seen.begin() + (narrower - s.seen.data()) - 1);
  EXPECT_EQ(saved->store.width, 49);
  EXPECT_NE(saved->store.last_element, narrower->store.last_element) << "the save rewrote nothing";
  EXPECT_TRUE(undone->store == painted->store);
  EXPECT_TRUE(redone->store == saved->store);
  EXPECT_FALSE(s.t.ed->history.unsaved());
}

// The history on its own, with the store changed by hand.
class Steps : public ::testing::Test {
 protected:
  Steps() { t.set_up(); }
  void change(int value, editing::Record how = editing::Record::Step) {
    t.ed->store.at(10, 3) = static_cast<std::int16_t>(value);
    EXPECT_TRUE(editing::record_change(*t.ed, how));
  }
  int value() { return t.ed->store.at(10, 3); }
  editing::History& h() { return t.ed->history; }

  TestEditor t;
};

TEST_F(Steps, TheLastThousandAreKept) {
  for (int i = 1; i <= 1005; ++i) change(i);
  int undone = 0;
  while (editing::undo(*t.ed)) ++undone;
  EXPECT_EQ(undone, 1000);
  EXPECT_EQ(value(), 5);
  while (editing::redo(*t.ed)) {
  }
  EXPECT_EQ(value(), 1005);
}

TEST_F(Steps, UnsavedFollowsTheSavedState) {
  EXPECT_FALSE(h().unsaved());
  change(1);
  EXPECT_TRUE(h().unsaved());
  editing::undo(*t.ed);
  EXPECT_FALSE(h().unsaved());  // back at the start
  editing::redo(*t.ed);
  editing::mark_saved(*t.ed);
  change(2);
  editing::undo(*t.ed);
  EXPECT_FALSE(h().unsaved());
  // A new change after an undo drops what could have been redone, and with
  // it the saved state once it lay there.
  editing::undo(*t.ed);
  change(3);
  EXPECT_FALSE(editing::redo(*t.ed));
  EXPECT_TRUE(h().unsaved());
  editing::undo(*t.ed);
  EXPECT_TRUE(h().unsaved());  // the start, but not what was saved
  // A load or a save makes the state the saved one.
  editing::mark_saved(*t.ed);
  EXPECT_FALSE(h().unsaved());
}

TEST_F(Steps, AStrokeIsOneStepUntilAPassWithoutPainting) {
  change(1, editing::Record::Stroke);
  editing::end_pass(h());
  change(2, editing::Record::Stroke);
  editing::end_pass(h());
  editing::end_pass(h());  // the button released
  change(3, editing::Record::Stroke);
  EXPECT_EQ(h().steps.size(), 2u);
  editing::undo(*t.ed);
  EXPECT_EQ(value(), 2);
  editing::undo(*t.ed);
  EXPECT_EQ(value(), 0);
}

using EndQuestion = Undo;

TEST_F(EndQuestion, AsksOnlyWithUnsavedPictures) {
  // The screen is dumped while the question would stand.
  const std::string End = "wait 0.3\nclick 404 126\nwait 0.5\ndump q.raw\n";
  const std::string Paint = "click 30 30\nwait 0.3\n";
  struct Case {
    const char* what;
    std::string script;
    bool asks, ends;
  } cases[] = {
      {"nothing changed", End, false, true},
      {"painted, J", Paint + End + "key j\n", true, true},
      {"painted, other keys wait", Paint + End + "key x\nkey SPACE\nwait 0.5\n", true, false},
      {"painted, N", Paint + End + "key N\nwait 0.5\n", true, false},
      {"painted and undone", Paint + "key CTRL+Z\n" + End, false, true},
      {"painted and saved",
       Paint + "click 404 46\nwait 0.5\nkey J\nwait 0.5\ntype bild\nkey ENTER\nwait 5\nkey N\n" +
           End,
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove("q.raw");
    Session s(c.script);
    const bool ended = s.run();
    const std::string dump = test_support::read_file("q.raw");
    const bool asked =
        dump.size() == frame::ScreenWidth * frame::ScreenHeight &&
        row_shows(reinterpret_cast<const std::uint8_t*>(dump.data()), 30, EndUnsaved);
    const bool still_asking = row_shows(s.t.ed->screen, 30, EndUnsaved);
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(asked || still_asking, c.asks);
    if (c.asks && !ended) {
      // N: the status bar again; any other key: the question still waits.
      const bool answered = c.script.find("key N") != std::string::npos;
      EXPECT_EQ(still_asking, !answered);
      EXPECT_EQ(s.t.ed->screen.at(70, 460) == 4, answered);  // palette box 4
    }
  }
}

TEST_F(EndQuestion, TheWindowsCloseRequestAsksAsEndDoes) {
  for (bool painted : {false, true}) {
    SCOPED_TRACE(painted ? "painted" : "nothing changed");
    TestEditor t;
    t.set_up();
    if (painted) {
      t.platform->set_device(30, 30, 1);
      t.platform->set_device(30, 30, 0);
      app::main_loop_pass(*t.ed);
    }
    t.platform->request_quit();
    bool ended = false;
    try {
      app::main_loop_pass(*t.ed);
    } catch (const frame::EndProgram&) {
      ended = true;
    } catch (const platform::ScriptFinished&) {
    }
    EXPECT_EQ(ended, !painted);
    EXPECT_EQ(row_shows(t.ed->screen, 30, EndUnsaved), painted);
  }
}

}  // namespace
