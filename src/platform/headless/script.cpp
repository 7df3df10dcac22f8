// platform/headless/script.cpp: reading a replay script into timed events,
// one line at a time.
#include "platform/headless/script.h"

#include <cstdlib>
#include <sstream>

#include "platform/cp437.h"

namespace platform {
namespace {

// Turns script text into timed events. ScriptReader::more takes one line after another; parse_line
// splits it into words and calls the parser that the Commands table gives for the first word. The
// parser checks the arguments and appends events through Line::add, which stamps them with the
// script time and line number. That time is shared by reference across lines, so waits, clicks and
// typing delay everything after them. Parsers report a fault as text, with "" for success, and
// more puts the line number before it.
constexpr double ClickHold_s = 0.05;
constexpr double TypeGap_s = 0.02;

// The size is stored because the two-byte keys spelled out below begin with a zero byte, which
// would end a C string at once.
struct NamedKey {
  const char* name;
  const char* key;
  std::size_t size;
};

constexpr NamedKey NamedKeys[] = {
    {"SPACE", " ", 1},
    {"ENTER", "\r", 1},
    {"ESC", "\x1b", 1},
    {"BACKSPACE", "\b", 1},
    {"UP", "\0\x48", 2},
    {"DOWN", "\0\x50", 2},
    {"LEFT", "\0\x4b", 2},
    {"RIGHT", "\0\x4d", 2},
    {"PGUP", "\0\x49", 2},
    {"PGDN", "\0\x51", 2},
    {"F1", "\0\x3b", 2},
    // The window's own keys, which the headless platform takes itself.
    {"F11", WindowKeyF11, 2},
    {"ALT+ENTER", WindowKeyAltEnter, 2},
};

// Takes the whole word or nothing: "12x" fails at the x. A number too large for long comes back
// from strtol as its limit and so fails the range check. value is untouched on failure.
bool parse_int(const std::string& word, int& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || v < -100000 || v > 100000) return false;
  value = static_cast<int>(v);
  return true;
}

bool parse_seconds(const std::string& word, double& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  // "nan" fails the comparison with 0 and "inf" the upper limit, so neither can reach the script
  // time.
  return *end == '\0' && value >= 0 && value < 1e7;
}

// UTF-8 text in code page 437; false when a character has no place there
// (the conversion gives '?' for it).
bool to_code_page(const std::string& utf8, std::string& cp) {
  cp = utf8_to_cp437(utf8);
  // The count may wrap below zero, but it is 0 again exactly when both texts hold equally many
  // question marks. "a?€" has one before and two after the conversion, so it is refused.
  std::size_t marks = 0;
  for (char c : utf8) marks += c == '?';
  for (char c : cp) marks -= c == '?';
  return marks == 0;
}

// The key a script word stands for, in code page 437; "" if none.
std::string script_key(const std::string& word) {
  for (const NamedKey& k : NamedKeys)
    if (word == k.name) return std::string(k.key, k.size);
  // CTRL+ and a letter: the control character, codes 1 to 26.
  const std::string ctrl = "CTRL+";
  // Only a single letter may follow, in either case: CTRL+a and CTRL+A both give code 1, while
  // CTRL+1 is no key.
  if (word.size() == ctrl.size() + 1 && word.compare(0, ctrl.size(), ctrl) == 0) {
    const char c = word.back();
    if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 1));
    if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 1));
    return {};
  }
  std::string cp;
  // The length is tested after the conversion, so "é", two bytes in UTF-8 but one in the code
  // page, is a valid key.
  return to_code_page(word, cp) && cp.size() == 1 ? cp : std::string();
}

// One line of a script being turned into events.
struct Line {
  // References into parse_line's locals and the reader's state: valid only during the parser's
  // call.
  const std::string& text;  // without leading blanks
  const std::string& command;
  const std::vector<std::string>& args;
  double& t;  // script time, advanced by waits, clicks and typing
  int number;
  std::vector<ScriptEvent>& events;

