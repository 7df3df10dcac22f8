// The manual pages against the programs: every option that a program's
// --help lists, every key of the editor screen (the help screen's key
// lines) and every key name of a replay script, and every environment
// variable that the sources read is described in the program's page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "layout/help_screen.h"
#include "platform/headless/script.h"
#include "support/test_support.h"
#include "texts/texts.h"

namespace {

std::string page_source(const std::string& program) {
  return test_support::read_file(test_support::source_dir() + "/docs/man/" + program + ".1");
}

// The text a reader sees, roughly: the macro names, quotes, font changes
// and escapes of the roff source dropped, each macro line's words kept.
std::string rendered(const std::string& roff) {
  static const std::pair<const char*, const char*> Escapes[] = {
      {"\\-", "-"},          {"\\(pl", "+"}, {"\\(mu", "x"}, {"\\(:U", "\xc3\x9c"},
      {"\\(:o", "\xc3\xb6"}, {"\\fB", ""},   {"\\fI", ""},   {"\\fR", ""},
      {"\\fP", ""},          {"\\&", ""},    {"\\e", "\\"},
  };
  std::istringstream in(roff);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '.') {
      const std::size_t space = line.find(' ');
      line = space == std::string::npos ? "" : line.substr(space + 1);
      std::erase(line, '"');
    }
    for (const auto& [from, to] : Escapes)
      for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at))
        line.replace(at, std::string(from).size(), to);
    out += line + "\n";
  }
  return out;
}

// The rendered text of section NAME (".SH NAME" up to the next ".SH"); ""
// when the page has no such section.
std::string section(const std::string& roff, const std::string& name) {
  const std::string heading = ".SH " + name + "\n";
  const std::size_t start = roff.find(heading);
  if (start == std::string::npos) return "";
  const std::size_t end = roff.find("\n.SH ", start + heading.size());
  return rendered(roff.substr(start + heading.size(), end == std::string::npos
                                                          ? std::string::npos
                                                          : end + 1 - start - heading.size()));
}

// Standard output of a built program run with ARGS.
std::string output_of(const std::string& program, const std::string& args) {
  const std::string command = "'" + test_support::binary_dir() + "/" + program + "' " + args;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The word of LINE after the spaces it begins with and PREFIX, made of the
// characters of WORD_CHARS; "" when the line does not begin so.
std::string word_after(const std::string& line, const std::string& prefix,
                       const std::string& word_chars) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == 0 || start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0)
    return "";
  const std::size_t from = start + prefix.size();
  return line.substr(from, line.find_first_not_of(word_chars, from) - from);
}

constexpr const char* Lower = "abcdefghijklmnopqrstuvwxyz-";
constexpr const char* Upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_+";

// The options that a --help text lists: the first word of every line that
// begins with spaces and "--".
std::vector<std::string> listed_options(const std::string& help) {
  std::vector<std::string> options;
  std::istringstream in(help);
  for (std::string line; std::getline(in, line);)
    if (const std::string name = word_after(line, "--", Lower); !name.empty())
      options.push_back("--" + name);
  return options;
}

// Whether TEXT holds WORD between characters that are not of Upper.
bool has_word(const std::string& text, const std::string& word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    const bool starts = at == 0 || std::string(Upper).find(text[at - 1]) == std::string::npos;
    const bool ends = end == text.size() || std::string(Upper).find(text[end]) == std::string::npos;
    if (starts && ends) return true;
  }
  return false;
}

bool built(const std::string& program) {
  return std::filesystem::exists(test_support::binary_dir() + "/" + program);
}

TEST(Manual, DescribesEveryOptionOfTheEditorAndTheReplay) {
  for (const char* program : {"aniedit", "aniedit-replay"}) {
    SCOPED_TRACE(program);
    if (!built(program)) {
      // Only the windowed editor needs SDL; its page is then checked
      // wherever it is built.
      std::printf("note: %s is not built (SDL2 missing); its options are not checked\n", program);
      continue;
    }
    const std::vector<std::string> options = listed_options(output_of(program, "--help"));
    ASSERT_GE(options.size(), 2u) << "no options in " << program << " --help";
    const std::string described = section(page_source(program), "OPTIONS");
    ASSERT_FALSE(described.empty()) << "no OPTIONS section";
    for (const std::string& option : options)
      EXPECT_NE(described.find(option), std::string::npos) << option << " is not in the OPTIONS";
  }
}

