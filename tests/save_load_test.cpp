// Saving and loading through the editor's dialogs: names, the overwrite
// question, the reduced bound written to disk, the chooser's keys and
// scrolling, refused files, and a round trip through the whole program.
#include <gtest/gtest.h>
#include <sys/stat.h>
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
#include "files/load.h"
#include "files/save.h"
#include "files/sequence_file.h"
#include "frame/text.h"
#include "layout/screen_layout.h"
#include "pictures/picture_store.h"
#include "platform/file_system.h"
#include "support/test_support.h"

namespace {

using test_support::read_file;
using test_support::row_shows;
using test_support::write_file;

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Lists the current directory, so the test must already be in its scratch directory. The names are
// sorted because a directory listing has no fixed order.
std::vector<std::string> directory() {
  platform::PosixFileSystem fs;
  std::vector<std::string> names;
  fs.list(names);
  std::sort(names.begin(), names.end());
  return names;
}

// A screen dump has one byte per pixel, 640 x 480 of them. If the file is missing or has another
// size, a full-sized string of 0x7f takes its place, so that code indexing pixels stays in range.
// The value lies outside the colours 0 to 15, so a search for a colour finds nothing.
std::string dumped(const std::string& path) {
  std::string bytes = read_file(path);
  return bytes.size() == 640u * 480 ? bytes : std::string(640u * 480, '\x7f');
}
// The pointer looks into the string and does not copy it, so the string must live as long as the
// pointer is used. A temporary will do only within the same expression.
const std::uint8_t* pixels_of(const std::string& s) {
  return reinterpret_cast<const std::uint8_t*>(s.data());
}

// A valid file of w x h pictures: slot k filled with colour-ish values.
std::string picture_file(int w, int h, int seed = 0) {
  files::AniSet set;
  set.width = w;
  set.height = h;
  // Five spare elements lie between the picture and the marker. A 40 x 17 picture has 172
  // elements, so the bound is 177, the number the loading test expects.
  set.last_element = frame::picture_elements(w, h) + 5;
  for (int k = 1; k <= 12; ++k) {
    set.pictures[k].assign(set.last_element + 1, 0);
    set.pictures[k][0] = static_cast<std::int16_t>(w);
    set.pictures[k][1] = static_cast<std::int16_t>(h);
    // Element 2 is the first one after width and height. It gets a value that names file and slot:
    // seed 3 gives 49 for slot 1 and 60 for slot 12.
    set.pictures[k][2] = static_cast<std::int16_t>(seed * 16 + k);
    set.pictures[k][set.last_element] = static_cast<std::int16_t>(set.last_element);
  }
  return files::format_ani(set);
}

// A scratch current directory and an editor set up in it.
class InDirectory : public test_support::ScratchDirectoryTest {
 protected:
  // An editor on a script; the procedure under test is then called directly.
  test_support::TestEditor& editor(const std::string& script) {
    // Each call replaces the previous editor, so a test looping over cases starts each with fresh
    // state. References taken from ed() before the call are no longer valid after it.
    t_ = std::make_unique<test_support::TestEditor>(script);
    t_->set_up();
    return *t_;
  }
  // Valid only after editor() has been called in the same test.
  Editor& ed() { return *t_->ed; }

  // Thumbnails of the current size: slot k gets a pattern, its last row lit.
  void paint_thumbnails() {
    // Uses the picture size in the store, so set_size has to come first. The colours are (x + y +
    // k) % 15 + 1, that is 1 to 15 and never black. The last row is lit in full because black
    // lower rows lead to a smaller bound on saving, as BlackLastRowsKeepTheMarkerOutOfThePixels
    // shows.
    pictures::PictureStore& st = ed().store;
    for (int k = 1; k <= 12; ++k) {
      for (int y = 0; y < st.picture_height; ++y)
        for (int x = 0; x < st.picture_width; ++x)
          if ((x * 3 + y * 5 + k) % 7 == 0 || y == st.picture_height - 1)
            frame::plot(ed().screen, st.slot_x[k] + x, st.slot_y[k] + y, (x + y + k) % 15 + 1);
      // Plotting changes only the screen; the store gets the slot's picture through this call,
      // once the pattern is complete.
      pictures::capture_slot(ed(), k);
    }
  }
  // The new size must be in the store before the resize, which gets no size of its own and takes
  // it from there.
  void set_size(int w, int h) {
    ed().store.picture_width = w;
    ed().store.picture_height = h;
    pictures::resize_picture_store(ed());
  }

