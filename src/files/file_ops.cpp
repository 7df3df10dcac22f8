// files/file_ops.cpp: file operations with the disk-error handling.
#include "files/file_ops.h"

#include <algorithm>
#include <cerrno>

#include "files/disk_errors.h"
#include "files/editor.h"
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

bool refused_for_reading(int err) {
  return err == EISDIR || err == platform::NotRegularFile || err == EFBIG;
}

// Reads the open file up to its end or until more than `limit` bytes, each
// read going through `run`, which says whether to go on: 0 or the errno
// value, EFBIG beyond the limit.
template <typename Run>
int read_steps(platform::FileSystem& fs, int handle, std::string& bytes, std::size_t limit,
               Run run) {
  std::string chunk(ReadChunk, '\0');
  for (;;) {
    std::size_t got = 0;
    // Never more than one byte beyond the limit.
    const std::size_t size = std::min(chunk.size(), limit + 1 - bytes.size());
    const int err = run([&] {
      got = 0;
      return handle == NotOpen ? EBADF : fs.read(handle, chunk.data(), size, got);
    });
    if (err != 0 || got == 0) return err;
    bytes.append(chunk, 0, got);
    if (bytes.size() > limit) return EFBIG;
  }
}

enum class Step { Create, Write, Mode, Sync, Close, Rename };

// The steps of a replacement of `target`: a temporary file of its own
// (`temp`), the bytes, the old file's mode, flushed, closed, renamed over
// the old file; or, where the file system writes the old file in place
// (`temp` stays ""), the bytes, flushed and closed. `run(step, operation)`
// carries out one step (an operation that returns an errno value) and says
// whether to go on; a step after a skipped one fails on the handle that is
// not open. The caller removes `temp` when this gives up.
template <typename Run>
bool replace_steps(platform::FileSystem& fs, const std::string& target, const std::string& bytes,
                   int& handle, std::string& temp, Run run) {
  bool in_place = false;
  const auto on_handle = [&](auto operation) {
    return [&, operation] { return handle == NotOpen ? EBADF : operation(); };
  };
  return run(Step::Create,
             [&] {
               int h = NotOpen;
               std::string name;
               const int err = fs.create_temporary(target, name, h);
               if (err == 0) {
                 handle = h;
                 in_place = fs.in_place(h);
                 if (!in_place) temp = name;
               }
               return err;
             }) &&
         run(Step::Write,
             on_handle([&] { return fs.write(handle, bytes.data(), bytes.size()); })) &&
         run(Step::Mode, on_handle([&] { return fs.take_mode(handle, target); })) &&
         run(Step::Sync, on_handle([&] { return fs.sync(handle); })) &&
         run(Step::Close, on_handle([&] { return fs.close(handle); })) && run(Step::Rename, [&] {
           if (in_place) return 0;
           return temp.empty() ? EBADF : fs.rename(temp, target);
         });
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
    if (is_temporary_name(e.disk)) continue;
    if (matches_pattern(pattern, e.shown)) names.push_back(e.shown);
  }
  return true;
}

bool is_temporary_name(const std::string& disk_file) {
  const std::size_t slash = disk_file.rfind('/');
  const std::string base = slash == std::string::npos ? disk_file : disk_file.substr(slash + 1);
  const std::string prefix = platform::TemporaryPrefix, suffix = platform::TemporarySuffix;
  return base.size() >= prefix.size() + suffix.size() &&
         base.compare(0, prefix.size(), prefix) == 0 &&
         base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool read_whole_file(Editor& ed, const std::string& name, std::string& bytes, std::size_t limit) {
  platform::FileSystem& fs = ed.platform.files();
  const std::string path = disk_name(fs, name);
  bytes.clear();
  int handle = NotOpen;
  int refusal = 0;
  const Attempt opened = attempt(ed, [&] {
    int h = NotOpen;
    const int err = fs.open_read(path, h);
    if (err == 0) handle = h;
    // Not a file to read: no retry can change that.
    if (refused_for_reading(err)) refusal = err;
    return refusal != 0 ? 0 : err;
  });
  if (opened == Attempt::GivenUp) return false;
  if (handle != NotOpen) ed.waits.open_handles.push_back(handle);
  bool given_up = false;
  if (refusal == 0) {
    // A skipped read ends the reading with the bytes read so far.
    const int err = read_steps(fs, handle, bytes, limit, [&](auto operation) {
      const Attempt a = attempt(ed, operation);
      given_up = a == Attempt::GivenUp;
      return a == Attempt::Done ? 0 : ECANCELED;
    });
    if (err == EFBIG) refusal = err;
  }
  // The bytes are all there; a failing close of a file that was only read
  // loses nothing.
  drop_file(ed, handle);
  if (given_up) return false;
  if (refusal != 0) {
    report_bad_file(ed, name);
    return false;
  }
  return true;
}

bool replace_file(Editor& ed, const std::string& name, const std::string& bytes) {
  platform::FileSystem& fs = ed.platform.files();
  const std::string target = disk_name(fs, name);
  std::string temp;
  int handle = NotOpen;
  const bool done = replace_steps(fs, target, bytes, handle, temp, [&](Step step, auto operation) {
    if (step == Step::Close) {
      // Never repeated: after a failed close the handle is gone all the
      // same, and the data may not all have reached the medium.
      const int err = operation();
      forget_handle(ed, handle);
      handle = NotOpen;
      if (err != 0) abandon_file_operation(ed);
      return err == 0;
    }
    const Attempt a = attempt(ed, operation);
    if (step == Step::Create && handle != NotOpen) ed.waits.open_handles.push_back(handle);
    return step == Step::Rename ? a == Attempt::Done : a != Attempt::GivenUp;
  });
  if (done) return true;
  drop_file(ed, handle);
  if (!temp.empty()) fs.remove(temp);
  return false;
}

int read_file_quietly(platform::FileSystem& fs, const std::string& disk_file, std::string& bytes,
                      std::size_t limit) {
  bytes.clear();
  int handle = NotOpen;
  if (const int err = fs.open_read(disk_file, handle); err != 0) return err;
  const int err = read_steps(fs, handle, bytes, limit, [](auto operation) { return operation(); });
  fs.close(handle);
  return err;
}

int replace_file_quietly(platform::FileSystem& fs, const std::string& disk_file,
                         const std::string& bytes) {
  std::string temp;
  int handle = NotOpen;
  int failure = 0;
  const bool done =
      replace_steps(fs, disk_file, bytes, handle, temp, [&](Step step, auto operation) {
        failure = operation();
        if (step == Step::Close) handle = NotOpen;
        return failure == 0;
      });
  if (done) return 0;
  if (handle != NotOpen) fs.close(handle);
  if (!temp.empty()) fs.remove(temp);
  return failure;
}

}  // namespace files