TEST(Manual, DescribesEveryCommandOfAnitoolAndItsOptions) {
  ASSERT_TRUE(built("anitool"));
  const std::string described = section(page_source("anitool"), "COMMANDS");
  ASSERT_FALSE(described.empty()) << "no COMMANDS section";
  std::istringstream in(output_of("anitool", "--help"));
  int commands = 0;
  for (std::string line; std::getline(in, line);) {
    const std::string command = word_after(line, "anitool ", Lower);
    if (command.empty()) continue;
    ++commands;
    SCOPED_TRACE(command);
    EXPECT_NE(described.find("\n" + command + " "), std::string::npos)
        << "anitool " << command << " is not among the COMMANDS";
    for (const std::string& option : listed_options(output_of("anitool", command + " --help")))
      EXPECT_NE(described.find(option), std::string::npos) << option << " is not described";
  }
  EXPECT_GE(commands, 2) << "no commands in anitool --help";
}

// The keys a help line names: it is a list of "KEYS: what it does" parts
// apart by ", " or "; ", where KEYS may join several keys with "/"
// (",: picture -1, .: +1; -/+: colour" names ",", ".", "-" and "+").
std::vector<std::string> keys_named(const std::string& line) {
  std::vector<std::string> keys;
  for (std::size_t colon = line.find(": "); colon != std::string::npos;
       colon = line.find(": ", colon + 2)) {
    std::size_t start = 0;
    for (const char* separator : {", ", "; "}) {
      const std::size_t at = line.rfind(separator, colon == 0 ? 0 : colon - 1);
      if (at != std::string::npos && at + 2 <= colon) start = std::max(start, at + 2);
    }
    const std::string part = line.substr(start, colon - start);
    std::size_t from = 0;
    for (std::size_t slash = part.find('/', 1); slash != std::string::npos;
         slash = part.find('/', slash + 1)) {
      keys.push_back(part.substr(from, slash - from));
      from = slash + 1;
    }
    keys.push_back(part.substr(from));
  }
  return keys;
}

TEST(Manual, ReadsTheKeysOfAHelpLine) {
  struct Case {
    const char* line;
    std::vector<std::string> keys;
  } cases[] = {
      {"F1: this help", {"F1"}},
      {"Ctrl+Z: undo, Ctrl+Y: redo, F1: help", {"Ctrl+Z", "Ctrl+Y", "F1"}},
      {",: picture -1, .: +1; -/+: colour", {",", ".", "-", "+"}},
      {"O: onion skin -1, Shift+O: +1", {"O", "Shift+O"}},
  };
  for (const Case& c : cases) EXPECT_EQ(keys_named(c.line), c.keys) << c.line;
}

TEST(Manual, DescribesEveryKeyOfTheEditorScreen) {
  const std::string described = section(page_source("aniedit"), "KEYS");
  ASSERT_FALSE(described.empty()) << "no KEYS section";
  ASSERT_FALSE(layout::help_key_lines().empty());
  for (texts::Text line : layout::help_key_lines()) {
    const std::string text = texts::text(texts::Language::English, line);
    const std::vector<std::string> keys = keys_named(text);
    ASSERT_FALSE(keys.empty()) << "\"" << text << "\" names no key";
    for (const std::string& key : keys)
      EXPECT_NE(described.find("\n" + key + "\n"), std::string::npos)
          << key << " (\"" << text << "\" on the help screen) is not an item of the KEYS";
  }
}

TEST(Manual, DescribesEveryKeyNameOfAReplayScript) {
  // The item of the script's "key" command, up to the next item.
  const std::string roff = page_source("aniedit-replay");
  const std::size_t start = roff.find(".BI \"key \"");
  ASSERT_NE(start, std::string::npos) << "the key command is not described";
  const std::string item = rendered(roff.substr(start, roff.find(".TP", start) - start));
  for (const std::string& name : platform::script_key_names())
    EXPECT_TRUE(has_word(item, name)) << name << " is not named under \"key K\"";
  EXPECT_NE(item.find("CTRL+"), std::string::npos) << "CTRL+ a letter is not named";
}

// Every NAME of getenv("NAME") and SDL_getenv("NAME") in the sources.
std::vector<std::string> environment_variables_read() {
  std::vector<std::string> names;
  const std::string call = "getenv(\"";
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(test_support::source_dir() + "/src")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string code = test_support::read_file(entry.path().string());
    for (std::size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
      const std::size_t from = at + call.size();
      const std::string name = code.substr(from, code.find('"', from) - from);
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  return names;
}

TEST(Manual, DescribesEveryEnvironmentVariableThatTheEditorReads) {
  const std::string described = section(page_source("aniedit"), "ENVIRONMENT");
  ASSERT_FALSE(described.empty()) << "no ENVIRONMENT section";
  const std::vector<std::string> names = environment_variables_read();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names)
    EXPECT_TRUE(has_word(described, name)) << name << " is not in the ENVIRONMENT";
}

}  // namespace