  std::unique_ptr<test_support::TestEditor> t_;
};

// The keys of a save: the first answer, the name, the overwrite answer if
// asked, and the export answer after the pause of the report.
std::string save_script(const std::string& first, const std::string& typed,
                        const std::string& overwrite = "", const std::string& report_dump = "") {
  // The waits give the dialog time to reach its next question before the next key comes. The
  // script is used up as the dialogs read it, so scripts joined one after another serve several
  // saves in turn.
  std::string s = "key " + first + "\nwait 0.5\ntype " + typed + "\nkey ENTER\n";
  // Left out when no overwrite question is expected, as a surplus key would answer the question
  // after it.
  if (!overwrite.empty()) s += "wait 0.5\nkey " + overwrite + "\n";
  if (!report_dump.empty()) s += "wait 2\ndump " + report_dump + "\n";
  return s + "wait 5\nkey N\n";
}

using SavePictures = InDirectory;

TEST_F(SavePictures, NamesAreMadeFromTheTypedLine) {
  // The typed line loses its leading blanks, is cut to eight characters and gets .ANI added, even
  // if it has an extension: "figur.ani" becomes "figur.an" and then FIGUR.AN.ANI. Only the plain
  // letters turn to upper case; the a with dots stays small, 0x84 in code page 437.
  struct Case {
    const char* typed;
    const char* file_name;  // code page 437
    const char* on_disk;    // UTF-8
  } cases[] = {
      {"  gehen4", "GEHEN4.ANI", "GEHEN4.ANI"},
      {"abcdefghij", "ABCDEFGH.ANI", "ABCDEFGH.ANI"},
      {"figur.ani", "FIGUR.AN.ANI", "FIGUR.AN.ANI"},
      {"b\xC3\xA4r", "B\x84R.ANI", "B\xC3\xA4R.ANI"},
      {"", ".ANI", ".ANI"},
  };
  for (const Case& c : cases) {
    editor(save_script("J", c.typed));
    files::save_pictures(ed());
    EXPECT_EQ(ed().files.file_name, c.file_name);
    EXPECT_TRUE(exists(c.on_disk)) << c.typed;
    std::remove(c.on_disk);
  }
}

TEST_F(SavePictures, OnlyNCancelsTheFirstQuestion) {
  for (const char* first : {"n", "N"}) {
    editor(save_script(first, "figur"));
    files::save_pictures(ed());
    EXPECT_TRUE(directory().empty()) << first;
    // 822 is the bound the editor starts with. A cancelled save must not have reduced it.
    EXPECT_EQ(ed().store.last_element, 822);
  }
  // Any answer other than n or N goes on with the save, even ESC.
  for (const char* first : {"J", "x", "ENTER", "ESC"}) {
    editor(save_script(first, "figur"));
    files::save_pictures(ed());
    EXPECT_EQ(directory(), (std::vector<std::string>{"FIGUR.ANI"})) << first;
    // If the file stayed, the next round would meet the overwrite question, for which its script
    // has no key.
    std::remove("FIGUR.ANI");
  }
}

TEST_F(SavePictures, FortyBySeventeenGives234Then274Then294) {
  // The later saves replace the file the first one wrote.
  editor(save_script("J", "figur", "", "report.raw") + save_script("J", "figur", "J") +
         save_script("J", "figur", "J"));
  set_size(40, 17);
  paint_thumbnails();
  // A copy from before the first save, since saving changes the bound and the markers in the
  // store.
  const pictures::PictureStore painted = ed().store;

  std::vector<int> bounds;
  for (int save = 0; save < 3; ++save) {
    files::save_pictures(ed());
    // As the main loop does after a save: the thumbnails come back.
    layout::redraw_editor_screen(ed());
    const std::string bytes = read_file("FIGUR.ANI");
    files::AniSet set;
    std::string error;
    ASSERT_TRUE(files::parse_ani(bytes, set, error)) << error;
    bounds.push_back(set.last_element);
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n") + 2), std::to_string(set.last_element) + "\r\n");
    EXPECT_EQ(bytes.substr(bytes.find("\r\n") + 2, 8), "40\r\n17\r\n");
    EXPECT_EQ(bytes.back(), ' ');
    for (int k = 1; k <= 12; ++k) {
      // Elements 0 to 171 are the size and the pixels of a 40 x 17 picture and must survive each
      // save unchanged. What lies between them and the marker is not compared.
      for (int e = 0; e < 172; ++e)
        ASSERT_EQ(set.pictures[k][e], painted.slot_array(k)[e])
            << "save " << save << " slot " << k << " element " << e;
      EXPECT_EQ(set.pictures[k][set.last_element], set.last_element);
    }
  }
  // The second and third bounds are larger than the first. Each save works on the store the
  // previous one left, with its old markers still in the arrays.
  EXPECT_EQ(bounds, (std::vector<int>{234, 274, 294}));
  EXPECT_EQ(ed().store.current_slot, 1);

  // The dump belongs to the first save, so it shows the step from 294 to 234 and not the later
  // bounds.
  const std::string report = dumped("report.raw");
  EXPECT_TRUE(row_shows(pixels_of(report), 17, "Save * Speichere FIGUR.ANI"));
  EXPECT_TRUE(row_shows(pixels_of(report), 20, "Ein Array hat  294  Felder"));
  EXPECT_TRUE(row_shows(pixels_of(report), 22, "Versuche nun, dieses Array zu verkleinern !"));
  EXPECT_TRUE(row_shows(pixels_of(report), 23, "Das Array wurde von 294  auf 234  reduziert !"));
}

TEST_F(SavePictures, BlackLastRowsKeepTheMarkerOutOfThePixels) {
  editor(save_script("J", "black"));
  set_size(40, 17);
  for (int k = 1; k <= 12; ++k) {
    // Only the top row holds pixels; rows 1 ... 16 are black everywhere.
    for (int x = 0; x < 40; x += 3)
      frame::plot(ed().screen, ed().store.slot_x[k] + x, ed().store.slot_y[k], 9);
    pictures::capture_slot(ed(), k);
  }
  files::save_pictures(ed());
  const std::string bytes = read_file("BLACK.ANI");
  // The picture occupies elements 0 to 171, so with a bound of 172 the marker sits directly behind
  // the pixels and overwrites none of them.
  EXPECT_EQ(bytes.substr(0, 13), "172\r\n40\r\n17\r\n");
  files::AniSet set;
  std::string error;
  ASSERT_TRUE(files::parse_ani(bytes, set, error)) << error;
  for (int k = 1; k <= 12; ++k) {
    // A row of 40 pixels takes 10 elements. The top row is in elements 2 to 11, and the 16 black
    // rows below it fill 12 to 171, so a marker written too low would show up here.
    for (int e = 12; e < 172; ++e) ASSERT_EQ(set.pictures[k][e], 0) << "picture " << k;
    EXPECT_EQ(set.pictures[k][172], 172);
  }
}

TEST_F(SavePictures, AnExistingFileIsReplacedOnlyAfterTheQuestion) {
  struct Case {
    bool listed;  // whether a listing of the load dialog showed it
    const char* answer;
    bool replaced;
  } cases[] = {{false, "n", false}, {true, "N", false}, {false, "x", true}, {true, "J", true}};
  for (const Case& c : cases) {
    // The name on disk is in lower case, while the typed name becomes GEHEN2.ANI. The two must
    // count as the same file, and replacing it keeps the spelling on disk, so no second file
    // appears.
    write_file("gehen2.ani", "old");
    editor(save_script("J", "gehen2", c.answer));
    // Puts the name into the list by hand, at a place the load dialog could have given it. The
    // question must come whether the name is listed or not.
    if (c.listed) ed().files.known_file_names[7] = "gehen2.ani";
    files::save_pictures(ed());
    EXPECT_EQ(directory(), (std::vector<std::string>{"gehen2.ani"})) << c.answer;
    // A black 50 x 50 picture is saved with the bound 702. The 13 characters are the three header
    // lines with their line ends: 5 + 4 + 4.
    EXPECT_EQ(read_file("gehen2.ani").substr(0, 13), c.replaced ? "702\r\n50\r\n50\r\n" : "old")
        << c.answer;
    if (c.listed) {
      // The list entry takes the upper-case spelling even if the answer was N and the file stayed
      // as it was.
      EXPECT_EQ(ed().files.known_file_names[7], "GEHEN2.ANI");
    }
  }
  // The question with its rows; a name the listing showed whose file is gone
  // is written without it.
  write_file("gehen2.ani", "old");
  // No overwrite answer is given, so the dump is taken while the question still stands. The N at
  // the end of the script, meant for the export, then answers this question.
  editor(save_script("J", "gehen2", "", "question.raw"));
  ed().files.known_file_names[3] = "WEG.ANI";
  files::save_pictures(ed());
  EXPECT_TRUE(row_shows(pixels_of(dumped("question.raw")), 3, "Diese Datei existiert schon"));
  // 0x9A is the capital U with dots in code page 437. The literal is split after it because the
  // following b and e are hex digits and would be read as part of the escape.
  EXPECT_TRUE(row_shows(pixels_of(dumped("question.raw")), 5,
                        "Rewrite * \x9A"
                        "berschreiben  (J / N)"));
  // The script again has no overwrite answer, so this save succeeds only if the file on disk
  // decides and not the list.
  editor(save_script("J", "weg"));
  ed().files.known_file_names[3] = "WEG.ANI";
  files::save_pictures(ed());
  EXPECT_EQ(read_file("WEG.ANI").substr(0, 13), "702\r\n50\r\n50\r\n");
}

using LoadPictures = InDirectory;

TEST_F(LoadPictures, ReadsTheChosenFileIntoTheStore) {
  write_file("figur.ani", picture_file(40, 17, 3));
  editor("wait 0.5\nkey ENTER\n");
  // These three values differ from what loading sets. Slot and colour must go back to 1 and 15,
  // while file_name, the name of the last save, must stay.
  ed().files.file_name = "OTHER.ANI";
  ed().store.current_slot = 5;
  ed().store.current_colour = 4;
  files::load_pictures(ed());
  const pictures::PictureStore& st = ed().store;
  EXPECT_EQ(ed().files.chosen_file, "figur.ani");
  EXPECT_EQ(ed().files.known_file_names[1], "figur.ani");
  EXPECT_EQ(ed().files.file_name, "OTHER.ANI");
  // The arrays keep their full bound of 1300 although the file only reaches 177; last_element
  // alone takes the file's value.
  EXPECT_EQ(st.bound, 1300);
  EXPECT_EQ(st.last_element, 177);
  EXPECT_EQ(st.picture_width, 40);
  EXPECT_EQ(st.picture_height, 17);
  EXPECT_EQ(st.current_slot, 1);
  EXPECT_EQ(st.current_colour, 15);
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(st.slot_array(k)[2], 3 * 16 + k);
    EXPECT_EQ(st.slot_array(k)[177], 177);
    // The elements above the file's bound must be cleared, or values of the earlier pictures would
    // remain there.
    for (int e = 178; e <= 1300; ++e) ASSERT_EQ(st.slot_array(k)[e], 0);
  }
}

