// The sample picture files: their text sources, the converter that makes
// them, and the pictures themselves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <random>
#include <set>

#include "anitool/text_source.h"
#include "files/ani_format.h"
#include "frame/screen.h"
#include "support/test_support.h"

namespace {

using files::AniSet;
using test_support::read_file;

// Base names. Each stands for a pair in the data directory, the text source .txt and the picture
// file .ani, and the tests add the extension themselves.
const char* const Samples[] = {"gehen2", "gehen3", "opa1", "opa2"};

std::string data_path(const std::string& name) {
  return test_support::source_dir() + "/data/" + name;
}

// A parse error is recorded with EXPECT, since the fatal ASSERT macros need a function returning
// void. The set is returned even then, so the caller's checks go on with whatever the parser left
// in it.
AniSet load_ani(const std::string& name) {
  AniSet set;
  std::string error;
  EXPECT_TRUE(files::parse_ani(read_file(data_path(name + ".ani")), set, error))
      << name << ": " << error;
  return set;
}

// The picture of a slot as rows of hex digits.
std::vector<std::string> rows_of(const AniSet& set, int slot) {
  // The picture is drawn on a fresh screen and read back from it, so the comparison is made on
  // pixels and not on the packed elements. Elements 0 and 1 of a slot are its width and height and
  // give the area to read.
  frame::Screen s;
  const auto& a = set.pictures[slot];
  frame::put_picture(s, 0, 0, a, frame::PutAction::Pset);
  return test_support::read_rows(s, 0, 0, a[0], a[1]);
}

// Takes the rows by value, so the caller's picture keeps its order. assign builds a temporary
// string from the range first, which lets a row be its own source.
std::vector<std::string> mirrored(std::vector<std::string> rows) {
  for (std::string& r : rows) r.assign(r.rbegin(), r.rend());
  return rows;
}

std::string anitool() { return test_support::binary_dir() + "/anitool"; }

// Runs a shell command and returns its exit status, or -1 if it did not exit normally, for example
// after a signal. Error output is joined to standard output so that messages on either can be
// searched. The pipe is read to its end before pclose, so a command with much output cannot block
// on a full pipe.
int run(const std::string& command, std::string* output = nullptr) {
  std::string text;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  char buffer[1024];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int status = pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Samples, CheckedInFilesAreWhatTheConverterMakes) {
  const std::string dir = test_support::make_temp_dir();
  for (const char* name : Samples) {
    const std::string source = data_path(std::string(name) + ".txt");
    const std::string checked_in = read_file(data_path(std::string(name) + ".ani"));
    // Without this check two empty reads would count as equal below.
    ASSERT_FALSE(checked_in.empty()) << name;
    const std::string out = dir + "/" + name + ".ani";
    EXPECT_EQ(run("'" + anitool() + "' pack '" + source + "' '" + out + "'"), 0) << name;
    EXPECT_EQ(read_file(out), checked_in) << name;

    AniSet set;
    std::string error;
    // The same source goes through the library as well, so a difference tells whether the program
    // or the parser and formatter changed.
    ASSERT_TRUE(anitool::parse_text_source(read_file(source), set, error)) << name << ": " << error;
    EXPECT_EQ(files::format_ani(set), checked_in) << name;
  }
}

TEST(Samples, EachFilePassesTheLoaderAndFillsAllTwelveSlots) {
  for (const char* name : Samples) {
    const AniSet set = load_ani(name);
    EXPECT_EQ(set.width, 30) << name;
    EXPECT_EQ(set.height, 40) << name;
    EXPECT_LE(set.last_element, pictures::StartElementBound) << name;
    // Slots count from 1; index 0 of pictures is not looked at.
    for (int k = 1; k <= 12; ++k) {
      const auto& a = set.pictures[k];
      EXPECT_EQ(a[0], set.width) << name << " slot " << k;
      EXPECT_EQ(a[1], set.height) << name << " slot " << k;
      // The last element of a slot holds its own index. This marker is part of the file format, so
      // code that changes last_element has to move it too.
      EXPECT_EQ(a[set.last_element], set.last_element) << name << " slot " << k;
      int drawn = 0;
      std::set<char> colours;
      // Counts the pixels that are not colour 0 and the different colours among them. Of the 30 x
      // 40 = 1200 pixels more than 100 must be drawn, in three colours or more, which a blank or
      // nearly blank slot fails.
      for (const std::string& r : rows_of(set, k))
        for (char c : r)
          if (c != '0') ++drawn, colours.insert(c);
      EXPECT_GT(drawn, 100) << name << " slot " << k;
      EXPECT_GE(colours.size(), 3u) << name << " slot " << k;
    }
  }
}

// The figures walking right are the mirror images of those walking left,
// and no frame of the first phase is wider than 40 pixels.
TEST(Samples, FiguresWalkingRightMirrorThoseWalkingLeft) {
  struct Pair {
    const char* left;
    const char* right;
    int frames;
  } pairs[] = {{"gehen2", "gehen3", 8}, {"opa1", "opa2", 3}};
  for (const Pair& p : pairs) {
    const AniSet left = load_ani(p.left), right = load_ani(p.right);
    // Only the first p.frames slots are mirror images to be compared: 8 for the gehen pair, 3 for
    // the opa pair. The slots after them are left unchecked here.
    for (int k = 1; k <= p.frames; ++k) {
      EXPECT_EQ(rows_of(right, k), mirrored(rows_of(left, k))) << p.right << " slot " << k;
      EXPECT_LE(left.pictures[k][0], 40);
    }
  }
}

// The picture sets of these tests, each as the editor could have written it.
std::vector<AniSet> editor_like_sets() {
  // The order of the sets matters: StaleValuesAreKeptAsElementLines takes the one at index 1, the
  // set saved twice.
  std::vector<AniSet> sets;
  // A fixed seed gives the same pictures on each run, so a failure can be repeated.
  std::mt19937 random(7);
  auto make = [&](int w, int h, int last_element) {
    AniSet s;
    s.width = w;
    s.height = h;
    s.last_element = last_element;
    const int need = frame::picture_elements(w, h);
    for (int k = 1; k <= 12; ++k) {
      frame::Screen screen;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) frame::plot(screen, x, y, static_cast<int>(random() % 16));
      s.pictures[k].assign(last_element + 1, 0);
      frame::capture_picture(screen, 0, 0, w - 1, h - 1, s.pictures[k]);
      // The marker goes in after the capture, because the capture would overwrite it where the
      // bound lies inside the pixel data. For 9 x 48 there are 194 elements, so the marker
      // replaces element 193, the last one with pixels.
      s.pictures[k][last_element] = static_cast<std::int16_t>(last_element);
      EXPECT_GE(last_element + 1, need);
    }
    return s;
  };
  sets.push_back(make(40, 17, 234));
  // Saved twice: the first marker (234) stays in every slot below the second.
  AniSet twice = make(40, 17, 274);
  for (int k = 1; k <= 12; ++k) twice.pictures[k][234] = 234;
  sets.push_back(twice);
  // The marker on the last data element, and a width that is not a
  // multiple of 8 with its unused low bits set by the marker.
  sets.push_back(make(9, 48, frame::picture_elements(9, 48) - 1));
  sets.push_back(make(50, 50, 762));
  sets.push_back(make(8, 8, 31));
  return sets;
}

