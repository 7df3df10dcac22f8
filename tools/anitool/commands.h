// tools/anitool/commands.h: the commands of anitool and what they share.
//
// main (tools/anitool.cpp) checks the call against the command's table
// entry: the number of file arguments and every option with its value. A
// command therefore gets arguments it can use as they are, and reports only
// bad input: a file that cannot be read, parsed or written.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "files/ani_format.h"
#include "files/file_state.h"

namespace anitool {

// Exit statuses: 0 done, 1 a file could not be read, parsed or written,
// 2 wrong use.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

constexpr int SlotCount = 12;
constexpr int MaxScale = 16;

// The value of an option, as its kind reads it.
struct OptionValue {
  int number = 0;          // Whole; the slot of --slot
  int centiseconds = 0;    // Seconds, in hundredths
  std::vector<int> slots;  // SlotList
  int width = 0;           // Size
  int height = 0;          // Size
  std::string text;        // Identifier
};

// A checked call: the file arguments, and the options given.
struct Arguments {
  std::vector<std::string> files;
  std::map<std::string, OptionValue> options;

  bool has(const std::string& name) const { return options.count(name) != 0; }
  const OptionValue& option(const std::string& name) const { return options.at(name); }
  int number(const std::string& name, int fallback) const {
    return has(name) ? option(name).number : fallback;
  }
};

int check(const Arguments& args);
int info(const Arguments& args);
int png(const Arguments& args);
int gif(const Arguments& args);
int bas(const Arguments& args);
int c_header(const Arguments& args);
int unpack(const Arguments& args);
int pack(const Arguments& args);
int import(const Arguments& args);

// The name that stands for standard input (as a file to read) or standard
// output (as a file to write).
constexpr const char* StandardStream = "-";

// Whole files as bytes, at most `limit` of them; false with a message naming
// the file and the reason (a directory, a FIFO or a device is refused).
bool read_file(const std::string& path, std::string& bytes, std::string& error, std::size_t limit);
// Replaces the file when the bytes are all written (the old one keeps its
// place until then, and its mode); false with a message naming the file.
bool write_file(const std::string& path, const std::string& bytes, std::string& error);
// Reads a picture file with the editor loader's checks (its size limit
// included); false with "PATH: what is wrong and where".
bool read_ani(const std::string& path, files::AniSet& set, std::string& error);

// The sequence file beside a picture file, as the editor's save names it
// and its load finds it (ignoring case): its path, or "" when there is none.
std::string sequence_path(const std::string& picture_path);
// Reads that file: 1 when it was there and read, 0 when there is none, -1
// with "PATH: what is wrong" when it cannot be read or understood.
int read_sequence(const std::string& picture_path, files::KeptSequence& sequence,
                  std::string& error);

// The last part of a path, and everything before it ("" or ending in "/").
std::string base_name(const std::string& path);
std::string directory_part(const std::string& path);

// Prints "anitool: MESSAGE" to stderr and returns ExitFailure.
int fail(const std::string& message);

}  // namespace anitool
