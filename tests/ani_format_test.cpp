// The .ANI format byte for byte, the reduction of the element bound, and the
// checks of the reader.
#include "files/ani_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/screen.h"
#include "pictures/picture_store.h"

namespace {

using files::AniSet;

// A store of w x h pictures whose data elements are all non-zero (so that
// the last data row is not black), bound and last_element the estimate.
pictures::PictureStore filled_store(int w, int h) {
  pictures::PictureStore st;
  st.picture_width = w;
  st.picture_height = h;
  st.last_element = pictures::estimate_elements(w, h);
  st.resize(st.last_element);
  // The picture's own elements are 0 to length - 1. Those from length up to the bound are not
  // written here, and that tail is what the reduction tests work on.
  const int length = frame::picture_elements(w, h);
  for (int k = 1; k <= 12; ++k) {
    st.at(0, k) = static_cast<std::int16_t>(w);
    st.at(1, k) = static_cast<std::int16_t>(h);
    // The remainder less 450 runs from -450 to 449, and setting the lowest bit makes every value
    // odd, so none can be 0: -450 becomes -449.
    for (int e = 2; e < length; ++e)
      st.at(e, k) = static_cast<std::int16_t>(((e * 37 + k) % 900 - 450) | 1);
  }
  return st;
}

// A store whose pictures are all black: only elements 0 and 1 are not 0.
pictures::PictureStore black_store(int w, int h) {
  pictures::PictureStore st = filled_store(w, h);
  // Runs to the bound and not just to the end of the pixels, so that no element above the two
  // sizes can stop a search for zeros.
  for (int k = 1; k <= 12; ++k)
    for (int e = 2; e <= st.bound; ++e) st.at(e, k) = 0;
  return st;
}

// Writes into element last_element of all 12 pictures that element's own index. Set last_element
// to the bound to be saved before calling this; markers of earlier calls at other elements stay
// where they are.
void put_markers(pictures::PictureStore& st) {
  for (int k = 1; k <= 12; ++k)
    st.at(st.last_element, k) = static_cast<std::int16_t>(st.last_element);
}

// The numbers of the data part (after the three header lines), as text.
std::vector<std::string> data_numbers(const std::string& bytes) {
  // Splits by the print form alone, without the reader under test. It needs three header lines
  // ended by CR LF and a blank after the last number.
  std::vector<std::string> out;
  std::size_t pos = 0;
  for (int i = 0; i < 3; ++i) pos = bytes.find("\r\n", pos) + 2;
  // Each number in print form: sign or space, digits, one space.
  while (pos < bytes.size()) {
    // The search starts one past pos because a number that is not negative begins with a blank of
    // its own. In " 40  17 " the first piece is " 40 " and the next starts at offset 4; both
    // blanks are kept, so pieces compare directly with print_form.
    std::size_t end = bytes.find(' ', pos + 1);
    out.push_back(bytes.substr(pos, end + 1 - pos));
    pos = end + 1;
  }
  return out;
}

// The print form puts a blank where a minus sign would stand and adds one blank behind; the plain
// form has neither. The last two cases are the ends of the 16-bit range.
TEST(NumberForms, PlainAndPrint) {
  struct Case {
    int value;
    const char* plain;
    const char* print;
  } cases[] = {{0, "0", " 0 "},
               {7, "7", " 7 "},
               {-3, "-3", "-3 "},
               {234, "234", " 234 "},
               {32767, "32767", " 32767 "},
               {-32768, "-32768", "-32768 "}};
  for (const Case& c : cases) {
    EXPECT_EQ(files::plain_form(c.value), c.plain);
    EXPECT_EQ(files::print_form(c.value), c.print);
  }
}

TEST(ReduceLastElement, ExamplesOfTheSizes) {
  struct Case {
    int w, h, estimate, reduced;
  } cases[] = {{40, 17, 294, 234}, {50, 50, 822, 762}, {8, 8, 51, 31}, {9, 48, 204, 204}};
  for (const Case& c : cases) {
    pictures::PictureStore st = filled_store(c.w, c.h);
    // The reduction starts from the estimate, so a wrong estimate would make the reduced value
    // meaningless; the assertion ends the test there.
    ASSERT_EQ(st.last_element, c.estimate) << c.w << " x " << c.h;
    EXPECT_EQ(files::reduce_last_element(st, c.estimate), c.reduced) << c.w << " x " << c.h;
  }
}

TEST(ReduceLastElement, SavingTheSameSetAgainFindsTheOldMarkers) {
  pictures::PictureStore st = filled_store(40, 17);
  std::vector<int> bounds;
  for (int save = 0; save < 4; ++save) {
    // Each round starts again from the estimate 294, not from the bound the round before found.
    // The marker left at 234 makes the second result 274, the one at 274 makes the third 294, and
    // there it stays.
    st.last_element = files::reduce_last_element(st, 294);
    put_markers(st);
    bounds.push_back(st.last_element);
  }
  EXPECT_EQ(bounds, (std::vector<int>{234, 274, 294, 294}));
}

TEST(ReduceLastElement, ASetLoadedWithBound234BehavesLikeTheSecondSave) {
  pictures::PictureStore st = filled_store(40, 17);
  st.last_element = files::reduce_last_element(st, 294);
  put_markers(st);
  const std::string bytes = files::format_ani(files::ani_set_from_store(st));

  // The loader's store: bound 1300, the marker at 234, zeros above it.
  pictures::PictureStore loaded = black_store(50, 50);
  std::string error;
  ASSERT_TRUE(files::load_ani_bytes(bytes, loaded, error)) << error;
  // 274 is also the second bound in the test above, so writing and loading the set makes no
  // difference to the next reduction, even though the store now reaches to 1300.
  EXPECT_EQ(files::reduce_last_element(loaded, 294), 274);
}

TEST(ReduceLastElement, NeverBelowThePixelData) {
  // Black pictures: every block but the first is 0, and halving the run
  // would put the marker into the pixels.
  struct Case {
    int w, h, reduced;
  } cases[] = {{40, 17, 172}, {50, 50, 702}, {8, 8, 31}, {20, 30, 182}};
  for (const Case& c : cases) {
    pictures::PictureStore st = black_store(c.w, c.h);
    // For 50 x 50 the result 702 is the lowest possible: the pixels end at element 701 and the
    // marker takes the next one. 8 x 8 stops at 31, well above its minimum of 18.
    const int r = files::reduce_last_element(st, st.last_element);
    EXPECT_EQ(r, c.reduced) << c.w << " x " << c.h;
    EXPECT_GE(r, frame::picture_elements(c.w, c.h));
  }
}

TEST(AniFormat, FortyBySeventeenByteForByte) {
  pictures::PictureStore st = filled_store(40, 17);
  st.last_element = files::reduce_last_element(st, 294);
  put_markers(st);
  const std::string bytes = files::format_ani(files::ani_set_from_store(st));

  // The header takes 5 + 4 + 4 = 13 bytes, which is why the data checks below start at offset 13.
  EXPECT_EQ(bytes.substr(0, 13), "234\r\n40\r\n17\r\n");
  EXPECT_EQ(bytes.substr(13, 8), " 40  17 ");
  // One line of data: no line break after the header, none at the end.
  EXPECT_EQ(bytes.find_first_of("\r\n", 13), std::string::npos);
  EXPECT_EQ(bytes.back(), ' ');
  EXPECT_EQ(bytes.find_first_not_of("0123456789- \r\n"), std::string::npos);

  const std::vector<std::string> numbers = data_numbers(bytes);
  // Each picture gives elements 0 to 234, so 12 x 235 = 2820 numbers.
  ASSERT_EQ(numbers.size(), 2820u);
  for (int k = 1; k <= 12; ++k) {
    // The pictures follow one another whole: picture 1 starts at number 0, picture 12 at 2585, and
    // its marker at 2819 is the last number of the file.
    const int first = (k - 1) * 235;
    EXPECT_EQ(numbers[first], " 40 ");
    EXPECT_EQ(numbers[first + 1], " 17 ");
    EXPECT_EQ(numbers[first + 234], " 234 ") << "picture " << k;
    for (int e = 0; e <= 234; ++e) EXPECT_EQ(numbers[first + e], files::print_form(st.at(e, k)));
  }
}

TEST(AniFormat, ReadsWhatItWrites) {
  for (auto size : {std::pair{40, 17}, std::pair{8, 8}, std::pair{50, 50}}) {
    pictures::PictureStore st = filled_store(size.first, size.second);
    // Here the bound stays at the unreduced estimate, so this also covers files with larger
    // bounds, such as 822 for 50 x 50.
    put_markers(st);
    const AniSet written = files::ani_set_from_store(st);
    AniSet read;
    std::string error;
    ASSERT_TRUE(files::parse_ani(files::format_ani(written), read, error)) << error;
    EXPECT_EQ(read.last_element, written.last_element);
    EXPECT_EQ(read.width, size.first);
    EXPECT_EQ(read.height, size.second);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(read.pictures[k], written.pictures[k]);
  }
}

// A small valid file: 8 x 8 pictures, bound 18, every picture black.
std::string small_file(const std::string& header = "18\r\n8\r\n8\r\n", int values = 12 * 19,
                       const std::string& tail = "") {
  std::string s = header;
  for (int i = 0; i < values; ++i) {
    // The place within the picture: 0 and 1 are its sizes, 18 its marker and the rest black
    // pixels. The numbers stay the same whatever header is passed, and a count other than 228
    // gives a file cut short or too long.
    const int e = i % 19;
    s += files::print_form(e == 0 || e == 1 ? 8 : e == 18 ? 18 : 0);
  }
  return s + tail;
}

TEST(AniFormat, SeparatorsAreAnyRunOfSpacesCrAndLf) {
  // No separator follows the header's last 8; the leading blank of the first data number ends it.
  std::string bytes = small_file("18 8\n8", 12 * 19, "\r\n");
  // Two blanks meet wherever one print form follows another. The search goes on at p + 3, the last
  // blank of the inserted text, so it steps past each new line break and ends.
  for (std::size_t p = bytes.find("  "); p != std::string::npos; p = bytes.find("  ", p + 3))
    bytes.replace(p, 2, " \r\n ");
  AniSet set;
  std::string error;
  ASSERT_TRUE(files::parse_ani(bytes, set, error)) << error;
  EXPECT_EQ(set.last_element, 18);
  // The very last number of the file, which would be wrong if a separator had split, joined or
  // dropped a number before it.
  EXPECT_EQ(set.pictures[12][18], 18);
}

TEST(AniFormat, RefusesBadFilesAndSaysWhere) {
  std::string bad_byte = small_file();
  // Offset 40 is 30 bytes into the data, the leading blank of a number.
  bad_byte[40] = 'x';
  std::string with_tab = small_file();
  // A tab is refused although blanks, CR and LF separate numbers.
  with_tab[20] = '\t';
  // The 231 numbers are 3 of the header and 12 x 19 of the pictures. Several files stop right
  // after a bad size and still expect the message about the size, so sizes are checked as they are
  // read, before the count. With bound 20 and 9 x 8 pictures the error names picture 1, not the
  // header: the check of the set's own size comes after that of the picture.
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "line 1: the file ends before its last_element"},
      {"header only", "18\r\n8\r\n8\r\n", "the file ends after 3 of 231 numbers"},
      {"truncated by one number", small_file("18\r\n8\r\n8\r\n", 12 * 19 - 1),
       "the file ends after 230 of 231 numbers"},
      {"one number too many", small_file("18\r\n8\r\n8\r\n", 12 * 19 + 1),
       "line 4, number 232: more numbers than the header announces"},
      {"garbled byte", bad_byte, "unexpected byte 0x78"},
      {"tab", with_tab, "unexpected byte 0x09"},
      {"end-of-file mark", small_file() + "\x1A", "unexpected byte 0x1A"},
      {"too large", "18\r\n32768\r\n8\r\n", "line 2, number 2: 32768 is not a 16-bit integer"},
      {"too small", "18\r\n8\r\n-32769\r\n", "line 3, number 3: -32769 is not a 16-bit integer"},
      {"huge", "18\r\n8\r\n99999999999999999999\r\n", "is not a 16-bit integer"},
      {"lone minus", "18\r\n-\r\n8\r\n", "line 2, number 2: not a number"},
      {"two minus signs", "18\r\n--8\r\n8\r\n", "line 2, number 2: not a number"},
      {"minus inside", "18\r\n8-1\r\n8\r\n", "line 2, number 2: not a number"},
      {"bound above 1300", "1301\r\n8\r\n8\r\n", "last_element 1301 is not between 18 and 1300"},
      {"negative bound", "-1\r\n8\r\n8\r\n", "last_element -1 is not between 18 and 1300"},
      {"no room for a picture", "0\r\n8\r\n8\r\n 8  8  8  8  8  8  8  8  8  8  8  8 ",
       "line 1, number 1: last_element 0 is not between 18 and 1300"},
      {"width 7", "18\r\n7\r\n8\r\n", "line 2, number 2: width 7 is not between 8 and 50"},
      {"height 51", "18\r\n8\r\n51\r\n", "line 3, number 3: height 51 is not between 8 and 50"},
      {"picture width 51", "18\r\n8\r\n8\r\n 51  8 ",
       "number 4: picture 1: width 51 is not between 8 and 50"},
      {"picture height 0", "18\r\n8\r\n8\r\n 8  0 ",
       "number 5: picture 1: height 0 is not between 8 and 50"},
      {"picture wider than the set", "18\r\n8\r\n8\r\n 9  8 ",
       "number 5: picture 1 of 9 x 8 is larger than the set's 8 x 8"},
      {"picture taller than the set", "18\r\n8\r\n8\r\n 8  9 ",
       "number 5: picture 1 of 8 x 9 is larger than the set's 8 x 8"},
      {"bound inside the data", "20\r\n9\r\n8\r\n 9  8 ",
       "number 5: picture 1 of 9 x 8 needs 34 elements and a marker, more than last_element 20 "
       "allows"},
      {"bound at the end of the data", small_file("17\r\n8\r\n8\r\n"),
       "last_element 17 is not between 18 and 1300"},
      {"bound too small for the set's size", small_file("18\r\n50\r\n50\r\n"),
       "line 1, number 1: last_element 18 leaves no room for pictures of 50 x 50, which need 702 "
       "elements and a marker"},
  };
  for (const Case& c : cases) {
    AniSet set;
    // Values no file here would give; they must survive, since a refused file may not change any
    // part of the caller's set.
    set.last_element = 99;
    set.pictures[3] = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(files::parse_ani(c.bytes, set, error)) << c.what;
    // Looks for a part only, because the full message may also name the line and number.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(set.last_element, 99) << c.what;
    EXPECT_EQ(set.pictures[3], (std::vector<std::int16_t>{1, 2, 3})) << c.what;
  }
}

