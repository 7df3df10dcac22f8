// The picture folder that the editor (and scripts/run.sh) works in without
// a folder on the command line: the desktop's picture folder or ~/aniedit,
// never inside a source tree of aniedit; and the sample pictures copied
// into it without replacing a file of the user's.
#include "platform/picture_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/picture_folder.h"
#include "platform/file_system.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

using test_support::read_file;
using test_support::write_file;

// Stands for a checkout of aniedit: a folder whose CMakeLists.txt holds this text must count as a
// source tree.
constexpr const char* ThisProject =
    "cmake_minimum_required(VERSION 3.20)\nproject(aniedit VERSION 1.0.0)\n";
// The name begins with "aniedit" but goes on, so a check that compares only the start of the
// project name would wrongly take this tree for one of ours.
constexpr const char* OtherProject = "project(anieditor VERSION 2.0)\n";

// What scripts/picture_folder.sh prints on its first line ("" on a failure).
std::string chosen_by_script(const std::string& env) {
  // `env` stands in front of `bash` as a command prefix, so a caller must pass a complete "env
  // NAME=value" command or something else the shell accepts there.
  const std::string command = env + " bash '" + test_support::source_dir() +
                              "/scripts/picture_folder.sh' 2>/dev/null | head -n 1";
  // "?" equals no expected folder. A pipe that cannot be opened thus fails the comparison even in
  // a case that expects "".
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "?";
  char line[4096] = {};
  const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  std::string out = got ? line : "";
  // fgets keeps the line end, which the expected paths do not have.
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Each case builds its folders below a fresh root, then puts the same question three times: to the
// C++ function, to the script, and to the script with a reduced PATH. All three must give the same
// folder.
TEST(PictureFolder, IsTheDesktopsOrTheHomeFolderButNeverInASourceTree) {
  struct Case {
    const char* what;
    // A folder that a setting names but that is not listed here stays missing, as in "a picture
    // folder named but missing".
    std::vector<const char*> folders;  // made below the case's root
    const char* home;                  // HOME, below the root
    // ROOT in the text is replaced by the test, while $HOME is written to the file as it stands,
    // for the code under test to expand.
    const char* user_dirs;             // ~/.config/user-dirs.dirs ("" none)
    const char* pictures_variable;     // XDG_PICTURES_DIR in the environment ("" none)
    const char* source_tree;           // a folder with this project's CMakeLists.txt ("" none)
    const char* chosen;                // below the root; "" none
    // The rejected candidates in the order they were tried; the order counts, because they are
    // compared as one joined string.
    std::vector<const char*> passed_over;
  } cases[] = {
      {"no desktop picture folder", {}, "home", "", "", "", "home/aniedit", {}},
      {"the desktop's picture folder",
       {"home/Bilder"},
       "home",
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "",
       "",
       "home/Bilder/aniedit",
       {}},
      {"an absolute path in the file",
       {"pics"},
       "home",
       "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"ROOT/pics\"\n",
       "",
       "",
       "pics/aniedit",
       {}},
      {"a picture folder named but missing",
       {},
       "home",
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "",
       "",
       "home/aniedit",
       {}},
      {"the picture folder is the home folder",
       {},
       "home",
       "XDG_PICTURES_DIR=\"$HOME\"\n",
       "",
       "",
       "home/aniedit",
       {}},
      {"only the environment names it", {"pics"}, "home", "", "ROOT/pics", "", "pics/aniedit", {}},
      {"the file wins over the environment",
       {"home/Bilder", "pics"},
       "home",
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "ROOT/pics",
       "",
       "home/Bilder/aniedit",
       {}},
      {"a checkout of aniedit in ~/aniedit",
       {},
       "home",
       "",
       "",
       "home/aniedit",
       "home/aniedit-pictures",
       {"home/aniedit"}},
      {"a checkout and the desktop's folder",
       {"home/Bilder"},
       "home",
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "",
       "home/aniedit",
       "home/Bilder/aniedit",
       {}},
      {"the desktop's folder inside a checkout",
       {"home/src/aniedit/pics"},
       "home",
       "XDG_PICTURES_DIR=\"$HOME/src/aniedit/pics\"\n",
       "",
       "home/src/aniedit",
       "home/aniedit",
       {"home/src/aniedit/pics/aniedit"}},
      {"the home folder inside a checkout",
       {},
       "tree/home",
       "",
       "",
       "tree",
       "",
       {"tree/home/aniedit", "tree/home/aniedit-pictures"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string root = test_support::make_temp_dir();
    auto at = [&root](const std::string& relative) { return root + "/" + relative; };
    // The root is known only at run time, so the table writes ROOT for it: with the root /tmp/a,
    // "ROOT/pics" becomes "/tmp/a/pics".
    auto with_root = [&root](std::string text) {
      for (std::size_t p = text.find("ROOT"); p != std::string::npos; p = text.find("ROOT"))
        text.replace(p, 4, root);
      return text;
    };
    // This makes the home folder as well, which most cases do not list among their folders.
    fs::create_directories(at(c.home) + "/.config");
    for (const char* f : c.folders) fs::create_directories(at(f));
    if (*c.source_tree) {
      fs::create_directories(at(c.source_tree) + "/.git");
      write_file(at(c.source_tree) + "/CMakeLists.txt", ThisProject);
    }
    if (*c.user_dirs) write_file(at(c.home) + "/.config/user-dirs.dirs", with_root(c.user_dirs));
    const std::string pictures = with_root(c.pictures_variable);

    // The function takes no settings as arguments, so the case is passed through this process's
    // environment. XDG_CONFIG_HOME is removed because a value from the tester's own session could
    // lead away from the case's ~/.config.
    setenv("HOME", at(c.home).c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    if (*c.pictures_variable)
      setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    else
      unsetenv("XDG_PICTURES_DIR");
    std::string passed_over;
    const std::string chosen = platform::choose_picture_folder(passed_over);
    // No choice has to stay "": at("") would give the root with a slash after it.
    const std::string expected = *c.chosen ? at(c.chosen) : "";
    EXPECT_EQ(chosen, expected);
    // For "the home folder inside a checkout" this gives the paths of tree/home/aniedit and
    // tree/home/aniedit-pictures with ", " between them.
    std::string expected_passed_over;
    for (const char* p : c.passed_over)
      expected_passed_over += (expected_passed_over.empty() ? "" : ", ") + at(p);
    EXPECT_EQ(passed_over, expected_passed_over);

    // The script of run.sh chooses the same, with or without xdg-user-dir.
    std::string env = "env -u XDG_CONFIG_HOME";
    // `env` reads its options before the assignments, so this -u has to come before HOME is added.
    env += *c.pictures_variable ? "" : " -u XDG_PICTURES_DIR";
    env += " HOME='" + at(c.home) + "'";
    if (*c.pictures_variable) env += " XDG_PICTURES_DIR='" + pictures + "'";
    EXPECT_EQ(chosen_by_script(env), expected) << "scripts/picture_folder.sh";
    // Without xdg-user-dir: only the tools of a basic system on the PATH.
    fs::create_directories(at("bin"));
    // With this folder as the whole PATH, an installed xdg-user-dir is not found. bash must be
    // among the links since `env` looks it up in the new PATH; the `head` after the pipe in
    // chosen_by_script still runs with the usual one.
    for (const char* tool : {"bash", "realpath", "grep", "dirname", "sed", "tail", "head"})
      fs::create_symlink(fs::path("/usr/bin") / tool, at("bin") + "/" + tool);
    EXPECT_EQ(chosen_by_script(env + " PATH='" + at("bin") + "'"), expected)
        << "scripts/picture_folder.sh without xdg-user-dir";
    fs::remove_all(root);
  }
}

// Here the tree has no .git folder, so CMakeLists.txt alone must decide.
TEST(PictureFolder, SourceTreesAreThoseOfThisProjectOnly) {
  struct Case {
    const char* what;
    const char* cmake_lists;  // at root/tree ("" none)
    const char* path;         // below the root
    bool inside;
  } cases[] = {
      {"the tree itself", ThisProject, "tree", true},
      {"a folder below it that does not exist yet", ThisProject, "tree/build/x/y", true},
      {"another project's tree", OtherProject, "tree/pictures", false},
      {"no tree", "", "tree/pictures", false},
      {"a link into the tree", ThisProject, "link/pictures", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string root = test_support::make_temp_dir();
    // Only the tree itself is made. Paths such as tree/build/x/y do not exist, and the answer has
    // to come from a parent that does.
    fs::create_directories(root + "/tree");
    // "link/pictures" does not name the tree, so it is found inside only if the link is resolved.
    fs::create_directory_symlink(root + "/tree", root + "/link");
    if (*c.cmake_lists) write_file(root + "/tree/CMakeLists.txt", c.cmake_lists);
    EXPECT_EQ(platform::inside_source_tree(root + "/" + c.path), c.inside);
    fs::remove_all(root);
  }
}

// The test uses bare file names and empties ".", so it relies on the base class to make a scratch
// folder the working directory.
class SampleCopies : public test_support::ScratchDirectoryTest {};

TEST_F(SampleCopies, AreMadeOnlyWhereNoFileOfThatNameIs) {
  const std::string sample = read_file(test_support::binary_dir() + "/gehen2.ani");
  ASSERT_FALSE(sample.empty());
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> present;  // name, content
    // Compared as a list, so the order in which the names are reported counts too.
    std::vector<std::string> copied;
  } cases[] = {
      {"an empty folder", {}, {"gehen2.ani", "gehen3.ani", "opa1.ani", "opa2.ani"}},
      {"a file of the user's under a sample's name",
       {{"gehen2.ani", "mine"}},
       {"gehen3.ani", "opa1.ani", "opa2.ani"}},
      {"the name in another case",
       {{"OPA1.ANI", "mine"}},
       {"gehen2.ani", "gehen3.ani", "opa2.ani"}},
      {"every sample there",
       {{"gehen2.ani", "a"}, {"gehen3.ani", "b"}, {"opa1.ani", "c"}, {"opa2.ani", "d"}},
       {}},
  };
  platform::PosixFileSystem files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one folder; without this, copies from one case would count as present files
    // in the next.
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    for (const auto& [name, content] : c.present) write_file(name, content);
    std::vector<std::string> copied;
    std::string error;
    // Having nothing to copy is a success as well: the last case expects true with an empty list.
    ASSERT_TRUE(app::copy_missing_samples(files, copied, error)) << error;
    EXPECT_EQ(copied, c.copied);
    // The short contents such as "mine" differ from a real sample, so an overwritten file would
    // show here.
    for (const auto& [name, content] : c.present) EXPECT_EQ(read_file(name), content) << name;
    for (const std::string& name : c.copied)
      EXPECT_EQ(read_file(name), read_file(test_support::binary_dir() + "/" + name)) << name;
  }
}

}  // namespace