TEST_F(LoadPictures, AClickBelowTheLastNameDoesNothing) {
  write_file("A.ANI", picture_file(9, 8));
  write_file("B.ANI", picture_file(10, 8));
  // Line 3 is empty: the click there selects nothing, not even the last name.
  editor("wait 0.5\nclick 300 88\nwait 0.1\nkey ENTER\n");
  files::load_pictures(ed());
  EXPECT_EQ(ed().files.chosen_file, "A.ANI");
  EXPECT_EQ(ed().store.picture_width, 9);
}

TEST_F(LoadPictures, AnEmptyDirectoryAndEscChangeNothing) {
  // The first round has no file to choose from, the second has one and leaves the chooser with
  // ESC. Both must end the same way.
  for (const bool with_file : {false, true}) {
    if (with_file) write_file("figur.ani", picture_file(8, 8));
    editor("wait 0.5\nkey ESC\n");
    set_size(20, 30);
    paint_thumbnails();
    const pictures::PictureStore before = ed().store;
    files::load_pictures(ed());
    EXPECT_EQ(ed().store.elements, before.elements);
    EXPECT_EQ(ed().store.picture_width, 20);
    EXPECT_EQ(ed().store.last_element, before.last_element);
    EXPECT_EQ(ed().files.chosen_file, "");
    // The thumbnails are drawn again from the store on a cleared screen.
    auto ref = std::make_unique<frame::Screen>();
    // XOR onto colour 0 gives the picture's own colours, so the reference holds the twelve
    // thumbnails and nothing else. Anything left over from the dialog makes the comparison fail.
    for (int k = 1; k <= 12; ++k)
      frame::put_picture(*ref, before.slot_x[k], before.slot_y[k], before.slot(k),
                         frame::PutAction::Xor);
    EXPECT_EQ(ed().screen.pixels, ref->pixels);
  }
}

