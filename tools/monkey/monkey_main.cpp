// aniedit-monkey: random sessions of the whole editor under its invariant
// checks, each in a fresh scratch directory.
//
//   aniedit-monkey [--seed S] [--events N] [--session M | --seeds K]
//                  [--faults P] [--dir DIR] [--save-script FILE] [--stats]
//       N input events (10,000 unless given) in sessions of M (10,000 unless
//       given), or K sessions of N, with the seeds S (1 unless given),
//       S + 1, ... --faults makes P of every hundred file operations of the
//       editor fail (a full disk, a medium error, a refused permission, a
//       write cut short), at calls that the seed decides. A failed check
//       stops with the seed, the event and what failed, and writes the script
//       to monkey-seed-S.txt (or FILE, which is written as the script grows,
//       also when a sanitizer stops the program). --stats counts the
//       gestures by screen and the checks by the action they followed.
//   aniedit-monkey --prepare DIR
//       Writes the scratch files into DIR, to replay a script there with
//       aniedit-replay --check.
//   aniedit-monkey --replay SCRIPT
//       Runs a script in a fresh scratch directory with the checks (and the
//       faults of its first line) and tells what they saw, as --stats does
//       for a session.
//   aniedit-monkey --shrink SCRIPT [--out FILE]
//       The shortest script found that fails like SCRIPT.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "monkey.h"
#include "platform/command_line.h"

namespace {

namespace fs = std::filesystem;

constexpr platform::OptionSpec Options[] = {
    {"--seed", "S", "the first seed (default 1)"},
    {"--events", "N", "events in all (default 10000)"},
    {"--session", "M", "events of one session, each with the next seed (default 10000)"},
    {"--seeds", "K", "K sessions of --events events each"},
    {"--faults", "P", "percent of file operations that fail (0 ... 100, default 0)"},
    {"--dir", "DIR", "the folder the sessions run in (default: a new one, removed after)"},
    {"--save-script", "FILE", "write the session's replay script"},
    {"--stats", nullptr, "print the gestures and checks of each session"},
    {"--prepare", "DIR", "only set up DIR as a session's scratch folder"},
    {"--replay", "SCRIPT", "replay a script the soak wrote, with its faults"},
    {"--shrink", "SCRIPT", "shorten a failing script to the fewest lines that still fail"},
    {"--out", "FILE", "where --shrink writes the shortened script (default: stdout)"},
};
const platform::ProgramSpec Program{
    "aniedit-monkey",
    "",
    "Throws random sessions at the whole editor under its invariant checks.\n",
    Options,
    0,
    0};

// A number of an option, at least `low` and at most `high`; false when it
// is given and is none.
bool number_of(const platform::CommandLine& line, const char* option, long long& value,
               long long low = 0, long long high = LLONG_MAX) {
  if (!line.has(option)) return true;
  const std::string text = line.value(option);
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text.c_str(), &end, 10);
  if (!text.empty() && *end == '\0' && errno == 0 && value >= low && value <= high) return true;
  std::fprintf(stderr, "aniedit-monkey: %s wants a number from %lld to %lld, not \"%s\"\n", option,
               low, high, text.c_str());
  return false;
}

std::string temp_dir() {
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base != nullptr ? base : "/tmp") + "/aniedit-monkey-XXXXXX";
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return templ;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A program that stops making progress would hang the soak: every gesture
// sets the alarm again.
extern "C" void on_alarm(int) {
  const char text[] = "aniedit-monkey: no progress for 5 minutes; the program hangs\n";
  (void)!write(2, text, sizeof text - 1);
  _exit(4);
}

// What the checks saw: the same for a session and the replay of its script.
void print_checks(const monkey::RunResult& r) {
  std::printf("  program time %.4f s, %d checks, %ld files written, %ld file operations failed\n",
              r.program_s, r.passes, r.files, r.faults);
  for (const auto& [after, n] : r.actions)
    std::printf("  checks after %s: %ld\n", after.c_str(), n);
}

// Replays a script in a fresh scratch directory.
int replay(const std::string& script_path) {
  const std::string script = read_text(script_path);
  const fs::path home = fs::current_path();
  const std::string dir = temp_dir();
  monkey::prepare_scratch_dir(dir);
  fs::current_path(dir);
  const monkey::RunResult r = monkey::run_script(script);
  fs::current_path(home);
  fs::remove_all(dir);
  if (r.failed) {
    std::printf("FAILED at script line %d: %s\n", r.line, r.what.c_str());
    return 1;
  }
  std::printf("replayed %s without failure\n", script_path.c_str());
  print_checks(r);
  return 0;
}