TEST(AniFormat, ALaterPictureOfAnotherSizeIsCheckedToo) {
  // Picture 5 claims 50 x 50 in a set of 8 x 8.
  std::string bytes = small_file();
  // The header takes 10 bytes, each picture 18 numbers of 3 and one of 4.
  const std::size_t fifth = 10 + 4 * 58;
  // Makes sure the offset really hits the sizes of picture 5 before they are overwritten.
  ASSERT_EQ(bytes.substr(fifth, 6), " 8  8 ");
  // The text grows by two bytes but keeps its count of numbers, so the size is the only thing
  // wrong with the file.
  bytes.replace(fifth, 6, " 50  50 ");
  AniSet set;
  std::string error;
  EXPECT_FALSE(files::parse_ani(bytes, set, error));
  EXPECT_NE(error.find("picture 5 of 50 x 50 is larger than the set's 8 x 8"), std::string::npos)
      << error;
}

TEST(AniFormat, LoadingReplacesTheStoreOnlyForAGoodFile) {
  pictures::PictureStore st = filled_store(40, 17);
  const pictures::PictureStore before = st;
  std::string error;
  // 100 numbers make five whole pictures and the start of a sixth, so a loader that filled the
  // store while reading would already have changed it.
  EXPECT_FALSE(files::load_ani_bytes(small_file("18\r\n8\r\n8\r\n", 100), st, error));
  EXPECT_EQ(st.elements, before.elements);
  EXPECT_EQ(st.bound, before.bound);
  EXPECT_EQ(st.last_element, before.last_element);
  EXPECT_EQ(st.picture_width, 40);

  ASSERT_TRUE(files::load_ani_bytes(small_file(), st, error)) << error;
  // The loaded store has room up to 1300 whatever bound the file names, here 18; elements 0 to
  // 1300 make the 1301 of the scratch picture.
  EXPECT_EQ(st.bound, 1300);
  EXPECT_EQ(st.last_element, 18);
  EXPECT_EQ(st.picture_width, 8);
  EXPECT_EQ(st.picture_height, 8);
  EXPECT_EQ(st.scratch_picture.size(), 1301u);
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(st.at(0, k), 8);
    EXPECT_EQ(st.at(18, k), 18);
    // The 40 x 17 pictures had pixels above element 18, so zeros here show that nothing of the old
    // set remains. ASSERT stops at the first leftover instead of reporting up to 1282 for each
    // picture.
    for (int e = 19; e <= 1300; ++e) ASSERT_EQ(st.at(e, k), 0);
  }
}

}  // namespace
