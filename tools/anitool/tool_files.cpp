// tools/anitool/tool_files.cpp: reading and writing the files of anitool.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "commands.h"
#include "files/file_ops.h"

namespace anitool {

bool read_file(const std::string& path, std::string& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  bytes = s.str();
  return true;
}

bool write_file(const std::string& path, const std::string& bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool read_ani(const std::string& path, files::AniSet& set, std::string& error) {
  std::string bytes;
  if (!read_file(path, bytes, error)) return false;
  // The loader reads no further than this; a larger file is no picture file.
  if (bytes.size() > files::MaxReadBytes) {
    error = path + ": larger than " + std::to_string(files::MaxReadBytes) +
            " bytes, not a picture file";
    return false;
  }
  std::string why;
  if (!files::parse_ani(bytes, set, why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}

std::string base_name(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string directory_part(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

int fail(const std::string& message) {
  std::cerr << "anitool: " << message << "\n";
  return ExitFailure;
}

}  // namespace anitool
