// The program loop of every back-end: ending, restarting, the one error
// path, and what passes through to a harness.
#include "app/program.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/editor.h"
#include "frame/program_exit.h"
#include "platform/headless/headless_platform.h"
#include "support/test_support.h"

namespace {

// The real file system, but the first `throws` reads of a file throw `T`.
template <typename T>
class ThrowingFileSystem : public platform::PosixFileSystem {
 public:
  ThrowingFileSystem(int throws, T thrown) : throws_(throws), thrown_(std::move(thrown)) {}
  int open_read(const std::string& name, int& handle) override {
    if (throws_ > 0) {
      --throws_;
      throw thrown_;
    }
    return PosixFileSystem::open_read(name, handle);
  }

 private:
  int throws_;
  T thrown_;
};

std::vector<platform::ScriptEvent> script(const std::string& text) {
  std::vector<platform::ScriptEvent> events;
  std::string error;
  EXPECT_TRUE(platform::parse_script(text, events, error)) << error;
  return events;
}

const std::string EndButton = std::string(test_support::SkipIntro) + "click 400 125\nwait 1\n";

TEST(Program, EndReturnsItsStatusAndAHarnessSignalPassesThrough) {
  platform::HeadlessPlatform p(script(EndButton));
  int editors = 0, endings = 0;
  app::ProgramHooks hooks;
  hooks.prepare = [&](Editor&) { ++editors; };
  hooks.again = [&](Editor& ed, const app::Ending& e) {
    ++endings;
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.failure, "");
    EXPECT_TRUE(ed.waits.open_handles.empty());
    return false;
  };
  EXPECT_EQ(app::run_program(p, "t", {}, hooks), 0);
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(endings, 1);

  platform::HeadlessPlatform unfinished(script(test_support::SkipIntro));
  unfinished.set_stop_at_end(true);
  EXPECT_THROW(app::run_program(unfinished, "t"), platform::ScriptFinished);
}

TEST(Program, AFailureIsReportedInOneLineAndEndsWithStatusOne) {
  ThrowingFileSystem<std::runtime_error> fs(1, std::runtime_error("disk\non fire"));
  platform::HeadlessPlatform p(script(EndButton), &fs);
  app::Ending seen;
  app::ProgramHooks hooks;
  hooks.again = [&](Editor&, const app::Ending& e) {
    seen = e;
    return false;
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::run_program(p, "aniedit", {}, hooks), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "aniedit: disk on fire\n");
  EXPECT_EQ(seen.status, 1);
  EXPECT_EQ(seen.failure, "disk on fire");
}

TEST(Program, ARestartAndAnotherRunEachBuildAFreshEditor) {
  // The first start-up restarts at its first file read; the second runs to
  // END, after which the hook asks for one more run, which meets the end of
  // the script.
  ThrowingFileSystem<frame::RestartProgram> fs(1, frame::RestartProgram{});
  platform::HeadlessPlatform p(script(EndButton + test_support::SkipIntro), &fs);
  p.set_stop_at_end(true);
  int editors = 0, endings = 0;
  app::ProgramHooks hooks;
  hooks.prepare = [&](Editor& ed) {
    ++editors;
    EXPECT_EQ(ed.store.current_colour, 15);  // fresh, not the last run's editor
    ed.store.current_colour = 3;
  };
  hooks.again = [&](Editor&, const app::Ending&) { return ++endings == 1; };
  EXPECT_THROW(app::run_program(p, "t", {}, hooks), platform::ScriptFinished);
  EXPECT_EQ(editors, 3);
  EXPECT_EQ(endings, 1);
}

}  // namespace
