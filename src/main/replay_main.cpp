// aniedit-replay: the editor on a virtual clock, driven by a script.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/editor.h"
#include "app/program.h"
#include "app/start_choices.h"
#include "checks/checks.h"
#include "platform/command_line.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/script.h"
#include "platform/language_choice.h"
#include "platform/recovery_copies.h"
#include "platform/start_folder.h"

namespace {

constexpr platform::OptionSpec Options[] = {
    {"--sounds", "FILE", "write every tone (time, frequency, duration) to FILE"},
    {"--check", nullptr, "check the editor's invariants after every action"},
    {"--open", "PATH",
     "start as \"aniedit PATH\" starts: in the folder PATH, or in\n"
     "the folder of the picture file PATH, opened after the intro"},
    platform::LanguageOption,
    app::SizeOption,
    app::ConnectedOption,
};

platform::ProgramSpec program() {
  return {"aniedit-replay",
          "SCRIPT",
          "Runs aniedit without a window on a virtual clock, driven by the commands\n"
          "of SCRIPT (wait, move, buttons, click, key, wheel, type, shot, dump),\n"
          "one a line. The script is read before --open changes the folder; the\n"
          "files that its shot and dump commands write are then relative to that\n"
          "folder.\n"
          "Exit status: 0 when the script is done or the program ended, 1 when it\n"
          "could not start, 2 for a wrong call or a malformed script, 3 for a\n"
          "failed check.\n",
          Options,
          1,
          1};
}

void write_sounds(const std::string& path, const platform::HeadlessPlatform& p) {
  // An empty path means that no sounds were asked for, and no file is made.
  if (path.empty()) return;
  std::ofstream out(path);
  for (const platform::SoundRecord& s : p.sounds()) {
    char line[96];
    // A tone at 1.5 s of 440 Hz for 0.25 s becomes "1.500 440 0.2500"; the frequency is rounded to
    // whole hertz.
    std::snprintf(line, sizeof line, "%.3f %.0f %.4f\n", s.time_s, s.frequency_hz, s.duration_s);
    out << line;
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::CommandLine args;
  // A status of 0 or more is the exit status of a call that ends here; a negative one lets the
  // program go on.
  if (const int status = platform::read_command_line(program(), argc, argv, args); status >= 0)
    return status;
  const std::string script_path = args.operands[0];
  std::string sounds_path = args.value("--sounds");
  const bool check = args.has("--check");
  // Opened before --open changes the folder, so a relative path counts from where the program was
  // started.
  std::ifstream file(script_path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "aniedit-replay: cannot read %s\n", script_path.c_str());
    return 2;
  }
  // The script is checked whole before anything runs, then read again as
  // the program consumes it; one that cannot be read twice (a pipe) is
  // kept in memory.
  std::stringstream kept;
  const bool seekable = file.tellg() >= 0;
  if (!seekable) kept << file.rdbuf();
  std::istream& in = seekable ? static_cast<std::istream&>(file) : kept;
  std::string error;
  std::size_t event_lines = 0;
  // Holds error by reference, so it prints the text that stands there when it is called, also at
  // the end of main for a failure during the run.
  auto script_error = [&] {
    std::fprintf(stderr, "%s:%s\n", script_path.c_str(), error.c_str());
    return 2;
  };
  if (!platform::check_script(in, error, event_lines)) return script_error();
  // The check has read to the end and may leave the stream in a failed state, in which seekg would
  // do nothing but fail.
  in.clear();
  if (!in.seekg(0)) {
    std::fprintf(stderr, "aniedit-replay: cannot read %s twice\n", script_path.c_str());
    return 2;
  }
  platform::ScriptReader reader(in);
  std::vector<platform::ScriptEvent> events;
  // Only the first events are read here; the callback given to set_more_events fetches the rest
  // while the program runs.
  if (!reader.more(events, error)) return script_error();
  pictures::Settings settings;
  if (!platform::choose_language(args, std::getenv("ANIEDIT_LANG"), settings.language, error)) {
    std::fprintf(stderr, "aniedit-replay: %s\n", error.c_str());
    return platform::ExitWrongCall;
  }
  if (!app::choose_start(args, settings, error)) {
    std::fprintf(stderr, "aniedit-replay: %s\n", error.c_str());
    return platform::ExitWrongCall;
  }
  app::StartOptions options;
  if (args.has("--open")) {
    // The sounds file is named from where the program was started.
    std::error_code ec;
    if (!sounds_path.empty()) sounds_path = std::filesystem::absolute(sounds_path, ec).string();
    if (!platform::enter_start_folder(args.value("--open"), options.open_file, error)) {
      std::fprintf(stderr, "aniedit-replay: %s\n", error.c_str());
      return 1;
    }
  }

  // --check: the invariants of the editor after every action and pass of
  // the main loop, and every file the program writes.
  platform::PosixFileSystem disk;
  // The order of declaration matters: watched wraps disk, and checks and platform point to
  // watched, so the reverse order of destruction keeps each one alive for its users.
  checks::WatchedFileSystem watched(disk);
  checks::InvariantChecks checks(&watched);
  platform::HeadlessPlatform platform(std::move(events), check ? &watched : nullptr);
  platform.set_stop_at_end(true);
  // A line that fails now was changed since the check: the replay stops.
  bool changed = false;
  platform.set_more_events([&](std::vector<platform::ScriptEvent>& more) {
    // After a failure, changed keeps the reader from being asked again, and the emptied list gives
    // the platform nothing more to play.
    if (!changed && !reader.more(more, error)) {
      changed = true;
      more.clear();
    }
  });
  // The end of the script is a crash: a recovery copy written stays.
  const auto recovery = platform::RecoveryCopies::for_working_folder();
  options.settings = settings;
  app::ProgramHooks hooks;
  hooks.prepare = [&](Editor& ed) {
    // The editor gets a bare pointer; recovery stays the owner and lives until main returns, past
    // the end of run_program.
    ed.files.recovery.copies = recovery.get();
    ed.files.recovery.path = recovery->own_copy();
    if (check) checks::install_checks(ed, checks);
  };
  try {
    const int status = app::run_program(platform, "aniedit-replay", options, hooks);
    write_sounds(sounds_path, platform);
    // Lines left are those the platform holds unplayed plus those not yet read: of 100 lines with
    // 60 read and 10 of them waiting, 10 + 40 = 50.
    std::printf("program ended with %zu script lines left\n",
                platform.lines_left() + (event_lines - reader.event_lines()));
    return status;
  } catch (const checks::CheckFailed& f) {
    // A failed check writes no sounds file, unlike the other two ways out.
    std::printf("check failed at script line %d: %s\n", platform.last_line(), f.what.c_str());
    return 3;
  } catch (const platform::ScriptFinished&) {
    write_sounds(sounds_path, platform);
    // A script that changed under the run ends with the reader's message and status 2, a finished
    // one with 0.
    return changed ? script_error() : 0;
  }
}
