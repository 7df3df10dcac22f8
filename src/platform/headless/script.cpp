// platform/headless/script.cpp: reading a replay script into timed events.
#include <cstdlib>
#include <sstream>

#include "platform/cp437.h"
#include "platform/headless/headless_platform.h"

namespace platform {
namespace {

constexpr double ClickHold_s = 0.05;
constexpr double TypeGap_s = 0.02;

struct NamedKey {
  const char* name;
  const char* key;
  std::size_t size;
};

constexpr NamedKey NamedKeys[] = {
    {"SPACE", " ", 1},     {"ENTER", "\r", 1},    {"ESC", "\x1b", 1},    {"BACKSPACE", "\b", 1},
    {"UP", "\0\x48", 2},   {"DOWN", "\0\x50", 2}, {"LEFT", "\0\x4b", 2}, {"RIGHT", "\0\x4d", 2},
    {"PGUP", "\0\x49", 2}, {"PGDN", "\0\x51", 2},
};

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
  return *end == '\0' && value >= 0 && value < 1e7;
}

// UTF-8 text in code page 437; false when a character has no place there
// (the conversion gives '?' for it).
bool to_code_page(const std::string& utf8, std::string& cp) {
  cp = utf8_to_cp437(utf8);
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
  if (word.size() == ctrl.size() + 1 && word.compare(0, ctrl.size(), ctrl) == 0) {
    const char c = word.back();
    if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 1));
    if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 1));
    return {};
  }
  std::string cp;
  return to_code_page(word, cp) && cp.size() == 1 ? cp : std::string();
}

}  // namespace

bool parse_script(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
  events.clear();
  std::istringstream in(text);
  std::string line;
  double t = HeadlessPlatform::StartTime_s;
  int number = 0;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(number) + ": " + what;
    return false;
  };
  auto add = [&](ScriptEvent e) {
    e.time_s = t;
    e.line = number;
    events.push_back(e);
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    ScriptEvent e;
    if (command == "wait") {
      double s = 0;
      if (args.size() != 1 || !parse_seconds(args[0], s)) return fail("wait needs seconds");
      t += s;
      e.kind = ScriptEvent::Kind::Wait;
      add(e);
    } else if (command == "move" || command == "click") {
      bool click = command == "click";
      if (args.size() < 2 || args.size() > (click ? 3u : 2u) || !parse_int(args[0], e.x) ||
          !parse_int(args[1], e.y))
        return fail(command + " needs X Y" + (click ? " [N]" : ""));
      int buttons = 1;
      if (args.size() == 3 && (!parse_int(args[2], buttons) || buttons < 0 || buttons > 7))
        return fail("click buttons must be 0 to 7");
      e.kind = ScriptEvent::Kind::Move;
      add(e);
      if (click) {
        e.kind = ScriptEvent::Kind::Buttons;
        e.buttons = buttons;
        add(e);
        t += ClickHold_s;
        e.buttons = 0;
        add(e);
      }
    } else if (command == "buttons") {
      if (args.size() != 1 || !parse_int(args[0], e.buttons) || e.buttons < 0 || e.buttons > 7)
        return fail("buttons needs N from 0 to 7");
      e.kind = ScriptEvent::Kind::Buttons;
      add(e);
    } else if (command == "key") {
      if (args.size() != 1) return fail("key needs one key");
      e.text = script_key(args[0]);
      if (e.text.empty()) return fail("unknown key '" + args[0] + "'");
      e.kind = ScriptEvent::Kind::Key;
      add(e);
    } else if (command == "type") {
      std::string rest = line.size() > 5 ? line.substr(5) : std::string(), keys;
      if (!to_code_page(rest, keys)) return fail("a character of the text is not in code page 437");
      e.kind = ScriptEvent::Kind::Key;
      for (char c : keys) {
        e.text = std::string(1, c);
        add(e);
        t += TypeGap_s;
      }
    } else if (command == "shot" || command == "dump") {
      if (args.size() != 1) return fail(command + " needs a file name");
      e.kind = command == "shot" ? ScriptEvent::Kind::Shot : ScriptEvent::Kind::Dump;
      e.text = args[0];
      add(e);
    } else {
      return fail("unknown command '" + command + "'");
    }
  }
  ScriptEvent end;
  end.kind = ScriptEvent::Kind::End;
  add(end);
  events.back().line = number;
  return true;
}

}  // namespace platform
