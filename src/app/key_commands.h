// app/key_commands.h: the keys the editor screen answers, one table.
//
// Every other key typed while the editor screen is shown is read and
// thrown away. The keys of the window (full screen) are listed too: the
// back-end takes them before the program could read them.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct Editor;

namespace app {

struct KeyCommand {
  const char* label;     // as the help and the manual page name the key: "Ctrl+Z"
  std::string_view key;  // as read_key gives it (code page 437; 0 and a scan code)
  // Runs the key's action, with its record in the history and the checks;
  // returns whether it did something. nullptr: the window's own key.
  bool (*run)(Editor& ed);
  const char* what;  // what the key does, in a few words
};

// Every key of the editor screen and of the window.
std::span<const KeyCommand> key_commands();

// Runs the command of `key`; returns whether it did something.
bool run_key_command(Editor& ed, const std::string& key);

}  // namespace app
