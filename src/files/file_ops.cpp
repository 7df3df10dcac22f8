// files/file_ops.cpp: file operations with the disk-error handling.
#include "files/file_ops.h"

#include <algorithm>
#include <cerrno>

#include "files/disk_errors.h"
#include "frame/editor.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace files {
namespace {

constexpr std::size_t ReadChunk = 64 * 1024;

// Lower-case partners of the code page's upper-case letters beyond ASCII.
struct CasePair {
  unsigned char lower, upper;
};
constexpr CasePair UpperLetters[] = {
    {0x87, 0x80},  // ç Ç
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x91, 0x92},  // æ Æ
    {0x94, 0x99},  // ö Ö
    {0xA4, 0xA5},  // ñ Ñ
};

unsigned char fold(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  for (const CasePair& p : UpperLetters)
    if (c == p.upper) return p.lower;
  return c;
}

std::string folded(const std::string& s) {
  std::string out(s.size(), '\0');
  std::transform(s.begin(), s.end(), out.begin(),
                 [](char c) { return static_cast<char>(fold(c)); });
  return out;
}

bool match_from(const std::string& p, std::size_t pi, const std::string& n, std::size_t ni) {
  for (; pi < p.size(); ++pi, ++ni) {
    if (p[pi] == '*') {
      for (std::size_t k = ni; k <= n.size(); ++k)
        if (match_from(p, pi + 1, n, k)) return true;
      return false;
    }
    if (ni == n.size()) return false;
    if (p[pi] != '?' && fold(p[pi]) != fold(n[ni])) return false;
  }
  return ni == n.size();
}

// A name on disk with its code page 437 form.
struct Entry {
  std::string disk;
  std::string shown;
};

bool name_order(const Entry& a, const Entry& b) {
  const std::string fa = folded(a.shown), fb = folded(b.shown);
  return fa != fb ? fa < fb : a.disk < b.disk;
}

std::vector<Entry> entries_of(const std::vector<std::string>& disk_names) {
  std::vector<Entry> entries;
  entries.reserve(disk_names.size());
  for (const std::string& d : disk_names) entries.push_back({d, platform::utf8_to_cp437(d)});
  std::sort(entries.begin(), entries.end(), name_order);
  return entries;
}

enum class Attempt { Done, Skipped, GivenUp };

// Carries out one file operation until it succeeds, is skipped or is given
// up, as the disk-error handling says.
template <typename Operation>
Attempt attempt(Editor& ed, Operation operation) {
  for (int retries = 0;; ++retries) {
    const int err = operation();
    if (err == 0) return Attempt::Done;
    const int code = error_code_from_errno(err);
    const FileErrorOutcome outcome = handle_file_error(ed, code);
    if (outcome == FileErrorOutcome::Retry && retries < retry_limit(code)) continue;
    if (outcome == FileErrorOutcome::Skip) return Attempt::Skipped;
    abandon_file_operation(ed);
    return Attempt::GivenUp;
  }
}

void forget_handle(Editor& ed, int handle) {
  std::vector<int>& open = ed.waits.open_handles;
  open.erase(std::remove(open.begin(), open.end(), handle), open.end());
}

// Closes a file of an operation that is given up, whatever the result.
void drop_file(Editor& ed, int handle) {
  if (handle == NotOpen) return;
  ed.platform.files().close(handle);
  forget_handle(ed, handle);
}

}  // namespace

bool same_name(const std::string& a, const std::string& b) { return folded(a) == folded(b); }

bool matches_pattern(const std::string& pattern, const std::string& name) {
  return match_from(pattern, 0, name, 0);
}

std::string disk_name(platform::FileSystem& fs, const std::string& name) {
  const std::string exact = platform::cp437_to_utf8(name);
  std::vector<std::string> names;
  if (name.find('/') != std::string::npos || fs.list(names) != 0) return exact;
  const std::vector<Entry> entries = entries_of(names);
  const Entry* found = nullptr;
  for (const Entry& e : entries) {
    if (e.disk == exact) return exact;
    if (found == nullptr && same_name(e.shown, name)) found = &e;
  }
  return found != nullptr ? found->disk : exact;
}

bool list_files(Editor& ed, const std::string& pattern, std::vector<std::string>& names) {
  names.clear();
  std::vector<std::string> disk_names;
  platform::FileSystem& fs = ed.platform.files();
  const Attempt a = attempt(ed, [&] { return fs.list(disk_names); });
  if (a == Attempt::GivenUp) return false;
  if (a == Attempt::Skipped) return true;
  for (const Entry& e : entries_of(disk_names)) {
    if (names.size() == MaxListedFiles) break;
    if (matches_pattern(pattern, e.shown)) names.push_back(e.shown);
  }
  return true;
}

