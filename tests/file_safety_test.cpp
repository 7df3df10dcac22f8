// Replacing and reading files where other users and programs meet them:
// links planted in the folder, permissions, write-protected files, two
// editors saving one name, a file replaced behind the export's back, and
// names that are no regular file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/ani_format.h"
#include "files/export.h"
#include "files/file_ops.h"
#include "files/save.h"
#include "frame/text.h"
#include "pictures/picture_store.h"
#include "support/faulty_file_system.h"
#include "support/test_support.h"

namespace {

using test_support::read_file;
using test_support::row_shows;
using test_support::write_file;

const std::string OldFile = "702\r\n50\r\n50\r\n old ";
constexpr uid_t Nobody = 65534;

mode_t mode_of(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool is_link(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `body` in a child process as an ordinary user: its result, or
// nothing (a skip) where the test cannot switch to one.
enum class AsUser { Passed, Failed, Impossible };
template <typename Body>
AsUser as_ordinary_user(Body body) {
  if (geteuid() != 0) return AsUser::Impossible;
  const pid_t child = fork();
  if (child < 0) return AsUser::Impossible;
  if (child == 0) {
    if (setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return AsUser::Failed;
  return WEXITSTATUS(status) == 2   ? AsUser::Impossible
         : WEXITSTATUS(status) == 0 ? AsUser::Passed
                                    : AsUser::Failed;
}

class Replacing : public test_support::ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    t_.set_up();
  }
  Editor& ed() { return *t_.ed; }
  bool replace(const std::string& bytes) { return files::replace_file(ed(), "FIGUR.ANI", bytes); }

  platform::PosixFileSystem real_;
  test_support::FaultyFileSystem fs_{real_};
  test_support::TestEditor t_{"", &fs_};
};

TEST_F(Replacing, LinksAndPermissionsOfTheOldFile) {
  struct Case {
    const char* what;
    mode_t mode;        // of the old file (0: none, a new file)
    bool replaced;      // whether the save goes through
    mode_t mode_after;  // of FIGUR.ANI
  } cases[] = {
      {"private file", 0600, true, 0600},
      {"group-readable file", 0640, true, 0640},
      {"new file", 0, true, 0644},
      {"write-protected file", 0444, false, 0444},
  };
  const mode_t old_mask = umask(022);
  for (const Case& c : cases) {
    fs_.reset();
    std::remove("FIGUR.ANI");
    if (c.mode != 0) {
      write_file("FIGUR.ANI", OldFile);
      ASSERT_EQ(chmod("FIGUR.ANI", c.mode), 0);
    }
    const bool root_writes_anyway = c.mode == 0444 && geteuid() == 0;
    EXPECT_EQ(replace("new"), c.replaced || root_writes_anyway) << c.what;
    EXPECT_EQ(mode_of("FIGUR.ANI"), c.mode_after) << c.what;
    if (root_writes_anyway) continue;  // refused for other users below
    EXPECT_EQ(read_file("FIGUR.ANI"), c.replaced ? "new" : OldFile) << c.what;
    if (!c.replaced) {
      // Code 70: ten retries, each with "Diskette einschieben !", then given up.
      EXPECT_EQ(fs_.calls(test_support::FileOp::Create), 11) << c.what;
      EXPECT_TRUE(row_shows(ed().screen, 30, "Datei-Fehler - Vorgang abgebrochen !")) << c.what;
    }
    EXPECT_EQ(names_in("."), std::vector<std::string>{"FIGUR.ANI"}) << c.what;
  }
  umask(old_mask);
}

TEST_F(Replacing, AWriteProtectedFileOfAnotherUserIsNotReplaced) {
  // The folder lets anybody rename; the file is root's and read-only.
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  write_file("FIGUR.ANI", OldFile);
  ASSERT_EQ(chmod("FIGUR.ANI", 0444), 0);
  const AsUser r = as_ordinary_user([&] {
    return access("FIGUR.ANI", W_OK) != 0 && access(".", W_OK) == 0 && !replace("new") &&
           row_shows(ed().screen, 30, "Datei-Fehler - Vorgang abgebrochen !");
  });
  if (r == AsUser::Impossible) GTEST_SKIP() << "needs root to save as another user";
  EXPECT_EQ(r, AsUser::Passed);
  EXPECT_EQ(read_file("FIGUR.ANI"), OldFile);
  EXPECT_EQ(names_in("."), std::vector<std::string>{"FIGUR.ANI"});
}

TEST_F(Replacing, APlantedLinkIsNeverWrittenThroughAndALinkedFileKeepsItsLink) {
  // Links at the temporary names that saves once used, pointing elsewhere.
  std::filesystem::create_directory("other");
  write_file("other/victim", "precious");
  for (const char* planted : {".aniedit-FIGUR.ANI.tmp", ".aniedit-FIGUR.bas.tmp"})
    ASSERT_EQ(symlink("other/victim", planted), 0);
  write_file("FIGUR.ANI", OldFile);
  ASSERT_TRUE(replace("new"));
  EXPECT_EQ(read_file("other/victim"), "precious");
  EXPECT_FALSE(is_link("FIGUR.ANI"));
  EXPECT_EQ(read_file("FIGUR.ANI"), "new");

  // A picture file that is a link: the file it points to is replaced, in
  // its own folder, and the link stays.
  write_file("other/real.ani", OldFile);
  ASSERT_EQ(chmod("other/real.ani", 0600), 0);
  ASSERT_EQ(symlink("other/real.ani", "LINK.ANI"), 0);
  ASSERT_TRUE(files::replace_file(ed(), "LINK.ANI", "through"));
  EXPECT_TRUE(is_link("LINK.ANI"));
  EXPECT_EQ(read_file("other/real.ani"), "through");
  EXPECT_EQ(mode_of("other/real.ani"), 0600u);
  EXPECT_EQ(names_in("other"), (std::vector<std::string>{"real.ani", "victim"}));
}

// Two processes replace one name in turns as fast as they can while a third
// reads it: every read is one complete version.
TEST_F(Replacing, TwoEditorsSavingOneNameAndAReaderSeeOnlyWholeVersions) {
  const std::string versions[] = {OldFile, std::string(60000, 'a') + "A",
                                  std::string(50000, 'b') + "B"};
  write_file("FIGUR.ANI", versions[0]);
  constexpr int Saves = 150;
  pid_t editors[2];
  for (int i = 0; i < 2; ++i) {
    editors[i] = fork();
    ASSERT_GE(editors[i], 0);
    if (editors[i] == 0) {
      for (int n = 0; n < Saves; ++n)
        if (!replace(versions[i + 1])) _exit(1);
      _exit(0);
    }
  }
  platform::PosixFileSystem fs;
  int reads = 0, torn = 0, running = 2;
  while (running > 0) {
    std::string bytes;
    if (files::read_file_quietly(fs, "FIGUR.ANI", bytes) == 0) {
      ++reads;
      torn += std::find(std::begin(versions), std::end(versions), bytes) == std::end(versions);
    }
    for (pid_t& p : editors) {
      int status = 0;
      if (p > 0 && waitpid(p, &status, WNOHANG) == p) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        p = 0;
        --running;
      }
    }
  }
  EXPECT_GT(reads, 0);
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  const std::string last = read_file("FIGUR.ANI");
  EXPECT_TRUE(last == versions[1] || last == versions[2]);
  EXPECT_EQ(names_in("."), std::vector<std::string>{"FIGUR.ANI"});
}

// The export after a save whose file another program replaced in between:
// the program holds what the save wrote, and the store keeps its sizes.
TEST_F(Replacing, TheExportTakesWhatTheSaveWroteNotAReplacedFile) {
  test_support::FaultyFileSystem& fs = fs_;
  test_support::TestEditor t("key J\nwait 0.5\ntype figur\nkey ENTER\nwait 4.5\nkey J\nwait 4\n",
                             &fs);
  t.set_up();
  Editor& e = *t.ed;
  for (int x = 0; x < 30; ++x) frame::plot(e.screen, e.store.slot_x[2] + x, e.store.slot_y[2], 9);
  editing::capture_slot(e, 2);
  files::AniSet foreign;
  foreign.width = foreign.height = 8;
  foreign.last_element = 18;
  for (int k = 1; k <= 12; ++k) {
    foreign.pictures[k].assign(19, 0);
    foreign.pictures[k][0] = foreign.pictures[k][1] = 8;
    foreign.pictures[k][18] = 18;
  }
  fs.on_call = [&](test_support::FileOp op, const std::string& name) {
    if (op == test_support::FileOp::Create && name == "FIGUR.bas")
      write_file("FIGUR.ANI", files::format_ani(foreign));
  };
  files::save_pictures(e);
  const files::AniSet saved = files::ani_set_from_store(e.store);
  EXPECT_EQ(e.store.picture_width, 50);
  EXPECT_EQ(e.store.picture_height, 50);
  EXPECT_EQ(read_file("FIGUR.bas"), files::format_program(saved, "FIGUR.bas"));
  EXPECT_NE(saved.last_element, foreign.last_element);
  // The next save writes a file that loads.
  fs.on_call = nullptr;
  ASSERT_TRUE(files::replace_file(e, "NEXT.ANI", files::format_ani(saved)));
  files::AniSet back;
  std::string error;
  EXPECT_TRUE(files::parse_ani(read_file("NEXT.ANI"), back, error)) << error;
}

// Names that are no regular file, or far too large, are refused at once as
// bad files: nothing waits for a writer, nothing reads a device to its end.
TEST_F(Replacing, ReadingRefusesWhatIsNoRegularFile) {
  ASSERT_EQ(mkfifo("fifo.ani", 0644), 0);
  std::filesystem::create_directory("dir.ani");
  ASSERT_EQ(symlink("/dev/zero", "zero.ani"), 0);
  {
    std::FILE* f = std::fopen("sparse.ani", "w");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(ftruncate(fileno(f), off_t{1} << 30), 0);
    std::fclose(f);
  }
  for (const char* name : {"fifo.ani", "dir.ani", "zero.ani", "sparse.ani"}) {
    std::string bytes;
    EXPECT_FALSE(files::read_whole_file(ed(), name, bytes)) << name;
    EXPECT_LE(bytes.size(), files::MaxReadBytes + 1) << name;
    EXPECT_TRUE(row_shows(ed().screen, 30, std::string("Datei fehlerhaft: ") + name)) << name;
    EXPECT_TRUE(ed().waits.open_handles.empty()) << name;
  }
}

// A FIFO in the way of a sample file counts as missing there: the intro
// takes the copy beside the program and the editor opens.
TEST(SampleFiles, AFifoOfASampleNameDoesNotHoldUpTheStart) {
  const std::string dir = test_support::make_temp_dir();
  ASSERT_EQ(mkfifo((dir + "/gehen2.ani").c_str(), 0644), 0);
  const test_support::ReplayResult r =
      test_support::run_replay(dir, std::string(test_support::SkipIntro) + "dump screen.raw\n");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string screen = read_file(dir + "/screen.raw");
  ASSERT_EQ(screen.size(), 640u * 480u);
  EXPECT_EQ(screen[0], 8);  // the editor's grid
}

}  // namespace