// 30 files F01 ... F30; file i holds pictures 7 + i pixels wide, so the
// width after loading says which one was chosen.
class Chooser : public InDirectory {
 protected:
  void SetUp() override {
    // The base class enters the scratch directory, so it must run before the files are written.
    InDirectory::SetUp();
    for (int i = 1; i <= 30; ++i) {
      char name[16];
      // Two digits with a leading zero make the order by name the same as the order by number.
      std::snprintf(name, sizeof name, "F%02d.ANI", i);
      write_file(name, picture_file(7 + i, 8));
    }
  }
  struct Result {
    int chosen;       // file number, 0 for none
    int yellow_line;  // line of the window shown in yellow before Enter
  };
  // The keys are followed by a dump and then Enter, so the dump shows the selection Enter is about
  // to load. Each call makes a new editor, so nothing chosen earlier remains.
  Result choose(const std::string& keys) {
    editor("wait 0.5\n" + keys + "wait 0.1\ndump chooser.raw\nkey ENTER\n");
    files::load_pictures(ed());
    const std::string shot = dumped("chooser.raw");
    Result r{0, 0};
    for (int line = 1; line <= 25; ++line)
      for (int y = 16 * (2 + line); y < 16 * (3 + line); ++y)
        for (int x = 272; x < 400; ++x)
          if (shot[y * 640 + x] == 14) r.yellow_line = line;
    // The file number comes from the loaded width: 11 pixels mean F04. This checks what was really
    // read and not just the name.
    r.chosen = ed().files.chosen_file.empty() ? 0 : ed().store.picture_width - 7;
    return r;
  }
};

