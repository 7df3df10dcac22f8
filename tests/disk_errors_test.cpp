// The disk-error handler's table, and saves and loads that meet failing
// disks: full, write-protected, vanishing files, a process killed half-way.
#include "files/disk_errors.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "files/ani_format.h"
#include "files/file_ops.h"
#include "files/load.h"
#include "files/save.h"
#include "frame/program_exit.h"
#include "frame/text.h"
#include "pictures/picture_store.h"
#include "support/faulty_file_system.h"
#include "support/test_support.h"

namespace {

using files::FileErrorOutcome;
using test_support::Fault;
using test_support::FileOp;
using test_support::row_shows;

bool blank(const frame::Screen& s) {
  return std::all_of(s.pixels.begin(), s.pixels.end(), [](std::uint8_t p) { return p == 0; });
}

// Several errno values share one code: EACCES, EPERM and EROFS all become 70, and ENXIO, ENODEV
// and ENOMEDIUM all become 68. The tests below rely on this mapping when they inject an errno and
// expect the handling of its code.
TEST(ErrorCodes, FromTheFileSystemsFailures) {
  struct Case {
    int err, code;
  } cases[] = {{ENOSPC, 61}, {ENOENT, 53},       {EACCES, 70}, {EPERM, 70},   {EROFS, 70},
               {EIO, 72},    {ENAMETOOLONG, 64}, {EINVAL, 64}, {ENOTDIR, 76}, {ENXIO, 68},
               {ENODEV, 68}, {ENOMEDIUM, 68},    {EBADF, 52},  {EAGAIN, 57}};
  for (const Case& c : cases) EXPECT_EQ(files::error_code_from_errno(c.err), c.code) << c.err;
}

// The handler on its own, during the intro (editor not open) and after.
class Handler : public ::testing::Test {
 protected:
  Handler() { t_.set_up(); }
  Editor& ed() { return *t_.ed; }
  // Counts every sound since the platform was made. start() does not reset it, so a test that
  // calls the handler repeatedly has to take a difference or expect the running total.
  std::size_t beeps() const { return t_.platform->sounds().size(); }
  double elapsed() const { return t_.platform->time_s() - start_; }
  // Gives each case a blank screen and a new zero for elapsed(), so what an earlier call drew or
  // waited does not count.
  void start(bool editor_open) {
    ed().files.editor_open = editor_open;
    frame::clear_screen(ed().screen);
    start_ = t_.platform->time_s();
  }