TEST(TextSource, EveryEditorFileGoesToTextAndBackByteForByte) {
  std::vector<AniSet> sets = editor_like_sets();
  for (const char* name : Samples) sets.push_back(load_ani(name));
  for (const AniSet& set : sets) {
    std::string text, error;
    ASSERT_TRUE(anitool::format_text_source(set, text, error)) << error;
    AniSet back;
    ASSERT_TRUE(anitool::parse_text_source(text, back, error)) << error;
    // Compares the formatted bytes, which covers bound, size, markers and stale values in one
    // step.
    EXPECT_EQ(files::format_ani(back), files::format_ani(set))
        << set.width << " x " << set.height << " bound " << set.last_element;
  }
  // The checked-in sources are themselves in the form the converter writes.
  for (const char* name : Samples) {
    std::string text, error;
    ASSERT_TRUE(anitool::format_text_source(load_ani(name), text, error));
    const std::string source = read_file(data_path(std::string(name) + ".txt"));
    // Only the text from "size " on has to occur in the source, so a checked-in source may have
    // comment lines of its own above it.
    EXPECT_NE(source.find(text.substr(text.find("size "))), std::string::npos) << name;
  }
}

TEST(TextSource, StaleValuesAreKeptAsElementLines) {
  // A 40 x 17 picture fills elements 0 to 171. The old marker at 234 lies beyond them and no pixel
  // row can express it, so it needs an element line. The marker at 274 follows from last_element
  // and gets none.
  const AniSet twice = editor_like_sets()[1];
  std::string text, error;
  ASSERT_TRUE(anitool::format_text_source(twice, text, error));
  EXPECT_NE(text.find("\nslot 12\n"), std::string::npos);
  EXPECT_NE(text.find("\nelement 234 = 234\n"), std::string::npos);
  EXPECT_EQ(text.find("\nelement 274"), std::string::npos);
}