TEST_F(Chooser, KeysAndScrolling) {
  std::string down25;
  for (int i = 0; i < 25; ++i) down25 += "key DOWN\n";
  struct Case {
    const char* what;
    std::string keys;
    int chosen, yellow_line;
  } cases[] = {
      {"Enter at once", "", 1, 1},
      {"down 25 times scrolls by one", down25, 26, 25},
      {"down 25 times, up 25 times",
       down25 +
           [] {
             std::string s;
             for (int i = 0; i < 25; ++i) s += "key UP\n";
             return s;
           }(),
       1, 1},
      {"up at the first name", "key UP\n", 1, 1},
      {"page down from 1", "key PGDN\n", 14, 14},
      {"page down from 2", "key DOWN\nkey PGDN\n", 14, 14},
      {"page down to the end", "key PGDN\nkey PGDN\nkey PGDN\n", 30, 25},
      {"page up from 14", "key PGDN\nkey PGUP\n", 2, 2},
      {"page up from 1", "key PGUP\n", 1, 1},
      {"letters P H Q I", "key P\nkey P\nkey P\nkey H\nkey Q\nkey I\n", 4, 4},
      {"lower-case letters do nothing", "key p\nkey q\n", 1, 1},
  };
  for (const Case& c : cases) {
    const Result r = choose(c.keys);
    EXPECT_EQ(r.chosen, c.chosen) << c.what;
    EXPECT_EQ(r.yellow_line, c.yellow_line) << c.what;
  }
  // This is the dump of the last case, which never left the first name, so F01 is at the top of an
  // unscrolled list.
  const std::string shot = dumped("chooser.raw");
  EXPECT_TRUE(row_shows(pixels_of(shot), 1, "Anzahl der Dateien  30 "));
  EXPECT_TRUE(row_shows(pixels_of(shot), 2, "Datei w\x84hlen:"));
  EXPECT_TRUE(row_shows(pixels_of(shot), 4, "F01.ANI"));
}

TEST_F(Chooser, ClicksAndTheWheel) {
  // Name line i of the window is the text row 3 + i; the names are x 272 ... 399.
  auto click = [](int x, int line, const char* buttons = "") {
    // Aims at the middle of the line, 8 pixels below its top edge. The buttons text is appended as
    // it is and needs its own leading blank.
    return "click " + std::to_string(x) + " " + std::to_string(16 * (2 + line) + 8) + buttons +
           "\n";
  };
  struct Case {
    const char* what;
    std::string input;
    int chosen, yellow_line;  // yellow_line -1: the chooser was left by the click
  } cases[] = {
      {"a click selects", click(300, 3), 3, 3},
      {"a click on the selected name loads it", click(300, 3) + click(300, 3) + "key DOWN\n", 3,
       -1},
      {"the first name loads with one click", click(272, 1) + "key DOWN\n", 1, -1},
      {"left of the names", click(271, 3), 1, 1},
      {"right of the names", click(400, 3), 1, 1},
      {"above the list", "click 300 47\n", 1, 1},
      {"below the list", "click 300 448\n", 1, 1},
      {"the right button", click(300, 3, " 2"), 1, 1},
      {"both buttons", click(300, 3, " 3"), 1, 1},
      {"the wheel towards the user", "wheel 3\n", 4, 4},
      {"the wheel away at the first name", "wheel -2\n", 1, 1},
      {"the wheel scrolls and stops at the last name", "wheel 40\n", 30, 25},
      {"a click in the scrolled list", "wheel 26\nwait 0.1\n" + click(300, 1), 3, 1},
      {"wheel and keys in turn", "wheel 5\nwait 0.1\nkey UP\nwait 0.1\nwheel -1\n", 4, 4},
  };
  for (const Case& c : cases) {
    // Removes the dump of the case before, so that it cannot be taken for this one's.
    std::remove("chooser.raw");
    const Result r = choose(c.input);
    EXPECT_EQ(r.chosen, c.chosen) << c.what;
    if (c.yellow_line >= 0) {
      EXPECT_EQ(r.yellow_line, c.yellow_line) << c.what;
    }
  }
}

