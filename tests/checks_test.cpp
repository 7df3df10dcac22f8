// The invariant checks of aniedit-replay --check and the monkey soak: they
// pass on an intact editor and name each kind of broken promise.
#include "checks/checks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "app/editor.h"
#include "editing/grid_editor.h"
#include "files/ani_format.h"
#include "files/export.h"
#include "frame/screen.h"
#include "pictures/picture_store.h"
#include "support/test_support.h"

using test_support::TestEditor;

namespace {

// The failure the checks report after `after`, or "" when they pass.
std::string failure(checks::InvariantChecks& checks, Editor& ed, const char* after) {
  // Only CheckFailed is turned into text. Any other exception passes through to GoogleTest and
  // fails the test, so a crash inside a check cannot be mistaken for an expected message.
  try {
    // `after` names the action just done. It decides which checks run and which changes since the
    // last call are allowed, so the same editor can pass after one name and fail after another.
    checks(ed, after);
  } catch (const checks::CheckFailed& f) {
    return f.what;
  }
  return "";
}

// GoogleTest builds a new fixture for each test. Within a test `checks` remembers what it saw on
// earlier calls, so the order of the calls to failure() is part of what is tested.
struct Checks : ::testing::Test {
  void SetUp() override { t.set_up(); }
  Editor& ed() { return *t.ed; }
  TestEditor t;
  checks::InvariantChecks checks;
};

TEST_F(Checks, PassOnTheEditorAsItStarts) {
  EXPECT_EQ(failure(checks, ed(), "pass"), "");
  EXPECT_EQ(failure(checks, ed(), "paint"), "");
}

// Each case breaks one thing and expects `message` as a part of the report. The screen cases are
// written as corner plus offset: grid box (3, 4) starts at (18, 24), so (18 + 5, 24 + 2) is (23,
// 26), while x = 12 is a multiple of 6 and lies on a grid line. Thumbnail 8 has its corner at
// (560, 60), the preview at (520, 380). In the store, 0x80 in element 2 of picture 5 sets the
// leftmost pixel, hence colour 1 at (0, 0).
TEST_F(Checks, NameEveryBrokenPromise) {
  struct Case {
    const char* what;
    std::function<void(Editor&)> sabotage;
    const char* after;
    const char* message;
  } cases[] = {
      {"slot", [](Editor& e) { e.store.current_slot = 13; }, "pass",
       "after pass: current_slot is 13, not 1 to 12"},
      {"colour", [](Editor& e) { e.store.current_colour = 16; }, "pass",
       "current_colour is 16, not 0 to 15"},
      {"width", [](Editor& e) { e.store.picture_width = 7; }, "pass", "picture_width is 7"},
      {"bound below the data", [](Editor& e) { e.store.last_element = 701; }, "pass",
       "last_element is 701, not 702 to 822"},
      {"bound above the store", [](Editor& e) { e.store.last_element = 823; }, "pass",
       "last_element is 823"},
      {"pointer hidden", [](Editor& e) { e.pointer.hide_count = 1; }, "pass",
       "the pointer is hidden 1 times over"},
      {"pointer shown once too often", [](Editor& e) { e.pointer.hide_count = -1; }, "pass",
       "hidden -1 times"},
      {"pointer held", [](Editor& e) { e.pointer.max_y = 450; }, "pass",
       "the pointer is held in x 0 to 639, y 0 to 450"},
      {"clip left", [](Editor& e) { frame::set_clip(e.screen, 260, 340, 309, 389, 13); }, "pass",
       "drawing is clipped to (260, 340)-(309, 389)"},
      {"file left open", [](Editor& e) { e.waits.open_handles.push_back(7); }, "pass",
       "1 files are left open"},
      {"grid box", [](Editor& e) { frame::plot(e.screen, 6 * 3 + 5, 6 * 4 + 2, 4); }, "paint",
       "grid box (3, 4) shows 4 at (23, 26), the thumbnail 0"},
      {"grid line", [](Editor& e) { frame::plot(e.screen, 12, 100, 0); }, "paint",
       "the grid line at (12, 100) is 0"},
      {"current thumbnail", [](Editor& e) { frame::plot(e.screen, 500 + 2, 0 + 3, 9); }, "paint",
       "thumbnail 1 shows 9 at (2, 3), its store entry 0"},
      {"another thumbnail", [](Editor& e) { frame::plot(e.screen, 560 + 49, 60 + 49, 1); }, "paint",
       "thumbnail 8 shows 1 at (49, 49)"},
      {"store entry", [](Editor& e) { e.store.at(2, 5) = 0x80; }, "paint",
       "thumbnail 5 shows 0 at (0, 0), its store entry 1"},
      {"store entry size", [](Editor& e) { e.store.at(0, 1) = 40; }, "paint",
       "the current store entry is 40 x 50, the pictures 50 x 50"},
      {"preview", [](Editor& e) { frame::plot(e.screen, 520 + 10, 380 + 20, 14); }, "paint",
       "the preview shows 14 at (10, 20), the thumbnail 0"},
      {"screen", [](Editor& e) { frame::plot(e.screen, 630, 470, 5); }, "paint",
       "the screen shows 5 at (630, 470), a redraw"},
      {"screen, a row unmarked",
       [](Editor& e) { e.screen.pixels[200 * frame::ScreenWidth + 630] ^= 1; }, "paint",
       "at (630, 200), a redraw"},
  };
  // Cold, and after a check that held: the checks compare what changed
  // since, and must still find each fault.
  for (bool warm : {false, true})
    for (const Case& c : cases) {
      // A new editor for every round keeps the damage of one case out of the next, and new checks
      // make the cold round really cold.
      TestEditor fresh;
      fresh.set_up();
      checks::InvariantChecks fresh_checks;
      if (warm) {
        EXPECT_EQ(failure(fresh_checks, *fresh.ed, "paint"), "") << c.what;
      }
      // The last case flips a pixel in the array itself instead of calling plot, so the fault must
      // be found even when nothing has announced the change. The XOR with 1 makes certain that the
      // pixel differs from before.
      c.sabotage(*fresh.ed);
      const std::string f = failure(fresh_checks, *fresh.ed, c.after);
      EXPECT_NE(f.find(c.message), std::string::npos)
          << c.what << (warm ? " (warm)" : "") << ": " << f;
      // The cases marked "paint" compare screen and store, which is not done after a mere pass.
      // The else branch pins that down: the same damage must go unreported there.
      if (std::string(c.after) == "pass") {
        // The checks of a pass are among those of every action.
        EXPECT_NE(failure(fresh_checks, *fresh.ed, "paint"), "") << c.what;
      } else {
        EXPECT_EQ(failure(fresh_checks, *fresh.ed, "pass"), "") << c.what;
      }
    }
}

TEST_F(Checks, ASpunPreviewMayStandUntilTheNextCapture) {
  // With the preview's corner at (520, 380) this is its pixel (10, 10), the place named in the
  // message below.
  frame::plot(ed().screen, 530, 390, 14);  // the board turned by a spin
  EXPECT_EQ(failure(checks, ed(), "spin +2"), "");
  EXPECT_EQ(failure(checks, ed(), "angle -1"), "");
  EXPECT_EQ(failure(checks, ed(), "choose colour"), "");
  EXPECT_NE(failure(checks, ed(), "paint").find("the preview shows 14 at (10, 10)"),
            std::string::npos);
  // Without a spin before, no action may leave it.
  checks::InvariantChecks other;
  // These checks see the same screen but were never told of a spin, so the exemption belongs to
  // the history of one InvariantChecks and not to the editor.
  EXPECT_NE(failure(other, ed(), "angle -1"), "");
  // Once the preview agrees again the exemption is over.
  frame::plot(ed().screen, 530, 390, 0);
  checks::InvariantChecks third;
  // The preview agrees with the thumbnail during these two calls, so the spin leaves no exemption
  // behind and the same pixel is reported after the next angle action.
  EXPECT_EQ(failure(third, ed(), "spin -2"), "");
  EXPECT_EQ(failure(third, ed(), "angle +1"), "");
  frame::plot(ed().screen, 530, 390, 14);
  EXPECT_NE(failure(third, ed(), "angle +1"), "");
}

TEST_F(Checks, NoPictureIsLost) {
  ASSERT_EQ(failure(checks, ed(), "paint"), "");
  // The current picture may change in an edit, another picture never.
  ed().pointer.mouse_x = 10;
  ed().pointer.mouse_y = 10;
  // Boxes are 6 pixels apart, so the pointer at (10, 10) is in box (1, 1), since 10 / 6 is 1. That
  // is the pixel the messages below name.
  editing::paint_box(ed(), 3);
  EXPECT_EQ(failure(checks, ed(), "paint"), "");
  frame::plot(ed().screen, 560 + 1, 0 + 1, 5);
  // Capturing brings the store entry into line with the altered thumbnail. Screen and store then
  // agree, and the fault shows only against the pictures remembered from the check before.
  pictures::capture_slot(ed(), 7);
  EXPECT_NE(failure(checks, ed(), "paint").find("picture 7 changed at (1, 1) from 0 to 5"),
            std::string::npos);
  // Saving changes no picture, not even the current one.
  editing::paint_box(ed(), 4);
  EXPECT_NE(failure(checks, ed(), "SAVE").find("picture 1 changed at (1, 1) from 3 to 4"),
            std::string::npos);
  // A size change cuts every picture; only the size buttons change the size.
  editing::change_width(ed(), 1);
  // The width goes from 50 to 49 here and is accepted under this name. The height then changes
  // under the name of another action, which is reported as 49 x 49 instead of 49 x 50.
  EXPECT_EQ(failure(checks, ed(), "WIDTH"), "");
  editing::change_height(ed(), 1);
  EXPECT_NE(failure(checks, ed(), "copy slot").find("the pictures are 49 x 49 instead of 49 x 50"),
            std::string::npos);
}

// Files written through the watched file system of a temporary directory.
struct FileChecks : ::testing::Test {
  void SetUp() override {
    dir = test_support::make_temp_dir();
    // The tests use bare file names, so they depend on the working directory. It belongs to the
    // whole process, which is why TearDown leaves the temporary directory again.
    ASSERT_EQ(chdir(dir.c_str()), 0);
    t.set_up();
    ed().store.last_element = 762;
  }
  void TearDown() override { ASSERT_EQ(chdir("/"), 0); }
  Editor& ed() { return *t.ed; }
  // Writes as the editor does; without a name the temporary file stays.
  void write(const std::string& name, const std::string& bytes) {
    // A failed ASSERT returns from this helper but not from the test that called it, so the test
    // runs on and may report follow-up failures.
    int handle = -1;
    std::string temp;
    ASSERT_EQ(watched.create_temporary(name.empty() ? "X.ANI" : name, temp, handle), 0);
    ASSERT_EQ(watched.write(handle, bytes.data(), bytes.size()), 0);
    ASSERT_EQ(watched.close(handle), 0);
    if (!name.empty()) {
      ASSERT_EQ(watched.rename(temp, name), 0);
    }
  }
  std::string store_file() { return files::format_ani(files::ani_set_from_store(ed().store)); }

