// Replacing and reading files where other users and programs meet them:
// links planted in the folder, links in sticky folders, permissions,
// owners, ACLs and extended attributes, write-protected files, files
// written in place (hard links, folders the user may not write), two
// editors saving one name, a file replaced behind the export's back, and
// names that are no regular file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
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

ino_t inode_of(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

uid_t owner_of(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}

std::string attribute(const std::string& path, const char* name) {
  std::string value(4096, '\0');
  const ssize_t n = getxattr(path.c_str(), name, value.data(), value.size());
  return n < 0 ? std::string() : value.substr(0, static_cast<std::size_t>(n));
}

// An access ACL as the kernel keeps it: version 2, then (tag, permissions,
// id) of 8 bytes each, little-endian.
std::string acl_of(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  std::string acl("\x02\0\0\0", 4);
  for (const auto& e : entries) {
    const std::uint32_t tag = e[0], perm = e[1], id = e[2];
    const char bytes[8] = {static_cast<char>(tag),      static_cast<char>(tag >> 8),
                           static_cast<char>(perm),     static_cast<char>(perm >> 8),
                           static_cast<char>(id),       static_cast<char>(id >> 8),
                           static_cast<char>(id >> 16), static_cast<char>(id >> 24)};
    acl.append(bytes, 8);
  }
  return acl;
}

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
    // The copies of files written in place go to a state folder of the test.
    ASSERT_EQ(setenv("XDG_STATE_HOME", (dir_ + "/state").c_str(), 1), 0);
    t_.set_up();
  }
  std::string backups() const { return dir_ + "/state/aniedit/backup"; }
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
  if (r == AsUser::Impossible)
    GTEST_SKIP() << "needs root to save as another user: run the tests as root";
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

// The new version is written into a file of its own beside the old one:
// new to the folder, under a name that LOAD's list and the start's clean-up
// know as a temporary file's, readable by the user only until it takes the
// old file's mode, not passed on to programs the editor starts, and held
// while it is written.
TEST_F(Replacing, TheTemporaryFileIsNewPrivateHeldAndNamedForTheCleanUp) {
  std::filesystem::create_directory("sub");
  write_file("sub/FIGUR.ANI", OldFile);
  ASSERT_EQ(chmod("sub/FIGUR.ANI", 0644), 0);
  std::string temps[2];
  int handles[2] = {-1, -1};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(real_.create_temporary("sub/FIGUR.ANI", temps[i], handles[i]), 0);
    const std::string& temp = temps[i];
    EXPECT_EQ(temp.rfind("sub/.aniedit-", 0), 0u) << temp;
    EXPECT_TRUE(files::is_temporary_name(temp)) << temp;
    EXPECT_EQ(mode_of(temp), 0600u) << temp;
    EXPECT_NE(fcntl(handles[i], F_GETFD) & FD_CLOEXEC, 0) << temp;
    const int other = open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0) << temp;
    close(other);
  }
  EXPECT_NE(temps[0], temps[1]);
  ASSERT_EQ(real_.take_mode(handles[0], "sub/FIGUR.ANI"), 0);
  EXPECT_EQ(mode_of(temps[0]), 0644u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(real_.close(handles[i]), 0);
    EXPECT_EQ(unlink(temps[i].c_str()), 0);
  }
  EXPECT_EQ(read_file("sub/FIGUR.ANI"), OldFile);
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
  pictures::capture_slot(e, 2);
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