TEST_F(Chooser, EscLeavesTheStoreAndAShorterListingKeepsOldNames) {
  editor("wait 0.5\nkey PGDN\nkey ESC\n");
  const pictures::PictureStore before = ed().store;
  files::load_pictures(ed());
  EXPECT_EQ(ed().files.chosen_file, "");
  EXPECT_EQ(ed().store.elements, before.elements);
  // The names are stored when the list is made, before a choice, so ESC does not take them back.
  EXPECT_EQ(ed().files.known_file_names[30], "F30.ANI");

  for (int i = 4; i <= 30; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%02d.ANI", i);
    std::remove(name);
  }
  editor("wait 0.5\nkey ESC\n");
  // The new editor has an empty memory of the earlier listing, so its last name is put in by hand.
  // A listing of three names must overwrite entries 1 to 3 and leave entry 30 alone.
  ed().files.known_file_names[30] = "F30.ANI";
  files::load_pictures(ed());
  EXPECT_EQ(ed().files.known_file_names[3], "F03.ANI");
  EXPECT_EQ(ed().files.known_file_names[30], "F30.ANI");
}

TEST_F(LoadPictures, NamesAreListedInOrderIgnoringCaseAtMostAHundred) {
  for (int i = 0; i < 105; ++i) {
    char name[16];
    // Alternating upper and lower case shows that sorting ignores it; a plain byte order would put
    // the N names ahead of the n names.
    std::snprintf(name, sizeof name, i % 2 ? "n%03d.ani" : "N%03d.ANI", i);
    write_file(name, "");
  }
  write_file("b\xC3\xA4r.Ani", "");     // UTF-8 on disk
  write_file("x\xE2\x82\xAC.ani", "");  // a character code page 437 lacks
  write_file("notes.txt", "");
  editor("");
  std::vector<std::string> names;
  ASSERT_TRUE(files::list_files(ed(), "*.ani", names));
  // Of the 107 matching files the first 100 in order are kept: the b name, then numbers 000 to
  // 098. The contents play no part, as these files are empty.
  ASSERT_EQ(names.size(), 100u);
  EXPECT_EQ(names[0], "b\x84r.Ani");
  EXPECT_EQ(names[1], "N000.ANI");
  EXPECT_EQ(names[2], "n001.ani");
  EXPECT_EQ(names[99], "N098.ANI");
  platform::PosixFileSystem fs;
  // Leads from the editor's spelling back to the real name on disk, ignoring case. A question mark
  // stands for a character code page 437 lacks, and a name with no match comes back unchanged.
  EXPECT_EQ(files::disk_name(fs, "B\x84R.ANI"), "b\xC3\xA4r.Ani");
  EXPECT_EQ(files::disk_name(fs, "X?.ANI"), "x\xE2\x82\xAC.ani");
  EXPECT_EQ(files::disk_name(fs, "NEW.ANI"), "NEW.ANI");
}