  std::string dir;
  TestEditor t;
  // The order of these members matters: `watched` refers to `disk` and `checks` points to
  // `watched`, so each must be built after, and destroyed before, the one it uses.
  platform::PosixFileSystem disk;
  checks::WatchedFileSystem watched{disk};
  checks::InvariantChecks checks{&watched};
};

TEST_F(FileChecks, AFileOfTheStoreAndItsExportPass) {
  write("FIGUR.ANI", store_file());
  ed().files.file_name = "FIGUR.ANI";
  files::AniSet set;
  std::string error;
  ASSERT_TRUE(files::parse_ani(store_file(), set, error)) << error;
  // The program is made from the set parsed back from the file's bytes and carries its own file
  // name, as the comparison with the picture file expects.
  write("FIGUR.bas", files::format_program(set, "FIGUR.bas"));
  EXPECT_EQ(failure(checks, ed(), "SAVE"), "");
  // Each file is checked once: later actions pass whatever is on disk.
  write("OTHER.ANI", "");
  // The empty file is gone again before the check runs, and having been written once is not held
  // against the action.
  ASSERT_EQ(watched.remove("OTHER.ANI"), 0);
  EXPECT_EQ(failure(checks, ed(), "paint"), "");
}

TEST_F(FileChecks, NameWhatIsWrongWithAFile) {
  files::AniSet other = files::ani_set_from_store(ed().store);
  // The set stays well formed, so it gets past the loader's checks and fails only in the
  // comparison with the store. Pictures are indexed by slot number, 12 being the last.
  other.pictures[12][100] = 7;
  const std::string other_picture = files::format_ani(other);
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"malformed", "BAD.ANI", "Hallo\r\n",
       "the picture file BAD.ANI fails the loader's checks: line 1, number 1"},
      {"another set", "OLD.ANI", other_picture,
       "picture 12 of OLD.ANI has 7 in element 100, the store 0"},
      {"temporary file left", "", store_file(), "the temporary file .aniedit-"},
      {"program without picture", "X.bas", "SCREEN 12\r\n",
       "the program file X.bas was written without a picture file"},
      {"other file", "notes.txt", "x", "the program wrote the file notes.txt"},
  };
  // All cases share one watcher, so each check must be done with the files it was shown. X.bas has
  // to count as written without a picture file although earlier rounds wrote BAD.ANI and OLD.ANI.
  for (const Case& c : cases) {
    write(c.name, c.bytes);
    EXPECT_NE(failure(checks, ed(), "SAVE").find(c.message), std::string::npos) << c.what;
  }
}

