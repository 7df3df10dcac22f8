// The command line every program shares, and starting the editor with a
// folder or a picture file (through aniedit-replay --open, which stands for
// the argument of aniedit).
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/test_support.h"

namespace {

constexpr platform::OptionSpec Options[] = {
    {"--sounds", "FILE", "tones"},
    {"--check", nullptr, "checks"},
};
const platform::ProgramSpec Program{"prog", "SCRIPT", "About.\n", Options, 1, 1};

TEST(CommandLine, ReadsOptionsAndOperandsOrRefusesTheCall) {
  struct Case {
    std::vector<std::string> words;
    int status;           // -1: the program runs
    std::string operand;  // the operand when it runs
    std::string sounds;   // the value of --sounds when it runs
    bool check;           // whether --check was given
    std::string out_has;  // a piece of standard output
    std::string err_has;  // a piece of standard error
  } cases[] = {
      {{"s.txt"}, -1, "s.txt", "", false, "", ""},
      {{"--sounds", "t.txt", "s.txt", "--check"}, -1, "s.txt", "t.txt", true, "", ""},
      {{"--sounds=t.txt", "s.txt"}, -1, "s.txt", "t.txt", false, "", ""},
      {{"--", "--check"}, -1, "--check", "", false, "", ""},
      {{"-"}, -1, "-", "", false, "", ""},
      {{"--help"}, 0, "", "", false, "usage: prog [OPTIONS] SCRIPT", ""},
      {{"s.txt", "-h"}, 0, "", "", false, "--sounds FILE", ""},
      {{"--version"}, 0, "", "", false, "GPL-2.0-or-later", ""},
      {{"--bogus", "s.txt"}, 2, "", "", false, "", "prog: unknown option --bogus\nusage: prog"},
      {{"s.txt", "--sounds"}, 2, "", "", false, "", "--sounds wants FILE"},
      {{"--check=yes", "s.txt"}, 2, "", "", false, "", "--check takes no value"},
      {{"--check", "--check", "s.txt"}, 2, "", "", false, "", "--check given twice"},
      // A long option may be shortened while it stays unambiguous.
      {{"--sou", "t.txt", "--ch", "s.txt"}, -1, "s.txt", "t.txt", true, "", ""},
      {{"--sounds", "--check", "s.txt"}, -1, "s.txt", "--check", false, "", ""},
      {{"s.txt", "--sounds", "-"}, -1, "s.txt", "-", false, "", ""},
      {{"--help=x"}, 2, "", "", false, "", "--help takes no value"},
      {{"-x", "s.txt"}, 2, "", "", false, "", "unknown option -x"},
      {{"--sounds=", "s.txt", "--bogus=1"}, 2, "", "", false, "", "unknown option --bogus\n"},
      {{}, 2, "", "", false, "", "too few arguments"},
      {{"a", "b"}, 2, "", "", false, "", "too many arguments"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    platform::CommandLine line;
    const std::string what = ::testing::PrintToString(c.words);
    EXPECT_EQ(platform::read_command_line(Program, c.words, line, out, err), c.status) << what;
    if (c.status < 0) {
      ASSERT_EQ(line.operands.size(), 1u) << what;
      EXPECT_EQ(line.operands[0], c.operand) << what;
      EXPECT_EQ(line.value("--sounds"), c.sounds) << what;
      EXPECT_EQ(line.has("--check"), c.check) << what;
    }
    EXPECT_NE(out.str().find(c.out_has), std::string::npos) << what << "\n" << out.str();
    EXPECT_NE(err.str().find(c.err_has), std::string::npos) << what << "\n" << err.str();
    // Help and version go to standard output, complaints to standard error.
    if (c.status == 0) {
      EXPECT_EQ(err.str(), "") << what;
    }
    if (c.status == 2) {
      EXPECT_EQ(out.str(), "") << what;
    }
  }
}

// The reader under every program's call and anitool's commands: the options
// in their order up to the first wrong one, which it names for the caller.
TEST(CommandLine, ReadOptionsGivesTheOptionsInOrderAndTheFirstWrongOne) {
  const platform::LongOption table[] = {
      {"--size", true}, {"--sounds", false}, {"--check", false}, {"--help", false, 'h'}};
  using Problem = platform::ReadOptions::Problem;
  struct Case {
    std::vector<std::string> words;
    std::string given;  // "name=value" for each option read, in order
    std::vector<std::string> operands;
    Problem problem;
    std::string about;  // the option named, or for Unknown the word
  } cases[] = {
      {{"a", "--size", "3", "b", "--check"}, "--size=3 --check=", {"a", "b"}, Problem::None, ""},
      {{"--size=", "-", "--", "--check", "-h"},
       "--size=",
       {"-", "--check", "-h"},
       Problem::None,
       ""},
      // A value is the next word whatever it looks like.
      {{"--size", "--", "x"}, "--size=--", {"x"}, Problem::None, ""},
      {{"-h", "--si", "4", "--ch"}, "--help= --size=4 --check=", {}, Problem::None, ""},
      {{"--check", "x", "--size"}, "--check=", {"x"}, Problem::NoValue, "--size"},
      {{"--check=1"}, "", {}, Problem::ValueNotTaken, "--check"},
      // A repeat is named as such, before what is wrong with its value.
      {{"--size", "1", "--size"}, "--size=1", {}, Problem::GivenTwice, "--size"},
      {{"--check", "--ch=x"}, "--check=", {}, Problem::GivenTwice, "--check"},
      {{"--check", "--bogus=1", "--size"}, "--check=", {}, Problem::Unknown, "--bogus"},
      {{"--s", "1"}, "", {}, Problem::Unknown, "--s"},
      {{"-xy", "-h"}, "", {}, Problem::Unknown, "-xy"},
      {{"-hx=1"}, "--help=", {}, Problem::Unknown, "-hx"},
      {{"--=1"}, "", {}, Problem::Unknown, "--"},
  };
  // Operands stay in their places even where getopt_long would stop at the
  // first one.
  for (const bool posix : {false, true}) {
    if (posix) setenv("POSIXLY_CORRECT", "1", 1);
    for (const Case& c : cases) {
      const std::string what = ::testing::PrintToString(c.words);
      const platform::ReadOptions read = platform::read_options(table, c.words);
      std::string given;
      for (const platform::ReadOptions::Given& g : read.given)
        given += (given.empty() ? "" : " ") + table[g.option].name + "=" + g.value;
      EXPECT_EQ(given, c.given) << what;
      EXPECT_EQ(read.problem, c.problem) << what;
      if (c.problem == Problem::None) {
        EXPECT_EQ(read.operands, c.operands) << what;
      }
      if (c.problem == Problem::Unknown) {
        EXPECT_EQ(read.word, c.about) << what;
      } else if (c.problem != Problem::None) {
        EXPECT_EQ(table[read.option].name, c.about) << what;
      }
    }
  }
  unsetenv("POSIXLY_CORRECT");
  // getopt_long matches an empty name with a table's only option.
  const platform::LongOption one[] = {{"--sequence", false}};
  const platform::ReadOptions empty_name = platform::read_options(one, {"--=1"});
  EXPECT_EQ(empty_name.problem, Problem::Unknown);
  EXPECT_EQ(empty_name.word, "--");
}

// Past the intro, then (for a second session) LOAD with the first listed
// file chosen; both end on the editor screen at the same program time.
const std::string PastIntro = std::string(test_support::SkipIntro) + "wait 1\n";
const std::string ThroughLoad = "click 400 26\nwait 1\nkey ENTER\nwait 5\ndump screen.raw\n";
const std::string Idle = "wait 6.05\ndump screen.raw\n";

// The screen the session dumps into the folder where the editor works.
std::string dump_of(const std::string& dir, const std::string& script,
                    const std::string& open = "") {
  const std::string args = open.empty() ? "" : "--open '" + open + "'";
  const test_support::ReplayResult r = test_support::run_replay(dir, script, args);
  EXPECT_EQ(r.status, 0) << args << "\n" << r.output;
  EXPECT_EQ(r.output.find("program ended"), std::string::npos) << r.output;
  const std::filesystem::path place = open.empty() ? dir : open;
  const std::filesystem::path folder =
      std::filesystem::is_directory(place) ? place : place.parent_path();
  std::string screen = test_support::read_file((folder / "screen.raw").string());
  EXPECT_EQ(screen.size(), 640u * 480u) << args;
  return screen;
}

// A file named at the start is loaded after the intro exactly as LOAD loads
// it: the same screen for a good file and for one the loader refuses (whose
// refusal leaves the editor's black pictures).
TEST(StartWithFile, LoadsTheFileAsLoadDoes) {
  const std::string broken = "12\r\n8\r\n8\r\n 1  2 ";
  const std::string sample =
      test_support::read_file(test_support::source_dir() + "/data/gehen2.ani");
  const std::string fresh = dump_of(test_support::make_temp_dir(), PastIntro + Idle);
  for (const std::string& bytes : {sample, broken}) {
    const std::string by_load = test_support::make_temp_dir();
    test_support::write_file(by_load + "/WALK.ANI", bytes);
    const std::string loaded = dump_of(by_load, PastIntro + ThroughLoad);

    const std::string folder = test_support::make_temp_dir();
    test_support::write_file(folder + "/WALK.ANI", bytes);
    const std::string opened =
        dump_of(test_support::make_temp_dir(), PastIntro + Idle, folder + "/WALK.ANI");
    EXPECT_EQ(opened, loaded);
    EXPECT_EQ(opened == fresh, bytes == broken);
  }
}

TEST(StartWithFile, WorksInANamedFolderAndRefusesAMissingPath) {
  const std::string folder = test_support::make_temp_dir();
  const std::string elsewhere = test_support::make_temp_dir();
  dump_of(elsewhere, PastIntro + Idle, folder);
  EXPECT_TRUE(std::filesystem::exists(folder + "/screen.raw"));
  EXPECT_FALSE(std::filesystem::exists(elsewhere + "/screen.raw"));

  const test_support::ReplayResult r =
      test_support::run_replay(elsewhere, PastIntro, "--open '" + folder + "/NONE.ANI'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("NONE.ANI: no such file or folder"), std::string::npos) << r.output;
}

}  // namespace
