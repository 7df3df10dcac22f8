// platform/common/command_line.cpp: reading options and operands.
#include "platform/command_line.h"

#include <getopt.h>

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

ReadOptions read_options(std::span<const LongOption> table, const std::vector<std::string>& words) {
  // getopt_long's table: an option's val is its place plus FirstLong, above
  // every letter; the short options are the letters of the table.
  constexpr int FirstLong = 256;
  std::vector<option> longs;
  // "-": operands in their place, whatever POSIXLY_CORRECT says; ":": a
  // missing value is told apart from an unknown option.
  std::string letters = "-:";
  for (const LongOption& o : table) {
    longs.push_back({o.name.c_str() + 2, o.takes_value ? required_argument : no_argument, nullptr,
                     FirstLong + static_cast<int>(longs.size())});
    if (o.letter != 0) letters += std::string(1, o.letter) + (o.takes_value ? ":" : "");
  }
  longs.push_back({});
  const auto place_of = [&](int got) {
    if (got >= FirstLong) return static_cast<std::size_t>(got - FirstLong);
    std::size_t k = 0;
    while (table[k].letter != got) ++k;
    return k;
  };

  // getopt_long reads a copy of the words, a program's name first.
  std::vector<std::string> copies{"-"};
  copies.insert(copies.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& w : copies) argv.push_back(w.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  // No messages of its own (opterr); optind 0 starts afresh.
  ReadOptions read;
  opterr = 0;
  optind = 0;
  for (;;) {
    // The word getopt_long reads now, the program's name aside: optind
    // moves past a word only once its last letter is read.
    const int at = std::max(optind, 1);
    const int got = getopt_long(argc, argv.data(), letters.c_str(), longs.data(), nullptr);
    if (got == -1) break;
    if (got == 1) {
      read.operands.emplace_back(optarg);
      continue;
    }
    const std::string word = argv[at];
    read.word = word.substr(0, word.find('='));
    // An unknown or ambiguous long option (optopt 0), an unknown letter, or
    // an empty name ("--=x"), which getopt_long takes for a table's only option.
    if ((got == '?' && optopt < FirstLong) || read.word == "--") {
      read.problem = ReadOptions::Problem::Unknown;
      return read;
    }
    read.option = place_of(got == '?' || got == ':' ? optopt : got);
    const auto same = [&](const ReadOptions::Given& g) { return g.option == read.option; };
    if (std::any_of(read.given.begin(), read.given.end(), same)) {
      read.problem = ReadOptions::Problem::GivenTwice;
      return read;
    }
    if (got == '?' || got == ':') {
      read.problem =
          got == ':' ? ReadOptions::Problem::NoValue : ReadOptions::Problem::ValueNotTaken;
      return read;
    }
    read.given.push_back({read.option, optarg != nullptr ? optarg : ""});
  }
  read.word.clear();
  read.option = 0;
  for (int k = optind; k < argc; ++k) read.operands.emplace_back(argv[k]);
  return read;
}

int read_command_line(const ProgramSpec& program, const std::vector<std::string>& words,
                      CommandLine& out, std::ostream& to_out, std::ostream& to_err) {
  out = {};
  // The program's options, then --help (-h) and --version.
  std::vector<LongOption> table;
  for (const OptionSpec& o : program.options) table.push_back({o.name, o.value_name != nullptr});
  const std::size_t help = table.size(), version = help + 1;
  table.push_back({HelpOption.name, false, 'h'});
  table.push_back({VersionOption.name, false});
  const ReadOptions read = read_options(table, words);

  // Help and the version as soon as they are given, before a later mistake.
  for (const ReadOptions::Given& g : read.given) {
    if (g.option == help) {
      print_help(program, to_out);
      return 0;
    }
    if (g.option == version) {
      to_out << version_text(program.name);
      return 0;
    }
    out.values[table[g.option].name] = g.value;
  }
  const std::string& name = table[read.option].name;
  switch (read.problem) {
    case ReadOptions::Problem::None:
      break;
    case ReadOptions::Problem::Unknown:
      return wrong_call(program, "unknown option " + read.word, to_err);
    case ReadOptions::Problem::NoValue:
      return wrong_call(program, name + " wants " + program.options[read.option].value_name,
                        to_err);
    case ReadOptions::Problem::ValueNotTaken:
      return wrong_call(program, name + " takes no value", to_err);
    case ReadOptions::Problem::GivenTwice:
      return wrong_call(program, name + " given twice", to_err);
  }
  out.operands = read.operands;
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
