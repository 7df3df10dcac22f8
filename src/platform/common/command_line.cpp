// platform/common/command_line.cpp: reading options and operands.
#include "platform/command_line.h"

#include <algorithm>
#include <iostream>

#ifndef ANIEDIT_VERSION
// Has to be a string literal, because version_text joins it to the neighbouring literals at
// compile time.
#define ANIEDIT_VERSION "0"
#endif

namespace platform {
namespace {

// These two rows serve print_help alone. They are not in a program's options, and
// read_command_line compares their names itself, so a renamed option must change in both places.
constexpr OptionSpec HelpOption{"--help", nullptr, "show this help and exit"};
constexpr OptionSpec VersionOption{"--version", nullptr, "show the version and licence and exit"};

std::string usage_line(const ProgramSpec& p) {
  std::string line = "usage: " + p.name;
  if (!p.options.empty()) line += " [OPTIONS]";
  if (!p.usage.empty()) line += " " + p.usage;
  return line + "\n";
}

// Help starts at column 22, or two spaces after a longer head: "  --sounds FILE" has 15 characters
// and is padded to 22. Each line break in the help is followed by as many spaces, which keeps
// later lines aligned.
void print_option(std::ostream& out, const OptionSpec& o) {
  std::string head = std::string("  ") + o.name;
  if (o.value_name) head += std::string(" ") + o.value_name;
  head.resize(std::max<std::size_t>(head.size() + 2, 22), ' ');
  std::string help = o.help;
  for (std::size_t i = help.find('\n'); i != std::string::npos; i = help.find('\n', i + 1))
    help.insert(i + 1, std::string(head.size(), ' '));
  out << head << help << "\n";
}

void print_help(const ProgramSpec& p, std::ostream& out) {
  out << usage_line(p) << "\n" << p.about << "\noptions:\n";
  for (const OptionSpec& o : p.options) print_option(out, o);
  print_option(out, HelpOption);
  print_option(out, VersionOption);
}

// Returns the exit status, so that a caller can report and leave in one statement.
int wrong_call(const ProgramSpec& p, const std::string& problem, std::ostream& err) {
  err << p.name << ": " << problem << "\n"
      << usage_line(p) << "Try \"" << p.name << " --help\" for more information.\n";
  return ExitWrongCall;
}

// Only the exact name matches; an abbreviation counts as unknown. The pointer leads into the
// caller's option table, which must outlive its use.
const OptionSpec* find_option(const ProgramSpec& p, const std::string& name) {
  for (const OptionSpec& o : p.options) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

}  // namespace

// An absent option and a flag both give an empty string; has() tells them apart.
std::string CommandLine::value(const std::string& option) const {
  const auto it = values.find(option);
  return it == values.end() ? std::string() : it->second;
}

std::string version_text(const std::string& program_name) {
  return program_name + " " ANIEDIT_VERSION
                        "\n"
                        "Licence GPL-2.0-or-later: GNU General Public License, version 2 or\n"
                        "(at your option) any later version. This is free software; you may\n"
                        "change and share it. There is NO WARRANTY, to the extent permitted\n"
                        "by law.\n";
}

// Goes through the words from left to right and stops at the first that settles the call: --help
// after an unknown option is not reached, while --help before it wins. In both cases `out` may be
// only partly filled.
int read_command_line(const ProgramSpec& program, const std::vector<std::string>& words,
                      CommandLine& out, std::ostream& to_out, std::ostream& to_err) {
  out = {};
  bool options_end = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    // A lone "-" and an empty word are shorter than two characters and count as operands.
    if (options_end || w.size() < 2 || w[0] != '-') {
      out.operands.push_back(w);
      continue;
    }
    if (w == "--") {
      options_end = true;
      continue;
    }
    // Splits at the first "=": "--sounds=a=b" gives the value "a=b". Without one, equals is npos
    // and substr takes the whole word.
    const std::size_t equals = w.find('=');
    const std::string name = w.substr(0, equals);
    if (name == "--help" || name == "-h") {
      print_help(program, to_out);
      return 0;
    }
    if (name == "--version") {
      to_out << version_text(program.name);
      return 0;
    }
    const OptionSpec* option = find_option(program, name);
    if (!option) return wrong_call(program, "unknown option " + name, to_err);
    if (out.has(name)) return wrong_call(program, name + " given twice", to_err);
    std::string value;
    if (!option->value_name) {
      if (equals != std::string::npos) return wrong_call(program, name + " takes no value", to_err);
    } else if (equals != std::string::npos) {
      value = w.substr(equals + 1);
    } else if (i + 1 < words.size()) {
      // The next word is taken whatever it looks like, so "--sounds --check" names a file
      // "--check"; the increment keeps the loop from reading it again.
      value = words[++i];
    } else {
      return wrong_call(program, name + " wants " + option->value_name, to_err);
    }
    out.values[name] = value;
  }
  // Operands are counted only after all words, as they may stand between options.
  const int n = static_cast<int>(out.operands.size());
  if (n < program.min_operands) return wrong_call(program, "too few arguments", to_err);
  if (n > program.max_operands) return wrong_call(program, "too many arguments", to_err);
  return -1;
}

int read_command_line(const ProgramSpec& program, int argc, char** argv, CommandLine& out) {
  // With argc 0 there is no program name to skip; std::min then keeps the range empty instead of
  // starting past its end.
  const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
  return read_command_line(program, words, out, std::cout, std::cerr);
}

}  // namespace platform
