// The recovery copy: when it is written and removed, the deadline it gives
// the wait place, the question at the next start, a damaged copy, and two
// replays one after the other in one state folder.
#include "app/recovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/main_loop.h"
#include "editing/history.h"
#include "files/ani_format.h"
#include "frame/device_ops.h"
#include "frame/program_exit.h"
#include "frame/screen.h"
#include "support/test_support.h"

using test_support::read_file;
using test_support::row_shows;
using test_support::TestEditor;

namespace {

const std::string Copy = "state/copy.ani";

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

class Recovery : public test_support::ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    ASSERT_EQ(::mkdir("state", 0700), 0);
    // The intro's sample files.
    for (const char* sample : {"gehen2.ani", "gehen3.ani", "opa1.ani", "opa2.ani"})
      test_support::write_file(sample, read_file(test_support::source_dir() + "/data/" + sample));
  }
  // An editor set up with the copy kept at Copy.
  std::unique_ptr<TestEditor> editor(const std::string& script = "") {
    auto t = std::make_unique<TestEditor>(script);
    t->set_up();
    t->ed->files.recovery.path = Copy;
    return t;
  }
  // One pass of the main loop with the pointer at (x, y).
  static void pass(TestEditor& t, int x, int y, int buttons) {
    t.platform->set_device(x, y, buttons);
    app::main_loop_pass(*t.ed);
  }
  static void paint(TestEditor& t) {
    pass(t, 30, 30, 1);
    pass(t, 30, 30, 0);
  }
  // Lets program time pass in the wait place.
  static void wait_for_event(TestEditor& t) {
    try {
      frame::wait_for_event(*t.ed);
    } catch (const platform::ScriptFinished&) {
    }
  }
};

TEST_F(Recovery, WrittenTenSecondsAfterAChangeAndRemovedWhenSavedAgain) {
  auto t = editor();
  pass(*t, 450, 420, 0);
  // Nothing unsaved: no timer at all.
  EXPECT_EQ(app::recovery_deadline(*t->ed), platform::UntilEvent);
  paint(*t);
  const double changed_s = t->platform->time_s();
  const double deadline = app::recovery_deadline(*t->ed);
  EXPECT_NEAR(deadline - changed_s, app::RecoveryDelay_s, 0.01);
  EXPECT_FALSE(exists(Copy));
  // The wait place sleeps until then, writes, and has no deadline after.
  wait_for_event(*t);
  EXPECT_GE(t->platform->time_s(), deadline);
  files::AniSet set;
  std::string error;
  ASSERT_TRUE(files::parse_ani(read_file(Copy), set, error)) << error;
  EXPECT_EQ(set.pictures, files::ani_set_from_store(t->ed->store).pictures);
  EXPECT_EQ(app::recovery_deadline(*t->ed), platform::UntilEvent);
  // Undone back to the saved state: the copy goes.
  pass(*t, 450, 420, 0);
  t->platform->push_key("\x1a");
  pass(*t, 450, 420, 0);
  EXPECT_FALSE(exists(Copy));
  EXPECT_EQ(app::recovery_deadline(*t->ed), platform::UntilEvent);
}

TEST_F(Recovery, WrittenAtOnceOnAQuitRequestOrATerminatingSignal) {
  for (bool terminate : {false, true}) {
    SCOPED_TRACE(terminate ? "SIGTERM" : "close request");
    std::remove(Copy.c_str());
    auto t = editor();
    paint(*t);
    int status = -1;
    try {
      if (terminate)
        t->platform->request_termination(15);
      else
        t->platform->request_quit();
      pass(*t, 450, 420, 0);
    } catch (const frame::EndProgram& e) {
      status = e.status;
    } catch (const platform::ScriptFinished&) {
    }
    EXPECT_EQ(status, terminate ? 128 + 15 : -1);
    EXPECT_TRUE(exists(Copy));
  }
}

