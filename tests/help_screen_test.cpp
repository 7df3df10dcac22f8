// The help screen of F1: its picture in both languages, and the editor
// screen put back unchanged after a key or a click.
#include "layout/help_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_loop.h"
#include "support/test_support.h"

namespace {

using test_support::TestEditor;

// An editor set up with a hint standing on the hint line, a painted box and
// the rotation angle changed, so that a screen put back wrongly shows.
std::unique_ptr<TestEditor> editor_with_state(const std::string& script, texts::Language language) {
  auto t = std::make_unique<TestEditor>(script);
  t->ed->settings.language = language;
  t->set_up();
  t->platform->set_device(3, 3, 1);
  t->platform->set_device(3, 3, 0);
  app::main_loop_pass(*t->ed);
  app::main_loop_pass(*t->ed);
  t->platform->set_device(70, 360, 0);
  app::main_loop_pass(*t->ed);
  return t;
}

TEST(HelpScreen, ShowsTheStoredPictureAndPutsTheEditorBack) {
  struct Case {
    texts::Language language;
    const char* stored;
    const char* closing;  // what closes the help
  } cases[] = {
      {texts::Language::German, "help-de.png", "key SPACE\n"},
      {texts::Language::English, "help-en.png", "key F1\n"},
      // A click closes the help and does not reach the tool box under the
      // pointer, whose mirror would change the painted picture.
      {texts::Language::German, "help-de.png", "buttons 1\nwait 0.3\nbuttons 0\n"},
  };
  for (const Case& c : cases) {
    const std::string dir = test_support::make_temp_dir();
    auto t = editor_with_state("wait 1\ndump " + dir + "/help.raw\n" + c.closing + "wait 0.5\n",
                               c.language);
    Editor& ed = *t->ed;
    const frame::Screen before = ed.screen;
    const int hidden = ed.pointer.hide_count;
    t->platform->push_key(std::string(layout::HelpKey));
    app::main_loop_pass(ed);
    while (t->platform->lines_left() > 0) app::main_loop_pass(ed);

    const std::string help = test_support::read_file(dir + "/help.raw");
    ASSERT_EQ(help.size(), before.pixels.size()) << c.stored;
    EXPECT_TRUE(test_support::matches_stored_screen(
        c.stored, reinterpret_cast<const std::uint8_t*>(help.data())))
        << c.stored;
    EXPECT_TRUE(ed.screen.pixels == before.pixels) << c.closing;
    EXPECT_EQ(ed.screen.text_colour, before.text_colour);
    EXPECT_EQ(ed.screen.text_row, before.text_row);
    EXPECT_EQ(ed.layout.hint_shown, 1);
    EXPECT_EQ(ed.pointer.hide_count, hidden);
    EXPECT_TRUE(t->platform->pointer_visible());
  }
}

TEST(HelpScreen, OtherKeysOfTheEditorStillDoNothing) {
  auto t = editor_with_state("", texts::Language::German);
  Editor& ed = *t->ed;
  const frame::Screen before = ed.screen;
  for (const char* key : {"h", "?", "\x1b", "\r"}) t->platform->push_key(key);
  t->platform->push_key(std::string("\0<", 2));  // F2
  app::main_loop_pass(ed);
  EXPECT_TRUE(ed.screen.pixels == before.pixels);
}

}  // namespace
