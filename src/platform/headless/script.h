// platform/headless/script.h: replay scripts read line by line.
//
// A script is read as the program consumes it, so that its length costs
// time but no memory: the reader turns the next lines into events whenever
// the headless platform runs short of them. A malformed line must stop a
// replay before anything runs, so a replay reads the script twice: once to
// check every line (check_script), then to run it. Both passes use the same
// line parser.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace platform {

class ScriptReader {
 public:
  explicit ScriptReader(std::istream& in) : in_(in) {}

  // Appends the events of the next lines, at least `batch` events unless
  // the script ends first, followed by an End event at the time and line
  // reached; nothing once that End was the script's last. On a malformed
  // line returns false with "line N: what is wrong".
  bool more(std::vector<ScriptEvent>& events, std::string& error, std::size_t batch = 64);

  // Lines read so far that gave events.
  std::size_t event_lines() const { return event_lines_; }

 private:
  std::istream& in_;
  double t_ = HeadlessPlatform::StartTime_s;
  int number_ = 0;
  std::size_t event_lines_ = 0;
  bool finished_ = false;
};

// The names of the keys that a script's "key" command takes besides single
// characters and CTRL+ a letter ("SPACE", "F1", ...).
std::vector<std::string> script_key_names();
// The script word of a key as the program reads it: a name of the table,
// CTRL+ a letter for a control character, else the key itself.
std::string script_key_word(std::string_view key);

// Reads the whole script and checks every line; event_lines counts the
// lines that give events.
bool check_script(std::istream& in, std::string& error, std::size_t& event_lines);

}  // namespace platform
