// platform/common/command_line.cpp: reading options and operands.
#include "platform/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <iostream>

#ifndef ANIEDIT_VERSION
#define ANIEDIT_VERSION "0"
#endif

namespace platform {
namespace {

constexpr OptionSpec HelpOption{"--help", nullptr, "show this help and exit"};
constexpr OptionSpec VersionOption{"--version", nullptr, "show the version and licence and exit"};

std::string usage_line(const ProgramSpec& p) {
  std::string line = "usage: " + p.name;
  if (!p.options.empty()) line += " [OPTIONS]";
  if (!p.usage.empty()) line += " " + p.usage;
  return line + "\n";
}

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

int wrong_call(const ProgramSpec& p, const std::string& problem, std::ostream& err) {
  err << p.name << ": " << problem << "\n"
      << usage_line(p) << "Try \"" << p.name << " --help\" for more information.\n";
  return ExitWrongCall;
}

}  // namespace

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

int read_command_line(const ProgramSpec& program, const std::vector<std::string>& words,
                      CommandLine& out, std::ostream& to_out, std::ostream& to_err) {
  out = {};
  // getopt_long's table: the program's options, then --help and --version;
  // an option is known by its place in the table plus one.
  std::vector<option> table;
  std::vector<std::string> names;
  auto add = [&](const OptionSpec& o) {
    names.emplace_back(o.name + 2);  // without the dashes
    table.push_back({nullptr, o.value_name ? required_argument : no_argument, nullptr,
                     static_cast<int>(table.size()) + 1});
  };
  for (const OptionSpec& o : program.options) add(o);
  add(HelpOption);
  add(VersionOption);
  for (std::size_t k = 0; k < table.size(); ++k) table[k].name = names[k].c_str();
  table.push_back({});
  const int help = static_cast<int>(program.options.size()) + 1, version = help + 1;

  // getopt_long permutes a copy of the words, the program's name first.
  std::vector<std::string> copies{program.name};
  copies.insert(copies.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& w : copies) argv.push_back(w.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  // Messages are this program's own (opterr); optind 0 starts afresh.
  opterr = 0;
  optind = 0;
  for (;;) {
    const int got = getopt_long(argc, argv.data(), ":h", table.data(), nullptr);
    if (got == -1) break;
    // The word that getopt_long read last, as far as its "=".
    const std::string word = argv[optind - 1];
    const std::string name = word.substr(0, word.find('='));
    if (got == 'h' || got == help) {
      print_help(program, to_out);
      return 0;
    }
    if (got == version) {
      to_out << version_text(program.name);
      return 0;
    }
    if (got == ':') {
      const OptionSpec& o = program.options[static_cast<std::size_t>(optopt - 1)];
      return wrong_call(program, std::string(o.name) + " wants " + o.value_name, to_err);
    }
    if (got == '?') {
      // A known long option given a value it does not take, an unknown
      // long option (optopt 0) or an unknown letter.
      if (optopt >= 1 && optopt <= version)
        return wrong_call(program,
                          "--" + names[static_cast<std::size_t>(optopt - 1)] + " takes no value",
                          to_err);
      const std::string unknown = optopt > 0 ? std::string{'-', static_cast<char>(optopt)} : name;
      return wrong_call(program, "unknown option " + unknown, to_err);
    }
    const OptionSpec& o = program.options[static_cast<std::size_t>(got - 1)];
    if (out.has(o.name)) return wrong_call(program, std::string(o.name) + " given twice", to_err);
    out.values[o.name] = optarg != nullptr ? optarg : "";
  }
  // Operands, in their order, also after "--".
  for (int k = optind; k < argc; ++k) out.operands.emplace_back(argv[k]);
  const int n = static_cast<int>(out.operands.size());
  if (n < program.min_operands) return wrong_call(program, "too few arguments", to_err);
  if (n > program.max_operands) return wrong_call(program, "too many arguments", to_err);
  return -1;
}

int read_command_line(const ProgramSpec& program, int argc, char** argv, CommandLine& out) {
  const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
  return read_command_line(program, words, out, std::cout, std::cerr);
}

}  // namespace platform
