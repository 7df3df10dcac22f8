// The .SEQ file read back as written, the files it refuses and why, and the
// program that plays a sequence read as its READ statements read it.
#include "files/sequence_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "files/ani_format.h"
#include "files/export.h"

namespace {

using files::KeptSequence;

// The delays the speed buttons reach: k plus steps from 0, and the way back
// down by minus, in single precision as the screen steps.
std::vector<float> reachable_delays() {
  std::vector<float> delays;
  float d = 0.0f;
  delays.push_back(d);
  // Ten additions of 0.03f end just below 0.3f, so an eleventh follows and the highest delay is
  // 0.32999998f.
  while (d < 0.3f) {
    d = d + 0.03f;
    delays.push_back(d);
  }
  // Rounding differs on the way down, so these are partly new values. The eleventh step ends
  // slightly below zero, at about -0.00000003, and the file has to carry that value too.
  while (d > 0.01f) {
    d = d - 0.03f;
    delays.push_back(d);
  }
  return delays;
}

TEST(SequenceFile, EveryDelayOfTheSpeedButtonsReadsBackAsTheSameValue) {
  for (float delay : reachable_delays()) {
    // Twelve entries are the most a sequence may have, and the repeated pictures must survive as
    // they stand.
    const KeptSequence written{{1, 2, 2, 3, 4, 12, 12, 1, 5, 6, 7, 8}, delay};
    KeptSequence read;
    std::string error;
    const std::string bytes = files::format_sequence(written);
    ASSERT_TRUE(files::parse_sequence(bytes, read, error)) << bytes << error;
    EXPECT_EQ(read.pictures, written.pictures);
    // The comparison is exact: a delay written with too few digits would read back as a
    // neighbouring value and fail.
    EXPECT_EQ(read.frame_delay, delay) << bytes;
  }
  // Four plus steps: the file says 0.12, the tempo as the bar shows it.
  float four = 0.0f;
  // These four additions land exactly on 0.12f, so two decimals are enough to read the same value
  // back.
  for (int i = 0; i < 4; ++i) four = four + 0.03f;
  EXPECT_EQ(files::format_sequence({{1, 2, 2, 3, 4}, four}),
            "aniedit sequence\r\npictures 1 2 2 3 4\r\ndelay 0.12\r\n");
  EXPECT_EQ(files::sequence_file_name("GEHEN4.ANI"), "GEHEN4.SEQ");
}

TEST(SequenceFile, WrittenByHandWithLineFeedsAndEmptyLinesAtTheEnd) {
  // The two spaces between the numbers count as one separator. Empty lines after the delay are
  // accepted with either line ending, whereas a further line with text is refused, as the next
  // test shows.
  KeptSequence read;
  std::string error;
  ASSERT_TRUE(
      files::parse_sequence("aniedit sequence\npictures 12  3\ndelay 0.3\n\n\r\n", read, error))
      << error;
  EXPECT_EQ(read.pictures, (std::vector<int>{12, 3}));
  EXPECT_EQ(read.frame_delay, 0.3f);
}

TEST(SequenceFile, DamagedAndForeignFilesAreRefusedWithTheirReason) {
  const std::string head = "aniedit sequence\r\n";
  const struct {
    std::string bytes, reason;
  } cases[] = {
      {"", "line 1: not a sequence file (no \"aniedit sequence\")"},
      {"GIF89a\x01\x02", "line 1: not a sequence file (no \"aniedit sequence\")"},
      {" 234 \r\n 30 \r\n 40 \r\n", "line 1: not a sequence file (no \"aniedit sequence\")"},
      {head, "line 2: the file ends early; a \"pictures\" and a \"delay\" line are wanted"},
      {head + "pictures 1 2\r\n",
       "line 3: the file ends early; a \"pictures\" and a \"delay\" line are wanted"},
      {head + "delay 0.1\r\npictures 1\r\n",
       "line 2: \"pictures\" and the picture numbers are wanted"},
      {head + "pictures\r\ndelay 0\r\n", "line 2: no picture numbers"},
      {head + "pictures 1 2 3 4 5 6 7 8 9 10 11 12 1\r\ndelay 0\r\n",
       "line 2: more than 12 pictures"},
      {head + "pictures 1 13\r\ndelay 0\r\n", "line 2: \"13\" is no picture number from 1 to 12"},
      {head + "pictures 0\r\ndelay 0\r\n", "line 2: \"0\" is no picture number from 1 to 12"},
      {head + "pictures 2 -1\r\ndelay 0\r\n", "line 2: \"-1\" is no picture number from 1 to 12"},
      {head + "pictures 1,2\r\ndelay 0\r\n", "line 2: \"1,2\" is no picture number from 1 to 12"},
      {head + "pictures 1\r\ndelay\r\n", "line 3: \"delay\" and the seconds are wanted"},
      {head + "pictures 1\r\ndelay 0,12\r\n", "line 3: \"0,12\" is no decimal number"},
      {head + "pictures 1\r\ndelay 1e-2\r\n", "line 3: \"1e-2\" is no decimal number"},
      {head + "pictures 1\r\ndelay nan\r\n", "line 3: \"nan\" is no decimal number"},
      {head + "pictures 1\r\ndelay 0.5\r\n",
       "line 3: the delay 0.5 is not from -0.01 to 0.34 seconds"},
      {head + "pictures 1\r\ndelay -1\r\n",
       "line 3: the delay -1 is not from -0.01 to 0.34 seconds"},
      {head + "pictures 1\r\ndelay 0.1\r\nloop 3\r\n", "line 4: more than three lines"},
  };
  for (const auto& c : cases) {
    KeptSequence kept{{9}, 0.06f};
    std::string error;
    EXPECT_FALSE(files::parse_sequence(c.bytes, kept, error)) << c.bytes;
    EXPECT_EQ(error, c.reason) << c.bytes;
    EXPECT_EQ(kept.pictures, std::vector<int>{9}) << "a refused file changes nothing";
  }
}

// The program's lines, and its DATA values in the order READ takes them.
struct Program {
  std::vector<std::string> lines;
  std::vector<int> data;
};

Program read_program(const std::string& text) {
  Program p;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // getline removes only the line feed, so the carriage return is still there to be checked and
    // taken off.
    EXPECT_EQ(line.back(), '\r');
    line.pop_back();
    p.lines.push_back(line);
    // Both spellings count as data, and their values join one list in the order of the lines.
    if (line.rfind("DATA ", 0) != 0 && line.rfind("Data ", 0) != 0) continue;
    std::istringstream values(line.substr(5));
    // stoi throws on a value that does not begin with a number, which fails the test.
    for (std::string v; std::getline(values, v, ',');) p.data.push_back(std::stoi(v));
  }
  return p;
}

