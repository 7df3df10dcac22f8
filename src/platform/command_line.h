// platform/command_line.h: the command-line convention of every program.
//
// Options are long (--name), read by getopt_long: a value either as the next
// word or after "=" (--sounds FILE, --sounds=FILE), a name shortened while it
// stays unambiguous (--sou), options and operands in any order; "--" ends
// the options, and "-" is an operand. read_options reads the words against
// a table of options; read_command_line reads a program's whole call with it.
// The programs, the monkey and the commands of anitool read theirs here.
// Every program answers --help (-h) and --version on standard output with
// status 0; a wrong call prints what is wrong and the usage on standard
// error, status 2.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace platform {

constexpr int ExitWrongCall = 2;

struct OptionSpec {
  const char* name;        // with its dashes: "--sounds"
  const char* value_name;  // nullptr: a flag without a value
  const char* help;
};

// One option of a table that read_options reads.
struct LongOption {
  std::string name;          // with its dashes: "--sounds"
  bool takes_value = false;  // whether a value follows (--sounds FILE)
  char letter = 0;           // a letter that names it too ('h' for -h), or 0
};

// The words as read against a table of options: the options in the order
// given, up to the first wrong one, and the operands.
struct ReadOptions {
  enum class Problem { None, Unknown, NoValue, ValueNotTaken, GivenTwice };
  struct Given {
    std::size_t option;  // its place in the table
    std::string value;   // "" for an option without a value
  };
  std::vector<Given> given;
  std::vector<std::string> operands;  // in their order, also after "--"
  Problem problem = Problem::None;
  std::size_t option = 0;  // the option that NoValue, ValueNotTaken and GivenTwice name
  std::string word;        // for Unknown: the option as written, up to its "="
};

// Reads the words; no messages, no help: the caller says what is wrong.
ReadOptions read_options(std::span<const LongOption> table, const std::vector<std::string>& words);

struct ProgramSpec {
  std::string name;   // "aniedit"
  std::string usage;  // what follows the name in the usage line: "[FILE.ANI | FOLDER]"
  std::string about;  // what the program does, for --help (lines ending in "\n")
  std::span<const OptionSpec> options;
  int min_operands = 0;
  int max_operands = 0;
};

struct CommandLine {
  std::vector<std::string> operands;
  std::map<std::string, std::string> values;  // option name to value ("" for a flag)

  bool has(const std::string& option) const { return values.count(option) != 0; }
  std::string value(const std::string& option) const;
};

// Reads the words after the program name. Returns -1 when the program is to
// run with `out`; otherwise the exit status once help, the version or the
// complaint about a wrong call has been printed.
int read_command_line(const ProgramSpec& program, const std::vector<std::string>& words,
                      CommandLine& out, std::ostream& to_out, std::ostream& to_err);
int read_command_line(const ProgramSpec& program, int argc, char** argv, CommandLine& out);

// "aniedit 1.0.0" and the licence, as --version prints them.
std::string version_text(const std::string& program_name);

}  // namespace platform