// Slot 1 as given, the others 8 x 2 pictures.
std::string slots_with(const std::string& slot_one, int slots = 12) {
  std::string s;
  for (int k = 1; k <= slots; ++k)
    s += "slot " + std::to_string(k) + "\n" + (k == 1 ? slot_one : "........\n.......1\n");
  return s;
}

std::string source_with(const std::string& slot_one, int slots = 12) {
  return "size 8 2\nlast_element 10\n" + slots_with(slot_one, slots);
}

TEST(TextSource, ReadsPixelsAndSaysWhatIsWrongAndWhere) {
  AniSet set;
  std::string error;
  ASSERT_TRUE(anitool::parse_text_source("# comment\n\nsize 8 2\r\n  last_element 10 \n" +
                                             slots_with("0123abcd\n9.EFA.f.\nelement 9 = -7\n"),
                                         set, error))
      << error;
  frame::Screen s;
  // last_element is 10, so the slot has 11 elements, 0 to 10. An 8 x 2 picture uses the first six,
  // which leaves element 9 free for the explicit -7.
  frame::put_picture(s, 0, 0, std::span(set.pictures[1]).first(11), frame::PutAction::Pset);
  EXPECT_EQ(test_support::read_rows(s, 0, 0, 8, 2),
            (std::vector<std::string>{"0123abcd", "90efa0f0"}));
  EXPECT_EQ(set.pictures[1][9], -7);
  // No line of the source sets element 10; the parser puts the marker there.
  EXPECT_EQ(set.pictures[1][10], 10);
  EXPECT_EQ(set.pictures[2][10], 10);

  // The error is searched for as a part of the message. In the case with five rows, an 8 x 5
  // picture needs 12 elements, while a last_element of 10 gives room for only 11.
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"slot 1\n", "line 1: expected \"size WIDTH HEIGHT\""},
      {"size 8 2\nlast_element 0\n", "line 2: expected \"last_element N\""},
      {"size 8 2\nlast_element 10\nslot 2\n", "line 3: expected slot 1"},
      {source_with("........\n.......\n"), "line 5: row of 7 pixels in a picture 8 wide"},
      {source_with("....x...\n"), "line 4: not a pixel row"},
      {source_with("........\nelement 11 = 1\n"), "line 5: element 11 lies outside"},
      {source_with("........\nelement 3 = 1\n........\n"),
       "line 6: pixel row after an element line"},
      {source_with("........\n", 11), "the file ends before slot 12"},
      {source_with("........\n........\n........\n........\n........\n"),
       "line 3: slot 1: the picture needs 12 elements, more than last_element 10 allows"},
      {source_with(""), "line 3: slot 1: a picture of 0 x 0 pixels"},
      {source_with("........\n") + "slot 13\n", "expected slot 13 to be the end"},
  };
  for (const Case& c : cases) {
    AniSet out;
    std::string why;
    EXPECT_FALSE(anitool::parse_text_source(c.text, out, why)) << c.text;
    EXPECT_NE(why.find(c.error), std::string::npos) << why;
  }
}

// Exit status 2 stands for a wrong command line, 1 for a file that cannot be read, converted or
// written, and 0 for success, which includes help.
TEST(Anitool, UsageAndErrors) {
  const std::string dir = test_support::make_temp_dir();
  test_support::write_file(dir + "/bad.txt", "size 8 8\nlast_element x\n");
  // Slot 1 gets one row where the other slots have two. The expected message speaks of loading and
  // not of a line in the source.
  test_support::write_file(dir + "/small.txt", source_with("........\n"));
  struct Case {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"", 2, "usage: anitool COMMAND"},
      {"pack", 2, "usage: anitool pack SOURCE.txt OUT.ani"},
      {"pack a b c", 2, "usage: anitool pack"},
      {"frobnicate", 2, "unknown command \"frobnicate\""},
      {"pack '" + dir + "/none.txt' '" + dir + "/out.ani'", 1, "cannot read " + dir + "/none.txt"},
      {"pack '" + dir + "/bad.txt' '" + dir + "/out.ani'", 1, "bad.txt: line 2:"},
      // 8 x 1 pictures are not pictures the editor loads.
      {"pack '" + dir + "/small.txt' '" + dir + "/out.ani'", 1, "would not load"},
      {"pack '" + data_path("opa1.txt") + "' '" + dir + "/no/such/dir.ani'", 1, "cannot write"},
      {"help", 0, "anitool pack SOURCE.txt OUT.ani"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(run("'" + anitool() + "' " + c.args, &output), c.status) << c.args;
    EXPECT_NE(output.find(c.message), std::string::npos) << c.args << ": " << output;
  }
  // None of the refused conversions above may leave anything in the output file.
  EXPECT_TRUE(read_file(dir + "/out.ani").empty());
}

}  // namespace