TEST_F(Recovery, SavingLoadingAndAConfirmedEndRemoveTheCopy) {
  const std::string Save =
      "click 404 46\nwait 0.5\nkey J\nwait 0.5\ntype bild\nkey ENTER\nwait 5\nkey N\nwait 1\n";
  const std::string Load = "click 404 26\nwait 0.5\nkey ENTER\nwait 1\n";
  const std::string EndJ = "click 404 126\nwait 0.5\nkey J\n";
  test_support::write_file("a.ani",
                           files::format_ani(files::ani_set_from_store(editor()->ed->store)));
  for (const std::string& then : {Save, Load, EndJ}) {
    auto t = editor("click 30 30\nwait 11\n" + then);
    bool written = false;
    t->ed->check = [&](Editor&, const char*) { written = written || exists(Copy); };
    try {
      app::run_main_loop(*t->ed);
    } catch (const platform::ScriptFinished&) {
    } catch (const frame::EndProgram&) {
    }
    EXPECT_TRUE(written) << then;
    EXPECT_FALSE(exists(Copy)) << then;
  }
}

TEST_F(Recovery, OfferedAtTheNextStart) {
  struct Case {
    const char* answer;
    bool restored;
  } cases[] = {{"J", true}, {"n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    {
      auto t = editor("click 30 30\nwait 11\n");  // ends without END: a crash
      try {
        app::run_main_loop(*t->ed);
      } catch (const platform::ScriptFinished&) {
      }
    }
    ASSERT_TRUE(exists(Copy));
    TestEditor t(std::string(test_support::SkipIntro) + "dump q.raw\nkey x\nkey " + c.answer +
                 "\nwait 1\n");
    t.ed->files.recovery.path = Copy;
    t.run();
    const std::string q = read_file("q.raw");
    ASSERT_EQ(q.size(), static_cast<std::size_t>(frame::ScreenWidth * frame::ScreenHeight));
    EXPECT_TRUE(row_shows(reinterpret_cast<const std::uint8_t*>(q.data()), 30,
                          texts::text(texts::Language::German, texts::Text::RecoverQuestion)));
    // Box (5, 5) of the grid and pixel (5, 5) of thumbnail 1.
    EXPECT_EQ(t.ed->screen.at(32, 32), c.restored ? 15 : 0);
    EXPECT_EQ(t.ed->screen.at(505, 5), c.restored ? 15 : 0);
    EXPECT_EQ(t.ed->history.unsaved(), c.restored);
    EXPECT_EQ(exists(Copy), c.restored);
  }
}

TEST_F(Recovery, ADamagedCopyIsRefusedAndRemoved) {
  test_support::write_file(Copy, "822\r\n50\r\n50\r\n 1 2 x");
  TestEditor t(std::string(test_support::SkipIntro) + "wait 0.5\ndump bad.raw\nwait 4\n");
  t.ed->files.recovery.path = Copy;
  t.run();
  const std::string bad = read_file("bad.raw");
  ASSERT_EQ(bad.size(), static_cast<std::size_t>(frame::ScreenWidth * frame::ScreenHeight));
  EXPECT_TRUE(row_shows(reinterpret_cast<const std::uint8_t*>(bad.data()), 30,
                        "Datei fehlerhaft: copy.ani"));
  EXPECT_FALSE(exists(Copy));
  EXPECT_TRUE(t.ed->files.editor_open);
  EXPECT_FALSE(t.ed->history.unsaved());
}

// aniedit-replay keeps the copy in $XDG_STATE_HOME, so that a second script
// in the same folder is offered what the first one left.
TEST_F(Recovery, TwoReplaysInOneStateFolder) {
  ASSERT_EQ(::setenv("XDG_STATE_HOME", (dir_ + "/state").c_str(), 1), 0);
  const std::string start = test_support::SkipIntro;
  EXPECT_EQ(test_support::run_replay(dir_, start + "click 30 30\nwait 11\n").status, 0);
  EXPECT_EQ(test_support::run_replay(dir_, start + "key J\nwait 1\ndump j.raw\n").status, 0);
  const std::string j = read_file("j.raw");
  ASSERT_EQ(j.size(), static_cast<std::size_t>(frame::ScreenWidth * frame::ScreenHeight));
  EXPECT_EQ(static_cast<int>(j[32 * frame::ScreenWidth + 32]), 15);
}

}  // namespace