// Which way each file is written: renamed over (a new inode), or in place
// (the same inode) where a rename would split it from its other names.
// The copy of the old bytes is gone once the new ones are synced, and is
// written back when the save is given up.
TEST_F(Replacing, HardLinkedFilesAreWrittenInPlaceAfterACopyOfTheOldBytes) {
  struct Case {
    const char* what;
    bool second_name;
    bool sync_fails;
    bool in_place;
    const char* content_after;
  } cases[] = {
      {"one name", false, false, false, "new"},
      {"two hard links", true, false, true, "new"},
      {"two hard links, sync fails", true, true, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs_.reset();
    std::remove("FIGUR.ANI");
    std::remove("OTHER.ANI");
    write_file("FIGUR.ANI", OldFile);
    if (c.second_name) {
      ASSERT_EQ(link("FIGUR.ANI", "OTHER.ANI"), 0);
    }
    const ino_t before = inode_of("FIGUR.ANI");
    bool copy_seen = false;
    fs_.on_call = [&](test_support::FileOp op, const std::string&) {
      if (op == test_support::FileOp::Write)
        copy_seen = std::filesystem::exists(backups()) && !names_in(backups()).empty() &&
                    read_file(backups() + "/" + names_in(backups())[0]) == OldFile;
    };
    if (c.sync_fails) fs_.fail({test_support::FileOp::Sync, EIO});
    EXPECT_EQ(replace("new"), !c.sync_fails);
    EXPECT_EQ(inode_of("FIGUR.ANI") == before, c.in_place);
    EXPECT_EQ(copy_seen, c.in_place);
    const std::string after = c.content_after != nullptr ? c.content_after : OldFile;
    EXPECT_EQ(read_file("FIGUR.ANI"), after);
    if (c.second_name) {
      EXPECT_EQ(read_file("OTHER.ANI"), after);
    }
    if (std::filesystem::exists(backups())) {
      EXPECT_TRUE(names_in(backups()).empty());
    }
    std::vector<std::string> names = names_in(".");
    names.erase(std::remove(names.begin(), names.end(), "state"), names.end());
    EXPECT_EQ(names.size(), c.second_name ? 2u : 1u);
  }
}

// The owner, ACL and extended attributes of a replaced file stay, and no
// permission widens.
TEST_F(Replacing, OwnerAclAndAttributesAreKept) {
  write_file("FIGUR.ANI", OldFile);
  ASSERT_EQ(chmod("FIGUR.ANI", 0640), 0);
  const std::string acl = acl_of({{0x01, 6, 0xffffffffu},    // owner rw
                                  {0x02, 6, Nobody},         // nobody rw
                                  {0x04, 4, 0xffffffffu},    // owning group r
                                  {0x10, 6, 0xffffffffu},    // mask rw
                                  {0x20, 0, 0xffffffffu}});  // others none
  const bool has_acl =
      setxattr("FIGUR.ANI", "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
  const bool has_attribute = setxattr("FIGUR.ANI", "user.aniedit-test", "kept", 4, 0) == 0;
  const bool other_owner = geteuid() == 0 && chown("FIGUR.ANI", Nobody, Nobody) == 0;
  const mode_t mode = mode_of("FIGUR.ANI");
  ASSERT_TRUE(replace("new"));
  EXPECT_EQ(read_file("FIGUR.ANI"), "new");
  EXPECT_EQ(mode_of("FIGUR.ANI"), mode);
  if (has_acl) {
    EXPECT_EQ(attribute("FIGUR.ANI", "system.posix_acl_access"), acl);
  }
  if (has_attribute) {
    EXPECT_EQ(attribute("FIGUR.ANI", "user.aniedit-test"), "kept");
  }
  if (other_owner) {
    EXPECT_EQ(owner_of("FIGUR.ANI"), Nobody);
  }
  if (!has_acl || !has_attribute || !other_owner)
    GTEST_SKIP() << "checked in part: " << (has_acl ? "" : "no ACLs here; ")
                 << (has_attribute ? "" : "no user attributes here; ")
                 << (other_owner ? "" : "giving a file to another user needs root");
}

// A link is followed where the kernel's fs.protected_symlinks would follow
// it: in a sticky folder that anybody may write only the user's own or the
// folder owner's links.
TEST_F(Replacing, LinksInStickyFoldersAreFollowedOnlyWhereTheKernelWould) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
  ASSERT_EQ(mkdir("sticky", 0777), 0);
  ASSERT_EQ(chmod("sticky", 01777), 0);
  struct Case {
    const char* what;
    uid_t link_owner;
    mode_t folder_mode;
    bool followed;
  } cases[] = {
      {"own link, sticky folder", 0, 01777, true},
      {"another user's link, sticky folder", Nobody, 01777, false},
      {"another user's link, folder without the sticky bit", Nobody, 0777, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs_.reset();
    ASSERT_EQ(chmod("sticky", c.folder_mode), 0);
    write_file("target.ani", OldFile);
    std::remove("sticky/LINK.ANI");
    ASSERT_EQ(symlink("../target.ani", "sticky/LINK.ANI"), 0);
    ASSERT_EQ(lchown("sticky/LINK.ANI", c.link_owner, c.link_owner), 0);
    EXPECT_EQ(files::replace_file(ed(), "sticky/LINK.ANI", "new"), c.followed);
    EXPECT_EQ(read_file("target.ani"), c.followed ? "new" : OldFile);
    EXPECT_TRUE(is_link("sticky/LINK.ANI"));
    if (!c.followed) {
      EXPECT_TRUE(row_shows(ed().screen, 30, "Datei-Fehler - Vorgang abgebrochen !"));
    }
  }
}

// As an ordinary user: a file the user may write in a folder he may not
// write, and another user's file he may write, are written in place, so
// that they are saved at all and keep their owner.
TEST_F(Replacing, FilesOnlyWritableInPlaceAreSavedInPlace) {
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  ASSERT_EQ(mkdir("closed", 0755), 0);
  ASSERT_EQ(mkdir("open", 0777), 0);
  ASSERT_EQ(mkdir("user-state", 0700), 0);
  write_file("closed/FIGUR.ANI", OldFile);
  write_file("open/FIGUR.ANI", OldFile);
  ASSERT_EQ(chmod("open/FIGUR.ANI", 0666), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown("closed/FIGUR.ANI", Nobody, Nobody), 0);
    ASSERT_EQ(chown("user-state", Nobody, Nobody), 0);
  }
  const ino_t closed_inode = inode_of("closed/FIGUR.ANI");
  const ino_t open_inode = inode_of("open/FIGUR.ANI");
  const std::string state = dir_ + "/user-state";
  const AsUser r = as_ordinary_user([&] {
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    return files::replace_file(ed(), "closed/FIGUR.ANI", "new") &&
           files::replace_file(ed(), "open/FIGUR.ANI", "new");
  });
  if (r == AsUser::Impossible) GTEST_SKIP() << "needs root to save as another user";
  EXPECT_EQ(r, AsUser::Passed);
  for (const char* name : {"closed/FIGUR.ANI", "open/FIGUR.ANI"})
    EXPECT_EQ(read_file(name), "new") << name;
  EXPECT_EQ(inode_of("closed/FIGUR.ANI"), closed_inode);
  EXPECT_EQ(inode_of("open/FIGUR.ANI"), open_inode);
  EXPECT_EQ(owner_of("open/FIGUR.ANI"), 0u);
  EXPECT_EQ(names_in("closed"), std::vector<std::string>{"FIGUR.ANI"});
  EXPECT_EQ(names_in("open"), std::vector<std::string>{"FIGUR.ANI"});
}

}  // namespace