TEST_F(LoadPictures, TheSequenceFileBesideIsKeptOrLeftOutWithOneLineNeverStoppingTheLoad) {
  const std::string good = "aniedit sequence\r\npictures 3 1 1\r\ndelay 0.09\r\n";
  // A sequence file is either kept whole or left out whole. The damaged one has a valid 3 before
  // its wrong number, yet kept must end up empty.
  struct Case {
    const char* what;
    const char* name;   // of the sequence file on disk; "" for none
    std::string bytes;  // "/" makes a directory of that name
    std::vector<int> kept;
    std::string message;  // the line on stderr, "" for none
  } cases[] = {
      {"beside, as saved", "WALK.SEQ", good, {3, 1, 1}, ""},
      {"its name in other case", "walk.seq", good, {3, 1, 1}, ""},
      {"none", "", "", {}, ""},
      {"damaged",
       "WALK.SEQ",
       "aniedit sequence\r\npictures 3 0\r\ndelay 0\r\n",
       {},
       "aniedit: WALK.SEQ: line 2: \"0\" is no picture number from 1 to 12; the sequence is left "
       "out\n"},
      {"foreign",
       "WALK.SEQ",
       "\x89PNG\r\n\x1a\n",
       {},
       "aniedit: WALK.SEQ: line 1: not a sequence file (no \"aniedit sequence\"); the sequence is "
       "left out\n"},
      {"much too large",
       "WALK.SEQ",
       good + std::string(files::MaxSequenceBytes, '\n'),
       {},
       "aniedit: WALK.SEQ: larger than 4096 bytes; the sequence is left out\n"},
      {"a directory",
       "WALK.SEQ",
       "/",
       {},
       "aniedit: WALK.SEQ: Is a directory; the sequence is left out\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has a directory of its own, so a sequence file of one cannot be found by the next.
    const std::string scratch = test_support::make_temp_dir();
    ASSERT_EQ(chdir(scratch.c_str()), 0);
    write_file("WALK.ANI", picture_file(12, 9, 2));
    if (c.bytes == "/")
      ASSERT_EQ(mkdir(c.name, 0777), 0);
    else if (*c.name)
      write_file(c.name, c.bytes);
    editor("");
    // A sequence of the pictures shown before is no sequence of these.
    ed().files.kept = {{12, 12}, 0.3f};
    testing::internal::CaptureStderr();
    files::load_named_file(ed(), "WALK.ANI");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(ed().store.picture_width, 12);
    // The pictures count as loaded in each case, whatever became of the sequence file.
    EXPECT_EQ(ed().files.files_loaded, 1);
    EXPECT_EQ(ed().files.kept.pictures, c.kept);
    if (!c.kept.empty()) {
      EXPECT_EQ(ed().files.kept.frame_delay, 0.09f);
    }
    // Goes back first, as the scratch directory should not be the current one when it is removed.
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    std::filesystem::remove_all(scratch);
  }
}

TEST_F(SavePictures, TheKeptSequenceIsWrittenBesideThePicturesOnlyWhenThereIsOne) {
  // Two saves by the same editor: the first with a sequence, the second after it was emptied. The
  // second must neither write STILL.SEQ nor use the old sequence.
  editor(save_script("J", "walk") + save_script("J", "still"));
  ed().files.kept = {{2, 2, 5}, 0.06f};
  files::save_pictures(ed());
  EXPECT_EQ(read_file("WALK.SEQ"), "aniedit sequence\r\npictures 2 2 5\r\ndelay 0.06\r\n");
  ed().files.kept = {};
  files::save_pictures(ed());
  EXPECT_TRUE(exists("STILL.ANI"));
  EXPECT_FALSE(exists("STILL.SEQ"));
  // No name containing .aniedit- may remain in the directory after saving.
  for (const std::string& name : directory()) EXPECT_EQ(name.find(".aniedit-"), std::string::npos);
}

TEST_F(LoadPictures, ABadFileIsRefusedWithAMessageAndChangesNothing) {
  const std::string good = picture_file(8, 8);
  // The cases spoil a valid file in different ways. The one that is much too large adds only
  // blanks, so it has to be refused for its size and not for a wrong value.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated", good.substr(0, good.size() - 4)},
      {"oversized", good + " 0 "},
      {"garbled", good.substr(0, 30) + "#" + good.substr(31)},
      {"empty", ""},
      {"much too large", good + std::string(files::MaxReadBytes, ' ')},
      {"not a picture file", "Hello, world!\r\n"},
  };
  for (const Case& c : cases) {
    write_file("BAD.ANI", c.bytes);
    // BAD.ANI is the only picture file here, so Enter at once chooses it. The dump comes a second
    // later, while the message is still shown.
    editor("wait 0.5\nkey ENTER\nwait 1\ndump message.raw\n");
    set_size(20, 30);
    paint_thumbnails();
    // The size 20 x 30 and the pattern differ from both the start state and the 8 x 8 file, so
    // even a partly finished load would show in the comparison with this copy.
    const pictures::PictureStore before = ed().store;
    files::load_pictures(ed());
    EXPECT_EQ(ed().store.elements, before.elements) << c.what;
    EXPECT_EQ(ed().store.bound, before.bound) << c.what;
    EXPECT_EQ(ed().store.last_element, before.last_element) << c.what;
    EXPECT_EQ(ed().store.picture_width, 20) << c.what;
    EXPECT_EQ(ed().store.picture_height, 30) << c.what;
    EXPECT_TRUE(row_shows(pixels_of(dumped("message.raw")), 30, "Datei fehlerhaft: BAD.ANI"))
        << c.what;
    // Exactly one sound goes with the message.
    EXPECT_EQ(t_->platform->sounds().size(), 1u) << c.what;
  }
}

