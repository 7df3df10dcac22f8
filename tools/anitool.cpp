// tools/anitool.cpp: command-line work on aniedit's picture files, built
// from the editor's own file code.
//
//   anitool pack SOURCE.txt OUT.ani   the text form of a set -> .ANI file
#include <iostream>
#include <string>
#include <vector>

#include "anitool/commands.h"

namespace {

struct Command {
  const char* name;
  const char* arguments;
  std::size_t argument_count;
  const char* summary;
  int (*run)(const std::vector<std::string>& args);
};

constexpr Command Commands[] = {
    {"pack", "SOURCE.txt OUT.ani", 2, "make a picture file from its text form", anitool::pack},
};

void print_usage(std::ostream& out) {
  out << "usage: anitool COMMAND ARGUMENTS...\n\ncommands:\n";
  for (const Command& c : Commands) {
    out << "  anitool " << c.name << " " << c.arguments << "\n      " << c.summary << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    print_usage(std::cerr);
    return anitool::ExitUsage;
  }
  const std::string name = argv[1];
  if (name == "help" || name == "--help" || name == "-h") {
    print_usage(std::cout);
    return anitool::ExitOk;
  }
  for (const Command& c : Commands) {
    if (name != c.name) continue;
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (args.size() != c.argument_count) {
      std::cerr << "usage: anitool " << c.name << " " << c.arguments << "\n";
      return anitool::ExitUsage;
    }
    return c.run(args);
  }
  std::cerr << "anitool: unknown command \"" << name << "\"\n\n";
  print_usage(std::cerr);
  return anitool::ExitUsage;
}