  test_support::TestEditor t_;
  double start_ = 0;
};

TEST_F(Handler, RetryMessages) {
  struct Case {
    int code;
    const char* text;
    std::size_t beeps;
    bool cleared;
  } cases[] = {{61, "Diskette oder Festplatte voll !", 1, false},
               {70, "Diskette einschieben !", 2, true},
               {71, "Diskette einschieben !", 2, true},
               {72, "Diskette einschieben !", 2, true}};
  for (const Case& c : cases) {
    for (bool open : {false, true}) {
      start(open);
      const std::size_t before = beeps();
      EXPECT_EQ(files::handle_file_error(ed(), c.code), FileErrorOutcome::Retry) << c.code;
      EXPECT_EQ(beeps() - before, c.beeps) << c.code;
      // Measured on the test platform's clock, the same one start() reads.
      EXPECT_NEAR(elapsed(), 3.0, 0.1) << c.code;
      // Codes 70 to 72 wipe their message before returning, so a blank screen is what can be seen
      // afterwards; code 61 leaves its text in row 30.
      if (c.cleared)
        EXPECT_TRUE(blank(ed().screen)) << c.code;
      else
        EXPECT_TRUE(row_shows(ed().screen, 30, c.text)) << c.code;
    }
  }
}

TEST_F(Handler, AKeyCutsThePauseShortAndEscAbandons) {
  start(true);
  t_.platform->push_key("x");
  EXPECT_EQ(files::handle_file_error(ed(), 61), FileErrorOutcome::Retry);
  EXPECT_LT(elapsed(), 0.1);
  EXPECT_FALSE(t_.platform->key_pending());  // taken, so the next pause is whole
  // Esc works here only because the x was taken: a leftover x would be the first key this pause
  // meets, and the outcome would be Retry again.
  t_.platform->push_key("\x1b");
  EXPECT_EQ(files::handle_file_error(ed(), 72), FileErrorOutcome::Abandon);
}

TEST_F(Handler, NotFoundEndsTheProgramDuringTheIntroOnly) {
  for (int code : {52, 53}) {
    start(false);
    t_.platform->push_key("q");  // one pending key is dropped first
    // The program cannot run without its files: it ends with status 1.
    try {
      // Caught by hand rather than with EXPECT_THROW, because the exit status inside the exception
      // is checked too. The line after this call is reached only if the handler returns.
      files::handle_file_error(ed(), code);
      ADD_FAILURE() << code << " did not end the program";
    } catch (const frame::EndProgram& e) {
      EXPECT_EQ(e.status, 1) << code;
    }
    // The full ten seconds also show that the q pushed above did not cut the wait short.
    EXPECT_NEAR(elapsed(), 10.0, 0.1) << code;
    const char* lines[] = {"Datei nicht gefunden !",
                           "",
                           "Wahrscheinlich sind nicht alle Dateien im gleichen Verzeichnis !",
                           "",
                           "Das sind :",
                           "",
                           "gehen2.ani, gehen3.ani, opa1.ani, opa2.ani"};
    // Text rows count from 1 and the array from 0, hence row - 1.
    for (int row = 1; row <= 7; ++row) EXPECT_TRUE(row_shows(ed().screen, row, lines[row - 1]));
    // Searches the first 640 * 16 = 10,240 pixels for colour 14. std::find returns the end of that
    // range when there is none, so one such pixel is enough to pass.
    EXPECT_NE(std::find(ed().screen.pixels.begin(), ed().screen.pixels.begin() + 640 * 16, 14),
              ed().screen.pixels.begin() + 640 * 16)
        << "yellow";

    start(true);
    EXPECT_EQ(files::handle_file_error(ed(), code), FileErrorOutcome::Abandon) << code;
    EXPECT_TRUE(blank(ed().screen));
  }
}

TEST_F(Handler, DeviceUnavailableRestartsOnlyBeforeTheEditorIsOpen) {
  start(false);
  EXPECT_THROW(files::handle_file_error(ed(), 68), frame::RestartProgram);
  // The escapes end where they should because T and G are not hexadecimal digits; a letter from A
  // to F there would be read as part of the number.
  EXPECT_TRUE(row_shows(ed().screen, 30, "GER\x8ET NICHT VERF\x9AGBAR !"));
  EXPECT_EQ(beeps(), 2u);
  start(true);
  EXPECT_EQ(files::handle_file_error(ed(), 68), FileErrorOutcome::Abandon);
}

TEST_F(Handler, SkipsAndSilentRetries) {
  struct Case {
    int code;
    bool open;
    FileErrorOutcome outcome;
  } cases[] = {{64, false, FileErrorOutcome::Skip},   {76, false, FileErrorOutcome::Skip},
               {64, true, FileErrorOutcome::Abandon}, {76, true, FileErrorOutcome::Abandon},
               {57, false, FileErrorOutcome::Retry},  {57, true, FileErrorOutcome::Retry}};
  for (const Case& c : cases) {
    start(c.open);
    EXPECT_EQ(files::handle_file_error(ed(), c.code), c.outcome) << c.code;
    EXPECT_EQ(elapsed() < 0.1, true) << c.code;
    EXPECT_TRUE(blank(ed().screen));
  }
  // The counter runs on through all six cases, so a single beep in any of them fails here.
  EXPECT_EQ(beeps(), 0u);
}

// Saving and loading in a scratch directory through a file system that
// fails on request.
class Faults : public test_support::ScratchDirectoryTest {
 protected:
  // AReadOnlyDirectory takes away write permission, and without it no entry can be removed from
  // the directory. It is given back before the base class tears down.
  void TearDown() override {
    chmod(dir_.c_str(), 0755);
    ScratchDirectoryTest::TearDown();
  }

  // Each call replaces t_, so a reference from an earlier call is dead afterwards and beeps()
  // starts again from zero. The file system fs_ is shared by all these editors and keeps its
  // faults and counts until reset().
  Editor& editor(const std::string& script) {
    t_ = std::make_unique<test_support::TestEditor>(script, &fs_);
    t_->set_up();
    // A picture worth keeping in slot 3.
    pictures::PictureStore& st = t_->ed->store;
    for (int x = 0; x < 50; ++x)
      frame::plot(t_->ed->screen, st.slot_x[3] + x, st.slot_y[3] + 7, 12);
    pictures::capture_slot(*t_->ed, 3);
    return *t_->ed;
  }
  // Saves as "FIGUR", replacing the file there, and returns whether the
  // store and the sizes are as before.
  bool save_keeps_store(const std::string& extra_script = "") {
    // The second J answers the replace question, so the callers see to it that FIGUR.ANI exists
    // first. Times in extra_script count from the end of the last wait here.
    Editor& e = editor("key J\nwait 0.5\ntype figur\nkey ENTER\nwait 0.1\nkey J\nwait 4.5\n" +
                       extra_script);
    const pictures::PictureStore before = e.store;
    try {
      files::save_pictures(e);
    } catch (const platform::ScriptFinished&) {
      ADD_FAILURE() << "the save waited for a key";
    }
    return e.store.elements == before.elements && e.store.last_element == before.last_element &&
           e.store.picture_width == before.picture_width;
  }
  // Lists through real_, not fs_, so injected faults and call counts do not touch it. Sorting
  // makes the result comparable, and a leftover temporary file shows up as an extra name.
  std::vector<std::string> directory() {
    std::vector<std::string> names;
    real_.list(names);
    std::sort(names.begin(), names.end());
    return names;
  }
  std::size_t beeps() const { return t_->platform->sounds().size(); }