// Start-up needs the sample files of the intro; these stand in for them.
void write_sample_files() {
  for (const char* name : {"gehen2.ani", "gehen3.ani", "opa1.ani", "opa2.ani"})
    write_file(name, picture_file(30, 40));
}

using WholeProgram = InDirectory;

TEST_F(WholeProgram, SavedPicturesComeBackThroughTheChooser) {
  write_sample_files();
  // The clicks only have to change the pictures; that slot 1 got some pixels is checked further
  // down. When the file is loaded again, Enter takes the first name, and FIGUR.ANI sorts before
  // the sample files gehen2 to opa2.
  const std::string paint = "click 3 3\nwait 0.3\nclick 45 9\nwait 0.3\nclick 291 291\nwait 0.3\n";
  const std::string script = std::string(test_support::SkipIntro) + paint +
                             // save as "figur", write the program too
                             "click 400 46\nwait 0.5\nkey J\nwait 0.5\ntype figur\nkey ENTER\n"
                             "wait 5\nkey J\nwait 4\ndump saved.raw\n"
                             // change the pictures, then load the file again
                             "click 99 99\nwait 0.3\nclick 33 21\nwait 0.3\ndump changed.raw\n"
                             "click 400 26\nwait 0.5\nkey ENTER\nwait 1\ndump loaded.raw\n";
  // An editor of its own and not the one of the fixture, because run() goes through start-up and
  // the main loop itself.
  test_support::TestEditor t(script);
  EXPECT_EQ(t.run(), 0);
  EXPECT_FALSE(t.ended);

  files::AniSet set;
  std::string error;
  ASSERT_TRUE(files::parse_ani(read_file("FIGUR.ANI"), set, error)) << error;
  EXPECT_EQ(set.width, 50);
  EXPECT_EQ(set.last_element, 762);
  // The exported program must match one made from the file just read back, which ties the two
  // files of the save together.
  EXPECT_EQ(read_file("FIGUR.bas"), files::format_program(set, "FIGUR.bas"));
  EXPECT_EQ(t.ed->store.last_element, 762);
  for (int k = 1; k <= 12; ++k)
    for (int e = 0; e <= 762; ++e) ASSERT_EQ(t.ed->store.slot_array(k)[e], set.pictures[k][e]);
  // Some pixel of slot 1 was painted.
  EXPECT_NE(std::vector<std::int16_t>(set.pictures[1].begin() + 2, set.pictures[1].end() - 1),
            std::vector<std::int16_t>(set.pictures[1].size() - 3, 0));

  const std::string saved = dumped("saved.raw"), changed = dumped("changed.raw");
  // Shows that the second painting did change the screen. Without this, the equality below could
  // hold even if loading did nothing.
  EXPECT_NE(saved, changed);
  EXPECT_EQ(dumped("loaded.raw"), saved);
  for (const std::string& name : directory()) EXPECT_EQ(name.find(".aniedit-"), std::string::npos);
}

TEST_F(WholeProgram, ReplayProgramSavesAndLoads) {
  write_sample_files();
  const std::string script = std::string(test_support::SkipIntro) +
                             "click 9 9\nwait 0.3\n"
                             "click 400 46\nwait 0.5\nkey J\nwait 0.5\ntype b\xC3\xA4r\nkey ENTER\n"
                             "wait 5\nkey n\nwait 1\ndump saved.raw\n"
                             "click 400 26\nwait 0.5\nkey ENTER\nwait 1\ndump loaded.raw\n";
  // The same path through the replay program, which is judged by its exit status, its files and
  // its dumps and not by the Editor object. The name typed in UTF-8 must reach the disk in UTF-8,
  // and the answer n must leave no .bas file.
  const test_support::ReplayResult r = test_support::run_replay(dir_, script);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(exists("B\xC3\xA4R.ANI"));
  EXPECT_FALSE(exists("B\xC3\xA4R.bas"));
  EXPECT_EQ(dumped("loaded.raw"), dumped("saved.raw"));
}

}  // namespace
