// The recovery copy: when it is written and removed, the deadline it gives
// the wait place, the question at the next start, a restore that stays,
// damaged and hostile copies, the recovery folder, left-over files, and
// editors in one folder one after the other and at the same time.
#include "app/recovery.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/status_question.h"
#include "editing/history.h"
#include "files/ani_format.h"
#include "files/file_ops.h"
#include "frame/device_ops.h"
#include "frame/program_exit.h"
#include "frame/screen.h"
#include "platform/recovery_copies.h"
#include "platform/state_folder.h"
#include "support/faulty_file_system.h"
#include "support/test_support.h"

using test_support::read_file;
using test_support::row_shows;
using test_support::TestEditor;

namespace {

const std::string Copy = "state/copy.ani";

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The names in a folder that end with `suffix`.
std::vector<std::string> names_ending(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool screen_dump_pixel(const std::string& dump, int x, int y, int colour) {
  return dump.size() == static_cast<std::size_t>(frame::ScreenWidth * frame::ScreenHeight) &&
         static_cast<int>(dump[static_cast<std::size_t>(y * frame::ScreenWidth + x)]) == colour;
}

void set_age(const std::string& path, double seconds) {
  struct utimbuf t {};
  t.actime = t.modtime = std::time(nullptr) - static_cast<std::time_t>(seconds);
  ASSERT_EQ(::utime(path.c_str(), &t), 0) << path;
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
  // The state folder of the tests' editors and replays, and its copies.
  std::string use_state_folder() {
    const std::string state = dir_ + "/state";
    EXPECT_EQ(::setenv("XDG_STATE_HOME", state.c_str(), 1), 0);
    return state + "/aniedit/recovery";
  }
  // The name of a copy of this folder with id `id`.
  std::string copy_named(const std::string& id) {
    return dir_ + "/state/aniedit/recovery/" + platform::escaped_path(dir_) + "%" + id + ".ani";
  }
  std::string picture_file() {
    return files::format_ani(files::ani_set_from_store(editor()->ed->store));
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

// After J the restored pictures are where the history starts: an undo
// leaves them, they stay unsaved, the copy stays, and END asks first.
TEST_F(Recovery, ARestoreStaysThroughUndoAndEndAsksFirst) {
  {
    auto crash = editor("click 30 30\nwait 11\n");
    try {
      app::run_main_loop(*crash->ed);
    } catch (const platform::ScriptFinished&) {
    }
  }
  ASSERT_TRUE(exists(Copy));
  auto restored = editor();
  TestEditor& t = *restored;
  t.platform->push_key("J");
  app::restore_recovery_copy(*t.ed, app::offer_recovery_copy(*t.ed));
  ASSERT_EQ(t.ed->screen.at(32, 32), 15);
  for (const char* key : {"\x1a", "\x1a"}) {  // Ctrl+Z twice
    t.platform->push_key(key);
    pass(t, 450, 420, 0);
  }
  EXPECT_EQ(t.ed->screen.at(32, 32), 15);
  EXPECT_EQ(t.ed->screen.at(505, 5), 15);
  EXPECT_TRUE(t.ed->history.unsaved());
  EXPECT_TRUE(exists(Copy));
  // END asks; N keeps the editor, the pictures and the copy.
  t.platform->push_key("n");
  bool ended = false;
  try {
    app::end_editor(*t.ed);
  } catch (const frame::EndProgram&) {
    ended = true;
  }
  EXPECT_FALSE(ended);
  EXPECT_TRUE(exists(Copy));
  EXPECT_TRUE(t.ed->history.unsaved());
}

// What takes the place of a copy is refused with its reason, put out of
// the way, and the editor writes copies again.
TEST_F(Recovery, HostileCopiesAreRefusedWithTheirReasonAndCopiesGoOn) {
  const std::string folder = use_state_folder();
  const std::string picture = picture_file();
  struct Case {
    const char* what;
    void (*make)(const std::string& path, const std::string& picture);
    const char* shown;  // after the copy's name
    bool needs_ordinary_user;
  } cases[] = {
      {"FIFO",
       [](const std::string& p, const std::string&) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       " (keine Datei)", false},
      {"directory",
       [](const std::string& p, const std::string&) {
         ASSERT_EQ(::mkdir(p.c_str(), 0700), 0);
         test_support::write_file(p + "/inside", "x");
       },
       " (keine Datei)", false},
      {"link to a picture file",
       [](const std::string& p, const std::string& pic) {
         test_support::write_file("bild.ani", pic);
         ASSERT_EQ(symlink((std::filesystem::current_path() / "bild.ani").c_str(), p.c_str()), 0);
       },
       " (keine Datei)", false},
      {"dangling link",
       [](const std::string& p, const std::string&) {
         ASSERT_EQ(symlink("/nonexistent/copy.ani", p.c_str()), 0);
       },
       " (keine Datei)", false},
      {"mode 0000",
       [](const std::string& p, const std::string& pic) {
         test_support::write_file(p, pic);
         ASSERT_EQ(chmod(p.c_str(), 0), 0);
       },
       " (nicht lesbar)", true},
      {"damaged",
       [](const std::string& p, const std::string&) { test_support::write_file(p, "822\r\n50"); },
       "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needs_ordinary_user && geteuid() == 0) continue;  // root reads any file
    std::filesystem::remove_all(dir_ + "/state");
    std::filesystem::create_directories(folder);
    ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
    const std::string hostile = copy_named("HOSTILEcopy1");
    c.make(hostile, picture);
    auto copies = platform::RecoveryCopies::for_working_folder();
    ASSERT_EQ(copies->trouble(), platform::CopyTrouble::None);
    TestEditor t(std::string(test_support::SkipIntro) +
                 "wait 0.5\ndump bad.raw\nwait 4\nclick 30 30\nwait 11\n");
    t.ed->files.recovery.copies = copies.get();
    t.ed->files.recovery.path = copies->own_copy();
    t.run();
    const std::string bad = read_file("bad.raw");
    ASSERT_EQ(bad.size(), static_cast<std::size_t>(frame::ScreenWidth * frame::ScreenHeight));
    EXPECT_TRUE(row_shows(reinterpret_cast<const std::uint8_t*>(bad.data()), 30,
                          std::string("HOSTILEcopy1.ani") + c.shown));
    EXPECT_FALSE(exists(hostile));
    if (exists("bild.ani")) {
      EXPECT_EQ(read_file("bild.ani"), picture);
    }
    EXPECT_FALSE(exists("/nonexistent/copy.ani"));
    // The editor's own copy, written after the paint.
    files::AniSet set;
    std::string error;
    EXPECT_TRUE(files::parse_ani(read_file(copies->own_copy()), set, error)) << error;
    std::remove("bild.ani");
  }
}

// The recovery folder is used only as the user's own, private folder.
TEST_F(Recovery, TheRecoveryFolderIsTheUsersOwnAndPrivate) {
  const std::string folder = use_state_folder();
  struct Case {
    const char* what;
    bool (*make)(const std::string& folder);  // false: cannot be made here
    platform::CopyTrouble trouble;
  } cases[] = {
      {"missing", [](const std::string&) { return true; }, platform::CopyTrouble::None},
      {"mode 0777",
       [](const std::string& f) {
         std::filesystem::create_directories(f);
         return chmod(f.c_str(), 0777) == 0;
       },
       platform::CopyTrouble::None},
      {"a link to a folder",
       [](const std::string& f) {
         std::filesystem::create_directories(f + "-elsewhere");
         return symlink((f + "-elsewhere").c_str(), f.c_str()) == 0;
       },
       platform::CopyTrouble::NotOwnFolder},
      {"a file",
       [](const std::string& f) {
         test_support::write_file(f, "");
         return true;
       },
       platform::CopyTrouble::NotOwnFolder},
      {"another user's",
       [](const std::string& f) {
         std::filesystem::create_directories(f);
         return geteuid() == 0 && chown(f.c_str(), 65534, 65534) == 0 &&
                chmod(f.c_str(), 0700) == 0;
       },
       platform::CopyTrouble::NotOwnFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir_ + "/state");
    std::filesystem::create_directories(dir_ + "/state/aniedit");
    if (!c.make(folder)) continue;  // another user's folder needs root
    auto copies = platform::RecoveryCopies::for_working_folder();
    EXPECT_EQ(copies->trouble(), c.trouble);
    EXPECT_EQ(copies->own_copy().empty(), c.trouble != platform::CopyTrouble::None);
    if (c.trouble != platform::CopyTrouble::None) continue;
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
  }
}

// Without a place for copies the editor says so once, on stderr.
TEST_F(Recovery, NoPlaceForCopiesIsToldOnce) {
  test_support::write_file("a-file", "");
  struct Case {
    const char* what;
    const char* xdg;  // nullptr: unset
    const char* home;
  } cases[] = {
      {"no HOME", nullptr, nullptr},
      {"state folder below a file", "a-file/state", nullptr},
  };
  const char* old_xdg = std::getenv("XDG_STATE_HOME");
  const std::string keep_xdg = old_xdg != nullptr ? old_xdg : "";
  const char* old_home = std::getenv("HOME");
  const std::string keep_home = old_home != nullptr ? old_home : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string xdg = c.xdg != nullptr ? dir_ + "/" + c.xdg : "";
    if (c.xdg != nullptr)
      ::setenv("XDG_STATE_HOME", xdg.c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
    ::unsetenv("HOME");
    const auto r =
        test_support::run_replay(dir_, std::string(test_support::SkipIntro) +
                                           "click 30 30\nwait 35\nclick 60 60\nwait 35\n");
    EXPECT_EQ(r.status, 0) << r.output;
    std::size_t said = 0;
    for (std::size_t at = r.output.find("Kein Absturzschutz"); at != std::string::npos;
         at = r.output.find("Kein Absturzschutz", at + 1))
      ++said;
    EXPECT_EQ(said, 1u) << r.output;
  }
  ::setenv("XDG_STATE_HOME", keep_xdg.c_str(), 1);
  if (old_home != nullptr) ::setenv("HOME", keep_home.c_str(), 1);
}

// A copy that cannot be written (a full disk) is tried again every 10 s,
// and said once on stderr, with the copy's name and the reason.
TEST_F(Recovery, AFailingWriteIsToldOnceAndTriedAgain) {
  platform::PosixFileSystem real;
  test_support::FaultyFileSystem fs(real);
  fs.fail({test_support::FileOp::Create, ENOSPC, 0, -1, "copy"});
  TestEditor t("click 30 30\nwait 35\nclick 60 60\nwait 35\n", &fs);
  t.set_up();
  // Past the end of the script the retries would go on without end.
  t.platform->set_stop_at_end(true);
  t.ed->files.recovery.path = Copy;
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int err = ::open("stderr.txt", O_CREAT | O_WRONLY | O_TRUNC, 0600);
  ASSERT_GE(err, 0);
  ::dup2(err, 2);
  try {
    app::run_main_loop(*t.ed);
  } catch (const platform::ScriptFinished&) {
  }
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(err);
  const std::string said = read_file("stderr.txt");
  std::size_t lines = 0;
  for (std::size_t at = said.find("Kein Absturzschutz"); at != std::string::npos;
       at = said.find("Kein Absturzschutz", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << said;
  EXPECT_NE(said.find(Copy + ": " + std::strerror(ENOSPC)), std::string::npos) << said;
  EXPECT_GE(fs.calls(test_support::FileOp::Create), 6);
  EXPECT_FALSE(exists(Copy));
}

// A start clears what killed writes and gone folders left behind, and
// nothing that a running editor holds.
TEST_F(Recovery, AStartRemovesLeftoversButNothingHeld) {
  const std::string folder = use_state_folder();
  ASSERT_EQ(platform::make_private_folder(folder), 0);
  const std::string picture = picture_file();
  struct Entry {
    const char* name;
    const char* lock_folder;  // the lock file's folder line; nullptr: no lock file
    double age_s;
    bool held;
    bool kept;
  } entries[] = {
      {".aniedit-oldtemporary.tmp", nullptr, 120, false, false},
      {".aniedit-newtemporary.tmp", nullptr, 5, false, true},
      {".aniedit-heldtemporary.tmp", nullptr, 120, true, true},
      {"%2Fgone%2Ffolder%AAAAAAAAAAAA.ani", "/gone/folder", 60, false, false},
      {"%2Fvery%2Fold%BBBBBBBBBBBB.ani", nullptr, 31 * 24 * 3600.0, false, false},
      {"%2Ftmp%CCCCCCCCCCCC.ani", "/tmp", 60, false, true},
      {"%2Fgone%2Fbut%2Fheld%DDDDDDDDDDDD.ani", "/gone/but/held", 60, true, true},
  };
  std::vector<int> held;
  for (const Entry& e : entries) {
    const std::string path = folder + "/" + e.name;
    test_support::write_file(path, picture);
    std::string lock = path;
    if (e.lock_folder != nullptr) {
      lock = path.substr(0, path.size() - 4) + ".lock";
      test_support::write_file(lock, std::string(e.lock_folder) + "\n");
    }
    if (e.held) {
      const int fd = ::open(lock.c_str(), O_RDONLY);
      ASSERT_EQ(::flock(fd, LOCK_EX), 0);
      held.push_back(fd);
    }
    set_age(path, e.age_s);
  }
  auto copies = platform::RecoveryCopies::for_working_folder();
  for (const Entry& e : entries) EXPECT_EQ(exists(folder + "/" + e.name), e.kept) << e.name;
  EXPECT_FALSE(exists(folder + "/%2Fgone%2Ffolder%AAAAAAAAAAAA.lock"));
  for (int fd : held) ::close(fd);
}

// Editors that ended without saving leave a copy each: the next start asks
// for each, newest first; N removes that one, J takes that one and leaves
// the rest for a later start.
TEST_F(Recovery, LeftCopiesAreOfferedNewestFirst) {
  const std::string folder = use_state_folder();
  const std::string start = test_support::SkipIntro;
  ASSERT_EQ(platform::make_private_folder(folder), 0);
  struct Left {
    const char* id;
    int x, y;  // the box painted
    double age_s;
  } lefts[] = {{"OLDESTcopy01", 31, 31, 300},
               {"MIDDLEcopy01", 76, 76, 200},
               {"NEWESTcopy01", 148, 148, 100}};
  for (const Left& l : lefts) {
    auto t = editor();
    pass(*t, l.x, l.y, 1);
    pass(*t, l.x, l.y, 0);
    ASSERT_EQ(t->ed->screen.at(l.x, l.y), 15) << l.id;
    test_support::write_file(copy_named(l.id),
                             files::format_ani(files::ani_set_from_store(t->ed->store)));
    set_age(copy_named(l.id), l.age_s);
  }
  ASSERT_EQ(names_ending(folder, ".ani").size(), 3u);
  // N for the newest, J for the next.
  const auto r =
      test_support::run_replay(dir_, start + "key N\nwait 0.5\nkey J\nwait 1\ndump j.raw\n");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string j = read_file("j.raw");
  EXPECT_TRUE(screen_dump_pixel(j, 76, 76, 15));
  EXPECT_TRUE(screen_dump_pixel(j, 148, 148, 0));
  EXPECT_TRUE(screen_dump_pixel(j, 31, 31, 0));
  // The copy taken (still unsaved) and the oldest are left.
  EXPECT_EQ(names_ending(folder, ".ani").size(), 2u);
  const auto again = test_support::run_replay(dir_, start + "key J\nwait 1\ndump k.raw\n");
  EXPECT_TRUE(screen_dump_pixel(read_file("k.raw"), 76, 76, 15)) << again.output;
}

// A second editor in the folder while the first runs: it says so, is not
// offered the first one's copy, and neither its N nor its save removes it.
TEST_F(Recovery, TwoRunningEditorsKeepTheirOwnCopies) {
  const std::string folder = use_state_folder();
  const std::string picture = picture_file();
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    // The first editor: holds its copies while it runs.
    auto copies = platform::RecoveryCopies::for_working_folder();
    platform::PosixFileSystem fs;
    const bool written = files::replace_file_quietly(fs, copies->own_copy(), picture) == 0;
    const char byte = written ? '1' : '0';
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    char go = 0;
    if (read(done[0], &go, 1) != 1) _exit(2);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, '1');
  const std::vector<std::string> before = names_ending(folder, ".ani");
  ASSERT_EQ(before.size(), 1u);
  // A left copy of an editor that ended: the second editor answers N for it
  // (the first one's copy is not asked for), paints and saves.
  const std::string left = copy_named("LEFTLEFTLEFT");
  test_support::write_file(left, picture);
  const auto r = test_support::run_replay(
      dir_,
      std::string(test_support::SkipIntro) +
          "key N\nwait 0.5\nclick 30 30\nwait 11\n"
          "click 404 46\nwait 0.5\nkey J\nwait 0.5\ntype bild\nkey ENTER\nwait 5\nkey N\nwait 1\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("arbeitet schon ein anderer aniedit"),
            r.output.rfind("arbeitet schon ein anderer aniedit"));
  EXPECT_NE(r.output.find("arbeitet schon ein anderer aniedit"), std::string::npos) << r.output;
  EXPECT_FALSE(exists(left));
  EXPECT_TRUE(exists("BILD.ANI"));
  EXPECT_EQ(names_ending(folder, ".ani"), before);
  EXPECT_EQ(read_file(folder + "/" + before[0]), picture);
  ASSERT_EQ(write(done[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Once the first editor is gone its copy is offered.
  const auto after = test_support::run_replay(
      dir_, std::string(test_support::SkipIntro) + "wait 0.5\ndump q.raw\nkey J\nwait 1\n");
  EXPECT_TRUE(row_shows(reinterpret_cast<const std::uint8_t*>(read_file("q.raw").data()), 30,
                        texts::text(texts::Language::German, texts::Text::RecoverQuestion)))
      << after.output;
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
