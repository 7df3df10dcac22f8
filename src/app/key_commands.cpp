// app/key_commands.cpp: the keys of the editor screen.
//
// A key starts the same action as its mouse path, with the same screen,
// sounds and pause (the picture and colour steps, LOAD, SAVE), or one that
// has no mouse path: undo and redo, the help, the picture clipboard, the
// onion skin and connected strokes.
#include "app/key_commands.h"

#include "app/editor.h"
#include "app/main_loop.h"
#include "editing/clipboard.h"
#include "editing/grid_editor.h"
#include "editing/history.h"
#include "layout/help_screen.h"
#include "pictures/onion_skin.h"
#include "platform/platform.h"

namespace app {
namespace {

constexpr int LeftButton = 1, RightButton = 2;

// A change of the pictures recorded as a step of its own, then checked.
bool step_done(Editor& ed, const char* name) {
  editing::record_change(ed);
  after_action(ed, name);
  return true;
}

// Undo and redo are silent and show the editor screen as after loading.
template <bool Undo>
bool undo_or_redo(Editor& ed) {
  editing::record_change(ed);
  if (!(Undo ? editing::undo(ed) : editing::redo(ed))) return false;
  redraw_after_file(ed);
  after_action(ed, Undo ? "undo" : "redo");
  return true;
}

bool help(Editor& ed) {
  layout::show_help_screen(ed);
  return true;
}

// The PICT button's left (previous) or right (next) click.
template <int Buttons>
bool picture_step(Editor& ed) {
  editing::choose_slot(ed, Buttons);
  return step_done(ed, "PICT");
}

template <int Step>
bool colour_step(Editor& ed) {
  editing::step_colour(ed, Step);
  return step_done(ed, "choose colour");
}

bool save(Editor& ed) {
  save_from_button(ed);
  return step_done(ed, "SAVE");
}

bool load(Editor& ed) {
  load_from_button(ed);
  return step_done(ed, "LOAD");
}

bool copy(Editor& ed) {
  editing::copy_picture(ed);
  return step_done(ed, "copy picture");
}

bool paste(Editor& ed) { return editing::paste_picture(ed) && step_done(ed, "paste picture"); }

template <pictures::OnionSkin Which>
bool onion(Editor& ed) {
  pictures::toggle_onion_skin(ed, Which);
  return step_done(ed, "onion skin");
}

bool connected(Editor& ed) {
  ed.aids.connected = !ed.aids.connected;
  ed.aids.stroke_buttons = 0;
  return step_done(ed, "connected strokes");
}

using std::literals::string_view_literals::operator""sv;

constexpr KeyCommand KeyCommands[] = {
    {"Ctrl+Z", "\x1a"sv, undo_or_redo<true>, "undo"},
    {"Ctrl+Y", "\x19"sv, undo_or_redo<false>, "redo"},
    {"F1", layout::HelpKey, help, "help"},
    {",", ","sv, picture_step<LeftButton>, "previous picture"},
    {".", "."sv, picture_step<RightButton>, "next picture"},
    {"-", "-"sv, colour_step<-1>, "previous palette colour"},
    {"+", "+"sv, colour_step<+1>, "next palette colour"},
    {"Ctrl+S", "\x13"sv, save, "SAVE"},
    {"Ctrl+O", "\x0f"sv, load, "LOAD"},
    {"Ctrl+C", "\x03"sv, copy, "copy the picture"},
    {"Ctrl+V", "\x16"sv, paste, "paste the picture"},
    {"O", "o"sv, onion<pictures::OnionSkin::Previous>, "onion skin of the previous picture"},
    {"Shift+O", "O"sv, onion<pictures::OnionSkin::Next>, "onion skin of the next picture"},
    {"S", "s"sv, connected, "connected strokes"},
    {"S", "S"sv, connected, "connected strokes"},
    {"F11", std::string_view(platform::WindowKeyF11, 2), nullptr, "full screen"},
    {"Alt+Enter", std::string_view(platform::WindowKeyAltEnter, 2), nullptr, "full screen"},
};

}  // namespace

std::span<const KeyCommand> key_commands() { return KeyCommands; }

bool run_key_command(Editor& ed, const std::string& key) {
  for (const KeyCommand& k : KeyCommands)
    if (k.key == key) return k.run != nullptr && k.run(ed);
  return false;
}

}  // namespace app
