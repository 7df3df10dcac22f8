// A whole session in English through the replay program: the intro, the
// help, saving with the export, loading, a disk error and deleting all
// pictures, each screen in English; the files written are byte for byte
// those of the same session in German.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/test_support.h"

namespace {

using test_support::read_file;
using test_support::row_shows;

// The session, answering yes with `yes`. BAD.ANI is a directory, so that
// saving under that name fails; after deleting all pictures END asks.
std::string session(const std::string& yes) {
  std::string script = R"(wait 0.5
dump intro.raw
INTRO
key F1
wait 0.5
dump help.raw
key SPACE
wait 0.3
click 3 3
wait 0.3
click 400 45
wait 0.3
dump save_question.raw
key YES
wait 0.5
type figur
key ENTER
wait 1
dump save_report.raw
wait 4
key YES
wait 4
click 400 25
wait 1
dump chooser.raw
key ENTER
wait 1
click 400 45
wait 0.3
key YES
wait 0.5
type bad
key ENTER
wait 5.5
dump disk_error.raw
wait 4
click 160 378
wait 0.3
dump delete_question.raw
key YES
wait 0.5
dump deleted.raw
click 404 126
wait 0.3
dump end_question.raw
key YES
wait 1
)";
  script.replace(script.find("INTRO\n"), 6, test_support::SkipIntro);
  for (std::size_t at; (at = script.find("YES")) != std::string::npos;) script.replace(at, 3, yes);
  return script;
}

std::string run_session(const std::string& yes, const std::string& args) {
  const std::string dir = test_support::make_temp_dir();
  EXPECT_EQ(mkdir((dir + "/BAD.ANI").c_str(), 0755), 0);
  const auto r = test_support::run_replay(dir, session(yes), args);
  EXPECT_EQ(r.status, 0) << r.output;
  // The yes to the question of END ended the program.
  EXPECT_NE(r.output.find("program ended with 1 script lines left"), std::string::npos) << r.output;
  return dir;
}

const std::uint8_t* pixels(const std::string& dump) {
  return reinterpret_cast<const std::uint8_t*>(dump.data());
}

TEST(EnglishSession, EveryScreenInEnglishAndTheSameFiles) {
  const std::string en = run_session("y", "--lang en");
  struct Shown {
    const char* dump;
    int row;
    const char* text;
  } shown[] = {
      {"intro.raw", 1, "aniedit - sprite editor"},
      {"intro.raw", 29, "PRESS SPACE"},
      {"save_question.raw", 15, "SAVE PICTURES ?  (Y / N)"},
      {"save_report.raw", 17, "Saving FIGUR.ANI"},
      {"save_report.raw", 20, "An array has  822  elements"},
      {"save_report.raw", 22, "Now trying to make this array smaller !"},
      {"save_report.raw", 23, "Array reduced from 822  to "},
      {"chooser.raw", 1, "Number of files  1 "},
      {"chooser.raw", 2, "Choose a file:"},
      {"chooser.raw", 4, "FIGUR.ANI"},
      {"disk_error.raw", 30, "File error - operation abandoned !"},
      {"delete_question.raw", 30, "Really delete all pictures ? [Y / N]"},
      {"end_question.raw", 30, "Pictures not saved - end anyway (Y/N) ?"},
  };
  for (const Shown& s : shown) {
    const std::string dump = read_file(en + "/" + s.dump);
    ASSERT_EQ(dump.size(), 640u * 480) << s.dump;
    EXPECT_TRUE(row_shows(pixels(dump), s.row, s.text)) << s.dump << ": " << s.text;
  }
  EXPECT_TRUE(
      test_support::matches_stored_screen("help-en.png", pixels(read_file(en + "/help.raw"))));
  // The loaded picture has the painted pixel; "y" deleted it.
  EXPECT_EQ(read_file(en + "/delete_question.raw")[500], 15);
  EXPECT_EQ(read_file(en + "/deleted.raw")[500], 0);

  const std::string de = run_session("j", "--lang de");
  EXPECT_TRUE(
      row_shows(pixels(read_file(de + "/save_report.raw")), 17, "Save * Speichere FIGUR.ANI"));
  for (const char* name : {"FIGUR.ANI", "FIGUR.bas"}) {
    const std::string english = read_file(en + "/" + name);
    EXPECT_FALSE(english.empty()) << name;
    EXPECT_EQ(english, read_file(de + "/" + name)) << name;
  }
}

TEST(EnglishSession, AnUnknownLanguageIsRefused) {
  const std::string dir = test_support::make_temp_dir();
  for (const char* args : {"--lang fr", "--lang", "--lang="}) {
    const auto r = test_support::run_replay(dir, "wait 1\n", args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.output.find("--lang"), std::string::npos) << args << r.output;
  }
}

}  // namespace