bool open_file(Editor& ed, const std::string& name, int& handle) {
  platform::FileSystem& fs = ed.platform.files();
  const std::string path = disk_name(fs, name);
  handle = NotOpen;
  const Attempt a = attempt(ed, [&] {
    int h = NotOpen;
    const int err = fs.open_read(path, h);
    if (err == 0) handle = h;
    return err;
  });
  if (a == Attempt::Done) ed.waits.open_handles.push_back(handle);
  return a != Attempt::GivenUp;
}

bool read_to_end(Editor& ed, int handle, std::string& bytes, std::size_t limit) {
  platform::FileSystem& fs = ed.platform.files();
  std::string chunk(ReadChunk, '\0');
  for (;;) {
    std::size_t got = 0;
    const Attempt a = attempt(ed, [&] {
      got = 0;
      return handle == NotOpen ? EBADF : fs.read(handle, chunk.data(), chunk.size(), got);
    });
    if (a == Attempt::GivenUp) return false;
    if (a == Attempt::Skipped || got == 0) return true;
    bytes.append(chunk, 0, got);
    if (bytes.size() > limit) return true;
  }
}

bool create_file(Editor& ed, const std::string& disk_file, int& handle) {
  platform::FileSystem& fs = ed.platform.files();
  handle = NotOpen;
  const Attempt a = attempt(ed, [&] {
    int h = NotOpen;
    const int err = fs.create(disk_file, h);
    if (err == 0) handle = h;
    return err;
  });
  if (a == Attempt::Done) ed.waits.open_handles.push_back(handle);
  return a != Attempt::GivenUp;
}

bool write_file(Editor& ed, int handle, const std::string& bytes) {
  platform::FileSystem& fs = ed.platform.files();
  return attempt(ed, [&] {
           return handle == NotOpen ? EBADF : fs.write(handle, bytes.data(), bytes.size());
         }) != Attempt::GivenUp;
}

bool sync_file(Editor& ed, int handle) {
  platform::FileSystem& fs = ed.platform.files();
  return attempt(ed, [&] { return handle == NotOpen ? EBADF : fs.sync(handle); }) !=
         Attempt::GivenUp;
}

bool close_file(Editor& ed, int handle) {
  if (handle == NotOpen) return true;
  // Never repeated: after a failed close the handle is gone all the same.
  const int err = ed.platform.files().close(handle);
  forget_handle(ed, handle);
  return err == 0;
}

bool read_whole_file(Editor& ed, const std::string& name, std::string& bytes, std::size_t limit) {
  bytes.clear();
  int handle = NotOpen;
  if (!open_file(ed, name, handle)) return false;
  if (!read_to_end(ed, handle, bytes, limit)) {
    drop_file(ed, handle);
    return false;
  }
  // The bytes are all there; a failing close of a file that was only read
  // loses nothing.
  close_file(ed, handle);
  return true;
}

std::string temporary_name(const std::string& disk_file) {
  const std::size_t slash = disk_file.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  return disk_file.substr(0, base) + ".aniedit-" + disk_file.substr(base) + ".tmp";
}

bool replace_file(Editor& ed, const std::string& name, const std::string& bytes) {
  platform::FileSystem& fs = ed.platform.files();
  const std::string target = disk_name(fs, name);
  const std::string temp = temporary_name(target);
  int handle = NotOpen;
  const auto give_up = [&] {
    drop_file(ed, handle);
    fs.remove(temp);
    return false;
  };
  if (!create_file(ed, temp, handle)) return give_up();
  if (!write_file(ed, handle, bytes) || !sync_file(ed, handle)) return give_up();
  if (!close_file(ed, handle)) {
    // The data may not all have reached the medium: keep the old file.
    handle = NotOpen;
    abandon_file_operation(ed);
    return give_up();
  }
  handle = NotOpen;
  if (attempt(ed, [&] { return fs.rename(temp, target); }) != Attempt::Done) return give_up();
  return true;
}

int read_file_quietly(platform::FileSystem& fs, const std::string& name, std::string& bytes,
                      std::size_t limit) {
  bytes.clear();
  int handle = NotOpen;
  if (const int err = fs.open_read(disk_name(fs, name), handle); err != 0) return err;
  std::string chunk(ReadChunk, '\0');
  for (;;) {
    std::size_t got = 0;
    if (const int err = fs.read(handle, chunk.data(), chunk.size(), got); err != 0) {
      fs.close(handle);
      return err;
    }
    if (got == 0) break;
    bytes.append(chunk, 0, got);
    if (bytes.size() > limit) break;
  }
  fs.close(handle);
  return 0;
}

}  // namespace files