TEST(SequenceProgram, ReadsThePicturesThenTheSequenceAndWaitsEachPicturesDuration) {
  files::AniSet set;
  // The last index is 19, so each picture has 20 elements, more than the 2 + 16 that 8 by 8 pixels
  // need. The surplus must be written as well.
  set.last_element = 19;
  set.width = set.height = 8;
  for (int k = 1; k <= 12; ++k) {
    // Each picture is filled with its own negative number and ends in 19, so swapped, shifted or
    // shortened pictures are noticed.
    set.pictures[k].assign(20, static_cast<std::int16_t>(-k));
    set.pictures[k][0] = set.pictures[k][1] = 8;
    set.pictures[k][19] = 19;
  }
  // The expected wait is the delay plus 0.0166667, a sixtieth of a second: 0.12 becomes .1366667.
  // It is written without a leading zero.
  const struct {
    KeptSequence sequence;
    const char* wait;
  } cases[] = {
      {{{1, 2, 2, 3, 4}, 0.12f}, ".1366667"},
      {{{12}, 0.0f}, ".0166667"},
      {{{5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4}, 0.32999998f}, ".3466666"},
  };
  for (const auto& c : cases) {
    const Program p = read_program(files::format_sequence_program(set, c.sequence, "FIGUR.bas"));
    // READ we, the twelve pictures of we + 1 values, READ n, the n pictures.
    ASSERT_EQ(p.data.size(), 1 + 12 * 20 + 1 + c.sequence.pictures.size());
    EXPECT_EQ(p.data[0], 19);
    for (int k = 1; k <= 12; ++k) {
      // Element 0 holds the last index, so picture k starts at 1 + (k - 1) * 20; picture 12 takes
      // 221 to 240, and the length of the sequence follows at 241.
      const std::vector<int> picture(p.data.begin() + 1 + (k - 1) * 20,
                                     p.data.begin() + 1 + k * 20);
      EXPECT_EQ(picture, std::vector<int>(set.pictures[k].begin(), set.pictures[k].end()));
    }
    EXPECT_EQ(p.data[241], static_cast<int>(c.sequence.pictures.size()));
    EXPECT_EQ(std::vector<int>(p.data.begin() + 242, p.data.end()), c.sequence.pictures);
    const std::string wait = std::string("t!=TIMER:DO while TIMER-t! < ") + c.wait + " : LOOP";
    // The whole line has to match, so a wait with other digits or other spacing is not found.
    EXPECT_NE(std::find(p.lines.begin(), p.lines.end(), wait), p.lines.end()) << c.wait;
    // The pictures' part is the editor's export.
    const std::string exported = files::format_program(set, "FIGUR.bas");
    const std::string text = files::format_sequence_program(set, c.sequence, "FIGUR.bas");
    // Only the part from this heading onward must appear unchanged; what stands before it may
    // differ. If the export lacked the heading, substr would throw instead of letting the check
    // pass.
    const std::size_t data = exported.find("REM  ***********  Daten");
    EXPECT_NE(text.find(exported.substr(data)), std::string::npos);
  }
}

}  // namespace