TEST_F(FileChecks, LoadingChangesThePicturesToThoseOfTheFileChosenOrNot) {
  ASSERT_EQ(failure(checks, ed(), "paint"), "");
  EXPECT_EQ(failure(checks, ed(), "LOAD"), "");  // nothing chosen, nothing changed
  ed().pointer.mouse_x = ed().pointer.mouse_y = 10;
  editing::paint_box(ed(), 3);
  const std::string bytes = store_file();
  write("NEU.ANI", bytes);
  (void)watched.take_written();
  std::string error;
  // The store now holds the pictures of NEU.ANI, with box (1, 1) in colour 3. With no file chosen
  // even this change has nothing to justify it.
  ASSERT_TRUE(files::load_ani_bytes(bytes, ed().store, error)) << error;
  ed().files.chosen_file = "";
  EXPECT_NE(failure(checks, ed(), "LOAD")
                .find("the pictures changed, but not to those of a good "
                      "file"),
            std::string::npos);
  // The store now has 4 where the file has 3, so naming the file is not enough: the pictures are
  // compared with its contents.
  editing::paint_box(ed(), 4);
  ed().files.chosen_file = "neu.ani";  // the name matched ignoring case
  EXPECT_NE(failure(checks, ed(), "LOAD").find("picture 1 shows 4 at (1, 1), neu.ani 3"),
            std::string::npos);
  editing::paint_box(ed(), 3);
  EXPECT_EQ(failure(checks, ed(), "LOAD"), "");
  // The pictures still match the file. A load must also leave slot 1 and colour 15 current, which
  // held in the check before because paint_box takes its colour as an argument.
  ed().store.current_colour = 3;
  EXPECT_NE(failure(checks, ed(), "LOAD").find("slot 1 and colour 3 are current, not 1 and 15"),
            std::string::npos);
}

TEST_F(FileChecks, AProgramFileMustBeTheExportOfItsPictureFile) {
  write("FIGUR.ANI", store_file());
  ed().files.file_name = "FIGUR.ANI";
  // Both files are written before the one check, so the program has its picture file beside it and
  // fails by its contents alone.
  write("FIGUR.bas", "SCREEN 12 : CLS : DEFINT a-z\r\n");
  EXPECT_NE(failure(checks, ed(), "SAVE")
                .find("the program file FIGUR.bas is not the export of "
                      "FIGUR.ANI"),
            std::string::npos);
}

}  // namespace
