// tools/anitool/tool_files.cpp: reading and writing the files of anitool.
//
// Through the editor's own reader and writer: a name that is not a regular
// file is refused at once (no waiting on a FIFO, no reading of a device),
// reading stops at the size limit, and an output replaces the old file only
// when it is complete, so that a failure leaves the old output as it was.
// "-" stands for standard input or output.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "commands.h"
#include "files/file_ops.h"
#include "files/sequence_file.h"
#include "platform/file_system.h"

namespace anitool {
namespace {

constexpr std::size_t Chunk = 64 * 1024;

// What a name is that cannot be read or written as a file, or the
// system's reason; `limit` is the size beyond which reading stopped.
std::string reason(int err, std::size_t limit) {
  if (err == EISDIR) return "a directory, not a file";
  if (err == platform::NotRegularFile) return "not a regular file (a FIFO, a device or a socket)";
  if (err == EFBIG) return "larger than " + std::to_string(limit) + " bytes";
  return std::strerror(err);
}

// Standard input up to its end, or EFBIG beyond the limit.
int read_standard_input(std::string& bytes, std::size_t limit) {
  std::string chunk(Chunk, '\0');
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    bytes.append(chunk, 0, static_cast<std::size_t>(n));
    if (bytes.size() > limit) return EFBIG;
  }
}

int write_standard_output(const std::string& bytes) {
  std::cout.flush();
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

// The bytes of a file or of standard input: 0 or the errno value.
int read_bytes(const std::string& path, std::string& bytes, std::size_t limit) {
  bytes.clear();
  platform::PosixFileSystem fs;
  const int err = path == StandardStream ? read_standard_input(bytes, limit)
                                         : files::read_file_quietly(fs, path, bytes, limit);
  if (err != 0) bytes.clear();
  return err;
}

}  // namespace

bool read_file(const std::string& path, std::string& bytes, std::string& error, std::size_t limit) {
  const int err = read_bytes(path, bytes, limit);
  if (err != 0) error = "cannot read " + path + ": " + reason(err, limit);
  return err == 0;
}

bool write_file(const std::string& path, const std::string& bytes, std::string& error) {
  platform::PosixFileSystem fs;
  const int err = path == StandardStream ? write_standard_output(bytes)
                                         : files::replace_file_quietly(fs, path, bytes);
  if (err == 0) return true;
  error = "cannot write " + path + ": " + reason(err, 0);
  return false;
}

bool read_ani(const std::string& path, files::AniSet& set, std::string& error) {
  std::string bytes;
  // The loader reads no further than its limit; a larger file is no picture file.
  if (const int err = read_bytes(path, bytes, files::MaxReadBytes); err != 0) {
    // "PATH: larger than ... bytes, not a picture file"
    error = (err == EFBIG ? path + ": " : "cannot read " + path + ": ") +
            reason(err, files::MaxReadBytes) + (err == EFBIG ? ", not a picture file" : "");
    return false;
  }
  std::string why;
  if (!files::parse_ani(bytes, set, why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}

std::string sequence_path(const std::string& path) {
  if (path == StandardStream) return "";
  const std::string directory = directory_part(path);
  const std::string wanted = files::sequence_file_name(base_name(path));
  // The editor matches names ignoring case: GEHEN4.SEQ also finds gehen4.seq.
  std::error_code err;
  std::filesystem::directory_iterator it(directory.empty() ? "." : directory, err), end;
  for (; !err && it != end; it.increment(err)) {
    const std::string name = it->path().filename().string();
    if (files::same_name(name, wanted)) return directory + name;
  }
  return "";
}

int read_sequence(const std::string& path, files::KeptSequence& sequence, std::string& error) {
  const std::string seq = sequence_path(path);
  if (seq.empty()) return 0;
  std::string bytes;
  if (!read_file(seq, bytes, error, files::MaxSequenceBytes)) return -1;
  std::string why;
  if (!files::parse_sequence(bytes, sequence, why)) {
    error = seq + ": " + why;
    return -1;
  }
  return 1;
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