  // The order of these members matters: fs_ wraps real_, and the editor in t_ holds a pointer to
  // fs_. Members are destroyed in reverse, so the editor goes first.
  platform::PosixFileSystem real_;
  test_support::FaultyFileSystem fs_{real_};
  std::unique_ptr<test_support::TestEditor> t_;
};

const std::string OldFile = "702\r\n50\r\n50\r\n old ";

TEST_F(Faults, DiskFullThenSpaceMadeCompletesTheSave) {
  fs_.fail({FileOp::Write, ENOSPC, 0, 2, ".aniedit-"});
  test_support::write_file("FIGUR.ANI", OldFile);
  save_keeps_store("wait 10\nkey N\n");
  // Two writes fail and the third succeeds.
  EXPECT_EQ(fs_.calls(FileOp::Write), 3);
  files::AniSet set;
  std::string error;
  ASSERT_TRUE(files::parse_ani(test_support::read_file("FIGUR.ANI"), set, error)) << error;
  EXPECT_EQ(set.pictures[3], files::ani_set_from_store(t_->ed->store).pictures[3]);
  EXPECT_EQ(directory(), (std::vector<std::string>{"FIGUR.ANI"}));
  // Two of the replace question, one for each "Diskette oder Festplatte voll !".
  EXPECT_EQ(beeps(), 4u);
}

TEST_F(Faults, RefusedForGoodIsAbandonedWithTheOldFileIntact) {
  struct Case {
    const char* what;
    Fault fault;
    // 11 is the first try and ten retries, 4 is the first try and three silent retries. 1 means no
    // retry: ENAMETOOLONG, ENOTDIR and ENODEV become 64, 76 and 68, which the handler abandons
    // once the editor is open. A failed close is not repeated either, although EIO elsewhere is.
    int calls;  // of the failing operation
  } cases[] = {
      {"create refused", {FileOp::Create, EACCES}, 11},
      {"medium error on write", {FileOp::Write, EIO}, 11},
      {"permissions cannot be kept", {FileOp::Mode, EPERM}, 11},
      {"sync fails", {FileOp::Sync, EIO}, 11},
      {"close fails", {FileOp::Close, EIO, 0, -1, ".aniedit-"}, 1},
      {"rename fails", {FileOp::Rename, EACCES}, 11},
      {"silent failure", {FileOp::Write, EAGAIN}, 4},
      {"bad name", {FileOp::Create, ENAMETOOLONG}, 1},
      {"missing directory", {FileOp::Create, ENOTDIR}, 1},
      {"device gone", {FileOp::Create, ENODEV}, 1},
      {"disk full for good", {FileOp::Write, ENOSPC}, 11},
  };
  for (const Case& c : cases) {
    test_support::write_file("FIGUR.ANI", OldFile);
    // Clears the previous case's fault and counts; otherwise the calls of two Write cases would
    // add up.
    fs_.reset();
    fs_.fail(c.fault);
    EXPECT_TRUE(save_keeps_store()) << c.what;
    EXPECT_EQ(fs_.calls(c.fault.op), c.calls) << c.what;
    EXPECT_EQ(test_support::read_file("FIGUR.ANI"), OldFile) << c.what;
    EXPECT_EQ(directory(), (std::vector<std::string>{"FIGUR.ANI"})) << c.what;
    EXPECT_TRUE(row_shows(t_->ed->screen, 30, "Datei-Fehler - Vorgang abgebrochen !")) << c.what;
    EXPECT_EQ(fs_.open_count(), 0u) << c.what;
    EXPECT_TRUE(t_->ed->waits.open_handles.empty()) << c.what;
  }
}

TEST_F(Faults, EscDuringTheMessageAbandonsAtOnce) {
  fs_.fail({FileOp::Write, ENOSPC});
  test_support::write_file("FIGUR.ANI", OldFile);
  EXPECT_TRUE(save_keeps_store("wait 1\nkey ESC\n"));
  // One call instead of the 11 that the same fault takes without Esc.
  EXPECT_EQ(fs_.calls(FileOp::Write), 1);
  EXPECT_EQ(test_support::read_file("FIGUR.ANI"), OldFile);
}

TEST_F(Faults, AReadOnlyDirectory) {
  test_support::write_file("FIGUR.ANI", OldFile);
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  // Returns a bool instead of using EXPECT, so that the child process below can pass the result on
  // as its exit status. The save has to stand first, as the other conditions look at what it left
  // behind.
  const auto save_is_refused = [&] {
    return save_keeps_store() && fs_.calls(FileOp::Create) == 11 &&
           test_support::read_file("FIGUR.ANI") == OldFile &&
           directory() == std::vector<std::string>{"FIGUR.ANI"};
  };
  if (access(".", W_OK) != 0) {
    EXPECT_TRUE(save_is_refused());
    return;
  }
  // Permissions do not stop the super-user: save as an ordinary user.
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root, to save as an ordinary user in a folder it may not write";
  // Giving up root cannot be undone, so it happens in a child and the test process keeps its
  // rights.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first: after setuid the process no longer has the right to change it.
    const bool as_nobody = setgid(65534) == 0 && setuid(65534) == 0 && access(".", W_OK) != 0;
    // _exit leaves without running the test framework's or the fixture's clean-up a second time in
    // the child. Status 0 is a refused save, 1 a wrong result, 2 no ordinary user to become.
    _exit(!as_nobody ? 2 : save_is_refused() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no ordinary user (nobody, 65534) to save as";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(test_support::read_file("FIGUR.ANI"), OldFile);
}

TEST_F(Faults, AProcessKilledInTheMiddleOfASaveLeavesTheOldFile) {
  for (FileOp at : {FileOp::Write, FileOp::Sync, FileOp::Rename}) {
    test_support::write_file("FIGUR.ANI", OldFile);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Set in the child only, so the parent's fs_ stays without the hook. SIGKILL cannot be
      // caught, so no clean-up code of the save gets to run.
      fs_.on_call = [at](FileOp op, const std::string&) {
        if (op == at) raise(SIGKILL);
      };
      save_keeps_store();
      // Reached only if the save never made the call in question; the parent then sees a normal
      // exit and fails on WIFSIGNALED.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(test_support::read_file("FIGUR.ANI"), OldFile);
  }
  // The next save goes through and leaves no temporary file of its own; those
  // of the killed saves (which may be another editor's, still writing) stay.
  const std::vector<std::string> before = directory();
  // FIGUR.ANI and one temporary file from each of the three killed saves, which therefore must
  // have had different names.
  EXPECT_EQ(before.size(), 4u);
  save_keeps_store("wait 1\nkey N\n");
  EXPECT_EQ(directory(), before);
  EXPECT_NE(test_support::read_file("FIGUR.ANI"), OldFile);
}

TEST_F(Faults, LoadingThatFailsKeepsThePictures) {
  test_support::write_file("figur.ani", files::format_ani(files::AniSet{}));  // any name to list
  struct Case {
    const char* what;
    Fault fault;
  } cases[] = {
      {"file gone before it is opened", {FileOp::OpenRead, ENOENT}},
      {"read fails for good", {FileOp::Read, EIO}},
      {"listing fails", {FileOp::List, EIO}},
  };
  for (const Case& c : cases) {
    fs_.reset();
    fs_.fail(c.fault);
    // load_pictures runs without a catch for ScriptFinished, so the script has to outlast the
    // pauses between retries; hence the long wait.
    Editor& e = editor("wait 0.5\nkey ENTER\nwait 100\n");
    const pictures::PictureStore before = e.store;
    files::load_pictures(e);
    EXPECT_EQ(e.store.elements, before.elements) << c.what;
    EXPECT_EQ(e.store.bound, before.bound) << c.what;
    EXPECT_EQ(e.store.last_element, before.last_element) << c.what;
    EXPECT_EQ(fs_.open_count(), 0u) << c.what;
  }
}

TEST_F(Faults, AFileThatIsNotOpenFailsWithBadFileNumber) {
  // During the intro a skipped opening leaves the file closed; reading it
  // then fails with 52, which ends the program.
  editor("");
  t_->ed->files.editor_open = false;
  // ENAMETOOLONG becomes 64, which is Skip while the editor is not open. The read goes on with the
  // unopened file, and its EBADF becomes 52.
  fs_.fail({FileOp::OpenRead, ENAMETOOLONG});
  std::string bytes;
  EXPECT_THROW(files::read_whole_file(*t_->ed, "gehen2.ani", bytes), frame::EndProgram);
  EXPECT_TRUE(row_shows(t_->ed->screen, 1, "Datei nicht gefunden !"));
}

}  // namespace