  // Works on a copy, so a parser may change its event and add it again. The time is read at this
  // moment, so whether t is advanced before or after the call matters.
  void add(ScriptEvent e) const {
    e.time_s = t;
    e.line = number;
    events.push_back(e);
  }
};

// Each command adds the events of its line and returns "", or what is wrong.
using CommandParser = std::string (*)(const Line& line);

std::string parse_wait(const Line& l) {
  double s = 0;
  if (l.args.size() != 1 || !parse_seconds(l.args[0], s)) return "wait needs seconds";
  // Advanced first, so that the event marks the end of the pause: "wait 2" at 43200 gives an event
  // at 43202.
  l.t += s;
  ScriptEvent e;
  e.kind = ScriptEvent::Kind::Wait;
  l.add(e);
  return "";
}

std::string parse_move(const Line& l) {
  // Serves both move and click; only click may have a third argument.
  const bool click = l.command == "click";
  ScriptEvent e;
  if (l.args.size() < 2 || l.args.size() > (click ? 3u : 2u) || !parse_int(l.args[0], e.x) ||
      !parse_int(l.args[1], e.y))
    return l.command + " needs X Y" + (click ? " [N]" : "");
  int buttons = 1;
  if (l.args.size() == 3 && (!parse_int(l.args[2], buttons) || buttons < 0 || buttons > 7))
    return "click buttons must be 0 to 7";
  e.kind = ScriptEvent::Kind::Move;
  l.add(e);
  // A click at 43200 gives the move and the press at 43200 and the release at 43200.05, where the
  // next line starts.
  if (click) {
    e.kind = ScriptEvent::Kind::Buttons;
    e.buttons = buttons;
    l.add(e);
    l.t += ClickHold_s;
    e.buttons = 0;
    l.add(e);
  }
  return "";
}

// The state holds until a later line changes it, so a drag is written as buttons 1, move, buttons
// 0.
std::string parse_buttons(const Line& l) {
  ScriptEvent e;
  if (l.args.size() != 1 || !parse_int(l.args[0], e.buttons) || e.buttons < 0 || e.buttons > 7)
    return "buttons needs N from 0 to 7";
  e.kind = ScriptEvent::Kind::Buttons;
  l.add(e);
  return "";
}

std::string parse_key(const Line& l) {
  if (l.args.size() != 1) return "key needs one key";
  ScriptEvent e;
  e.text = script_key(l.args[0]);
  if (e.text.empty()) return "unknown key '" + l.args[0] + "'";
  e.kind = ScriptEvent::Kind::Key;
  l.add(e);
  return "";
}

// Notches of the mouse wheel: positive towards the user.
std::string parse_wheel(const Line& l) {
  ScriptEvent e;
  if (l.args.size() != 1 || !parse_int(l.args[0], e.wheel_steps) || e.wheel_steps == 0)
    return "wheel needs N, not 0";
  e.kind = ScriptEvent::Kind::Wheel;
  l.add(e);
  return "";
}

std::string parse_type(const Line& l) {
  // Skips "type" and one separator and keeps all other blanks, which the split arguments would
  // lose. This relies on parse_line having removed the leading blanks. A bare "type" is valid and
  // gives no events.
  std::string rest = l.text.size() > 5 ? l.text.substr(5) : std::string(), keys;
  if (!to_code_page(rest, keys)) return "a character of the text is not in code page 437";
  ScriptEvent e;
  e.kind = ScriptEvent::Kind::Key;
  // "type ab" at time t puts a at t and b at t + 0.02, and the next line starts at t + 0.04.
  for (char c : keys) {
    e.text = std::string(1, c);
    l.add(e);
    l.t += TypeGap_s;
  }
  return "";
}

std::string parse_file(const Line& l) {
  if (l.args.size() != 1) return l.command + " needs a file name";
  ScriptEvent e;
  e.kind = l.command == "shot" ? ScriptEvent::Kind::Shot : ScriptEvent::Kind::Dump;
  e.text = l.args[0];
  l.add(e);
  return "";
}

