// tools/monkey/run.cpp: running the editor in-process on a generated or a
// given script, with the invariant checks, and shrinking a failing script.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "app/editor.h"
#include "app/program.h"
#include "checks/checks.h"
#include "faults.h"
#include "files/file_ops.h"
#include "monkey.h"
#include "platform/headless/headless_platform.h"
#include "platform/recovery_copies.h"

namespace monkey {
namespace {

// Beside the scratch files, not among them.
constexpr const char* RecoveryDir = "state";

// What the neighbour's copy holds: no picture file, only its own bytes.
constexpr const char* NeighbourBytes = "a copy of another editor that runs\n";

// Another editor of the working folder, running while the session runs: a
// process that holds its recovery copy, which the session's editor must
// never remove (not by N, a save, a load or END, nor by a start).
class Neighbour {
 public:
  Neighbour() {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(done_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(done_[1]);
      const auto copies = platform::RecoveryCopies::for_working_folder();
      platform::PosixFileSystem disk;
      char byte = copies->own_copy().empty() ||
                          files::replace_file_quietly(disk, copies->own_copy(), NeighbourBytes) != 0
                      ? '0'
                      : '1';
      if (::write(ready[1], &byte, 1) == 1 && byte == '1') {
        const std::string path = copies->own_copy();
        if (::write(ready[1], path.data(), path.size()) < 0) byte = '0';
      }
      ::close(ready[1]);
      // Until the session has ended (the pipe closes).
      while (::read(done_[0], &byte, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    if (pid_ > 0 && ::read(ready[0], &byte, 1) == 1 && byte == '1') {
      char path[4096];
      const ssize_t n = ::read(ready[0], path, sizeof path);
      if (n > 0) copy_.assign(path, static_cast<std::size_t>(n));
    }
    ::close(ready[0]);
  }
  ~Neighbour() {
    ::close(done_[1]);
    ::close(done_[0]);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  Neighbour(const Neighbour&) = delete;
  Neighbour& operator=(const Neighbour&) = delete;

  // "" while its copy is as it wrote it; else what happened to it.
  std::string trouble() const {
    if (copy_.empty()) return "the neighbouring editor could not write its copy";
    std::string bytes;
    platform::PosixFileSystem disk;
    if (files::read_file_quietly(disk, copy_, bytes) != 0)
      return "the copy of another running editor was removed";
    if (bytes != NeighbourBytes) return "the copy of another running editor was replaced";
    return "";
  }

 private:
  pid_t pid_ = -1;
  int done_[2] = {-1, -1};
  std::string copy_;
};

int count_lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The files of a session: the real ones beneath the watch of the checks,
// and above them the faults, which the checks' own reading never meets.
struct SessionFiles {
  SessionFiles(std::uint64_t seed, int percent) : faulty(watched, disk, seed, percent) {}
  platform::FileSystem& top() { return faulty; }

  CuttingFileSystem disk;
  checks::WatchedFileSystem watched{disk};
  FaultyFiles faulty;
  checks::InvariantChecks checks{&watched};
};

// Runs the whole program as aniedit-replay --check does: started again
// after a restart, until the script ends, the program ends or a check fails.
// The faults begin once the editor is open, at its first check.
RunResult run(platform::HeadlessPlatform& platform, SessionFiles& files, Editor*& current,
              RunResult result = {}) {
  checks::InvariantChecks& checks = files.checks;
  int checked = 0;
  // The recovery copies outside the working folder, the session's offered
  // back after a restart; the checks compare it with the store whenever it
  // is written. Beside it the copy of a neighbouring editor that runs.
  ::mkdir(RecoveryDir, 0700);
  char here[4096] = {};
  if (::getcwd(here, sizeof here) != nullptr)
    ::setenv("XDG_STATE_HOME", (std::string(here) + "/" + RecoveryDir).c_str(), 1);
  const Neighbour neighbour;
  const auto copies = platform::RecoveryCopies::for_working_folder();
  app::ProgramHooks hooks;
  hooks.prepare = [&](Editor& ed) {
    ed.files.recovery.copies = copies.get();
    ed.files.recovery.path = copies->own_copy();
    current = &ed;
    files.faulty.arm(false);
    ed.check = [&files, &checks, &checked, &result](Editor& e, const char* after) {
      ++checked;
      ++result.actions[after];
      checks(e, after);
      files.faulty.arm(true);
    };
  };
  hooks.again = [&result](Editor&, const app::Ending& ending) {
    result.failed = true;
    result.what = ending.failure.empty()
                      ? "the program ended with status " + std::to_string(ending.status)
                      : "exception: " + ending.failure;
    return false;
  };
  try {
    app::run_program(platform, "aniedit-monkey", {}, hooks);
  } catch (const platform::ScriptFinished&) {
  } catch (const checks::CheckFailed& f) {
    result.failed = true;
    result.what = f.what;
  }
  current = nullptr;
  if (const std::string trouble = neighbour.trouble(); !result.failed && !trouble.empty()) {
    result.failed = true;
    result.what = trouble;
  }
  result.line = platform.last_line();
  result.files = checks.files_checked();
  result.faults = files.faulty.faults();
  result.passes = checked;
  result.program_s = platform.time_s() - platform::HeadlessPlatform::StartTime_s;
  return result;
}

std::vector<platform::ScriptEvent> parse(const std::string& script) {
  std::vector<platform::ScriptEvent> events;
  std::string error;
  if (!platform::parse_script(script, events, error)) throw std::runtime_error(error);
  return events;
}

// The failure with its numbers left out: shrinking keeps a script that
// fails in the same way, wherever the broken pixel now lies.
std::string failure_kind(const std::string& what) {
  std::string kind;
  for (char c : what)
    if (!std::isdigit(static_cast<unsigned char>(c))) kind += c;
  return kind;
}

// Ends every shortened script: without it the script would end while the
// action started by its last line still runs, before the checks after it.
constexpr const char* Epilogue = "wait 10\n";

std::string join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace

std::string faults_line(std::uint64_t seed, int percent) {
  return "# faults " + std::to_string(seed) + " " + std::to_string(percent) + "\n";
}

bool read_faults_line(const std::string& script, std::uint64_t& seed, int& percent) {
  unsigned long long s = 0;
  int p = 0;
  if (std::sscanf(script.c_str(), "# faults %llu %d", &s, &p) != 2 || p < 0 || p > 100)
    return false;
  seed = s;
  percent = p;
  return true;
}

RunResult run_monkey(std::uint64_t seed, long events, std::string& script,
                     const std::string& stream, int fault_percent) {
  SessionFiles files(seed, fault_percent);
  platform::HeadlessPlatform platform(parse(""), &files.top());
  platform.set_stop_at_end(true);
  std::ofstream out;
  if (!stream.empty()) out.open(stream, std::ios::binary);
  if (fault_percent > 0) {
    const std::string first = faults_line(seed, fault_percent);
    script += first;
    if (out.is_open()) out << first << std::flush;
  }

  Generator generator(seed);
  Editor* current = nullptr;
  long made = 0;
  int lines = 0;
  double offset_s = 0;  // script time before this gesture, beyond the start
  // The input events made before each gesture, by its first line.
  std::vector<std::pair<int, long>> gestures;
  std::map<std::string, long> views;
  platform.set_more_events([&](std::vector<platform::ScriptEvent>& more) {
    if (made >= events || current == nullptr) return;
    // A program that stops making progress (a loop that never reads the
    // clock) would hang the soak: the alarm ends it (see aniedit-monkey).
    alarm(300);
    gestures.emplace_back(lines + 1, made);
    const std::string text = generator.next_gesture(*current, made);
    ++views[view_name(generator.last_view())];
    script += text;
    if (out.is_open()) out << text << std::flush;
    more = parse(text);
    // Times are whole 1024ths of a second, so that the shifted times are
    // exactly those of the whole script read at once.
    for (platform::ScriptEvent& e : more) {
      e.time_s += offset_s;
      e.line += lines;
    }
    offset_s = more.back().time_s - platform::HeadlessPlatform::StartTime_s;
    lines += count_lines(text);
  });
  lines = count_lines(script);

  RunResult result = run(platform, files, current);
  result.views = views;
  // The events carried out: those of the gestures before the one of the
  // last line, and that gesture's up to that line.
  result.events = made;
  if (result.failed && !gestures.empty()) {
    auto g = std::upper_bound(gestures.begin(), gestures.end(), result.line,
                              [](int line, const auto& gesture) { return line < gesture.first; });
    if (g != gestures.begin()) --g;
    result.events = g->second;
    std::size_t pos = 0;
    for (int i = 1; i < g->first && pos < script.size(); ++i) pos = script.find('\n', pos) + 1;
    for (int line = g->first; line <= result.line && pos < script.size(); ++line) {
      if (script.compare(pos, 5, "wait ") != 0) ++result.events;
      pos = script.find('\n', pos) + 1;
    }
  }
  return result;
}

RunResult run_script(const std::string& script) {
  std::uint64_t seed = 0;
  int percent = 0;
  read_faults_line(script, seed, percent);
  SessionFiles files(seed, percent);
  platform::HeadlessPlatform platform(parse(script), &files.top());
  Editor* current = nullptr;
  platform.set_stop_at_end(true);
  return run(platform, files, current);
}

std::string shrink_script(const std::string& script, const std::string& scratch_base) {
  namespace fs = std::filesystem;
  const fs::path home = fs::current_path();
  int tries = 0;
  auto fails_alike = [&](const std::vector<std::string>& lines, const std::string& kind,
                         RunResult* result) {
    const fs::path dir = fs::path(scratch_base) / ("try-" + std::to_string(tries++));
    fs::remove_all(dir);
    prepare_scratch_dir(dir.string());
    fs::current_path(dir);
    // Time for the action of the last line to end and be checked.
    RunResult r = run_script(join(lines) + Epilogue);
    fs::current_path(home);
    fs::remove_all(dir);
    if (result != nullptr) *result = r;
    return r.failed && (kind.empty() || failure_kind(r.what) == kind);
  };

  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < script.size();) {
    const std::size_t end = script.find('\n', pos);
    lines.push_back(script.substr(pos, end == std::string::npos ? end : end - pos));
    pos = end == std::string::npos ? script.size() : end + 1;
  }
  RunResult first;
  if (!fails_alike(lines, "", &first)) throw std::runtime_error("the script does not fail");
  const std::string kind = failure_kind(first.what);
  // Nothing after the line that failed matters.
  if (first.line > 0 && first.line < static_cast<int>(lines.size())) lines.resize(first.line);
  if (!fails_alike(lines, kind, nullptr)) throw std::runtime_error("the script fails only in full");

  // Remove ever smaller runs of lines while the script still fails alike.
  for (std::size_t chunk = std::max<std::size_t>(1, lines.size() / 2);;) {
    bool removed = false;
    for (std::size_t start = 0; start < lines.size();) {
      std::vector<std::string> shorter(lines.begin(), lines.begin() + start);
      shorter.insert(shorter.end(), lines.begin() + std::min(lines.size(), start + chunk),
                     lines.end());
      RunResult r;
      if (fails_alike(shorter, kind, &r)) {
        lines = shorter;
        if (r.line > 0 && r.line < static_cast<int>(lines.size())) lines.resize(r.line);
        removed = true;
      } else {
        start += chunk;
      }
    }
    if (chunk == 1 && !removed) break;
    if (!removed) chunk = std::max<std::size_t>(1, chunk / 2);
  }
  RunResult last;
  fails_alike(lines, kind, &last);
  return "# " + last.what + "\n" + join(lines) + Epilogue;
}

}  // namespace monkey