int soak(long long first_seed, long long events, long long session, int faults, std::string dir,
         const std::string& save_script, bool stats) {
  const fs::path home = fs::current_path();
  const bool own_dir = dir.empty();
  if (own_dir) dir = temp_dir();
  std::signal(SIGALRM, on_alarm);
  long long total_events = 0;
  const auto start = std::chrono::steady_clock::now();
  long long seed = first_seed;
  for (; total_events < events; ++seed) {
    const fs::path scratch = fs::path(dir) / ("seed-" + std::to_string(seed));
    fs::remove_all(scratch);
    monkey::prepare_scratch_dir(scratch.string());
    const std::string stream = save_script.empty() ? "" : fs::absolute(home / save_script).string();
    const auto seed_start = std::chrono::steady_clock::now();
    fs::current_path(scratch);
    std::string script;
    const monkey::RunResult r = monkey::run_monkey(
        static_cast<std::uint64_t>(seed),
        static_cast<long>(std::min(session, events - total_events)), script, stream, faults);
    alarm(0);
    fs::current_path(home);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - seed_start).count();
    if (r.failed) {
      const std::string file =
          save_script.empty() ? "monkey-seed-" + std::to_string(seed) + ".txt" : save_script;
      std::ofstream(home / file, std::ios::binary) << script;
      std::printf("seed %lld: FAILED at event %ld (script line %d): %s\n", seed, r.events, r.line,
                  r.what.c_str());
      if (faults > 0)
        std::printf(
            "  the script is %s; to replay it with its faults:\n  aniedit-monkey --replay %s\n",
            file.c_str(), (home / file).string().c_str());
      else
        std::printf(
            "  the script is %s; to replay it:\n"
            "  aniedit-monkey --prepare DIR && cd DIR && aniedit-replay --check %s\n",
            file.c_str(), (home / file).string().c_str());
      if (own_dir) fs::remove_all(dir);
      return 1;
    }
    total_events += r.events;
    std::printf("seed %lld: %ld events, %d checks, %ld faults, %.0f s of program time, %.1f s\n",
                seed, r.events, r.passes, r.faults, r.program_s, seconds);
    if (stats) {
      for (const auto& [view, n] : r.views) std::printf("  gestures on %s: %ld\n", view.c_str(), n);
      print_checks(r);
    }
    std::fflush(stdout);
    fs::remove_all(scratch);
  }
  if (own_dir) fs::remove_all(dir);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%lld seeds, %lld events, no failure, %.1f s\n", seed - first_seed, total_events,
              seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::CommandLine line;
  if (const int status = platform::read_command_line(Program, argc, argv, line); status >= 0)
    return status;
  long long seed = 1, events = 10000, session = 10000, seeds = 0, faults = 0;
  if (!number_of(line, "--seed", seed) || !number_of(line, "--seeds", seeds) ||
      !number_of(line, "--session", session, 1) || !number_of(line, "--events", events) ||
      !number_of(line, "--faults", faults, 0, 100))
    return platform::ExitWrongCall;
  const std::string dir = line.value("--dir"), save_script = line.value("--save-script"),
                    prepare = line.value("--prepare"), shrink = line.value("--shrink"),
                    out = line.value("--out"), replay_path = line.value("--replay");
  const bool stats = line.has("--stats");
  try {
    if (!prepare.empty()) {
      monkey::prepare_scratch_dir(prepare);
      return 0;
    }
    if (!replay_path.empty()) return replay(replay_path);
    if (!shrink.empty()) {
      const std::string base = temp_dir();
      const std::string shortest = monkey::shrink_script(read_text(shrink), base);
      fs::remove_all(base);
      if (out.empty())
        std::fputs(shortest.c_str(), stdout);
      else
        std::ofstream(out, std::ios::binary) << shortest;
      return 0;
    }
    if (seeds > 0) {
      session = events;
      events *= seeds;
    }
    return soak(seed, events, session, static_cast<int>(faults), dir, save_script, stats);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aniedit-monkey: %s\n", e.what());
    return 2;
  }
}