constexpr struct Command {
  const char* name;
  CommandParser parse;
} Commands[] = {
    {"wait", parse_wait},       {"move", parse_move}, {"click", parse_move},
    {"buttons", parse_buttons}, {"key", parse_key},   {"type", parse_type},
    {"shot", parse_file},       {"dump", parse_file}, {"wheel", parse_wheel},
};

// Adds the events of script line `number` (a blank or comment line has
// none); returns "" or what is wrong with the line.
std::string parse_line(std::string text, int number, double& t, std::vector<ScriptEvent>& events) {
  // std::getline leaves the carriage return of a CRLF line ending, which "type" would otherwise
  // send as a key.
  if (!text.empty() && text.back() == '\r') text.pop_back();
  const std::size_t start = text.find_first_not_of(" \t");
  // A # starts a comment only at the beginning of a line; after a command it is an argument or
  // typed text.
  if (start == std::string::npos || text[start] == '#') return "";
  text.erase(0, start);
  std::istringstream words(text);
  std::string command;
  words >> command;
  std::vector<std::string> args;
  for (std::string w; words >> w;) args.push_back(w);
  for (const Command& c : Commands)
    if (command == c.name) return c.parse(Line{text, command, args, t, number, events});
  return "unknown command '" + command + "'";
}

}  // namespace

bool ScriptReader::more(std::vector<ScriptEvent>& events, std::string& error, std::size_t batch) {
  // The empty batch after the last End tells check_script and parse_script to stop.
  if (finished_) return true;
  const std::size_t first = events.size();
  std::string text;
  // The size is checked only between lines, so a line is never split and a long "type" may
  // overshoot the batch.
  while (events.size() - first < batch) {
    if (!std::getline(in_, text)) {
      finished_ = true;
      break;
    }
    ++number_;
    const std::size_t before = events.size();
    const std::string what = parse_line(text, number_, t_, events);
    if (!what.empty()) {
      // The events of earlier lines stay in the vector, without an End.
      error = "line " + std::to_string(number_) + ": " + what;
      return false;
    }
    // Blank lines, comments and a bare "type" add nothing and are not counted.
    if (events.size() != before) ++event_lines_;
  }
  ScriptEvent end;
  end.kind = ScriptEvent::Kind::End;
  end.time_s = t_;
  end.line = number_;
  events.push_back(end);
  return true;
}

std::vector<std::string> script_key_names() {
  std::vector<std::string> names;
  for (const NamedKey& k : NamedKeys) names.emplace_back(k.name);
  return names;
}

std::string script_key_word(std::string_view key) {
  // The table goes first: "\r" is code 13 and would otherwise come out as CTRL+M instead of ENTER.
  for (const NamedKey& k : NamedKeys)
    if (key == std::string_view(k.key, k.size)) return k.name;
  if (key.size() == 1 && key[0] >= 1 && key[0] <= 26)
    return std::string("CTRL+") + static_cast<char>('A' + key[0] - 1);
  return std::string(key);
}

bool check_script(std::istream& in, std::string& error, std::size_t& event_lines) {
  ScriptReader reader(in);
  std::vector<ScriptEvent> events;
  do {
    // Dropping each batch keeps the memory small however long the script is. The stream is used up
    // afterwards, so a replay needs it rewound or opened anew.
    events.clear();
    if (!reader.more(events, error)) return false;
  } while (!events.empty());
  event_lines = reader.event_lines();
  return true;
}

bool parse_script(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
  events.clear();
  std::istringstream in(text);
  ScriptReader reader(in);
  // Every batch but the last ends with an End that the next one replaces.
  for (;;) {
    const std::size_t size = events.size();
    if (!reader.more(events, error, SIZE_MAX)) return false;
    if (events.size() == size) return true;
    // Removes the End of the batch before, at index size - 1, only once newer events follow it;
    // the last End therefore stays.
    if (size > 0) events.erase(events.begin() + static_cast<std::ptrdiff_t>(size) - 1);
  }
}

}  // namespace platform
