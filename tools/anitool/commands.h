// tools/anitool/commands.h: the commands of anitool and what they share.
#pragma once

#include <string>
#include <vector>

namespace anitool {

// Exit statuses: 0 done, 1 a file could not be read, parsed or written,
// 2 wrong use.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Each command gets its arguments after the command name, already counted.
int pack(const std::vector<std::string>& args);

// Whole files as bytes; false with a message naming the file.
bool read_file(const std::string& path, std::string& bytes, std::string& error);
bool write_file(const std::string& path, const std::string& bytes, std::string& error);

// Prints "anitool: MESSAGE" to stderr and returns ExitFailure.
int fail(const std::string& message);

}  // namespace anitool
