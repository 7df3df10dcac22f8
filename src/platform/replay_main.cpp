// aniedit-replay: the editor on a virtual clock, driven by a script.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "frame/checks.h"
#include "frame/editor.h"
#include "frame/program_exit.h"
#include "frame/startup.h"
#include "platform/headless/headless_platform.h"

namespace {

// Status 2 stands for a run that never began: wrong arguments, an unreadable script or one that
// does not parse.
int usage() {
  std::fprintf(stderr, "usage: aniedit-replay SCRIPT [--sounds FILE] [--check]\n");
  return 2;
}

void write_sounds(const std::string& path, const platform::HeadlessPlatform& p) {
  if (path.empty()) return;
  std::ofstream out(path);
  for (const platform::SoundRecord& s : p.sounds()) {
    char line[96];
    std::snprintf(line, sizeof line, "%.3f %.0f %.4f\n", s.time_s, s.frequency_hz, s.duration_s);
    out << line;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string script_path, sounds_path;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    // As the last argument, --sounds has no file to take; it then fails the other tests too,
    // because of its dash, and ends in usage().
    if (std::strcmp(argv[i], "--sounds") == 0 && i + 1 < argc)
      sounds_path = argv[++i];
    else if (std::strcmp(argv[i], "--check") == 0)
      check = true;
    else if (argv[i][0] != '-' && script_path.empty())
      script_path = argv[i];
    else
      return usage();
  }
  if (script_path.empty()) return usage();
  std::ifstream in(script_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "aniedit-replay: cannot read %s\n", script_path.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<platform::ScriptEvent> events;
  std::string error;
  if (!platform::parse_script(text.str(), events, error)) {
    std::fprintf(stderr, "%s:%s\n", script_path.c_str(), error.c_str());
    return 2;
  }

  // --check: the invariants of the editor after every action and pass of
  // the main loop, and every file the program writes.
  platform::PosixFileSystem disk;
  frame::WatchedFileSystem watched(disk);
  frame::InvariantChecks checks(&watched);
  // The platform gets the watched files only with --check; otherwise it is given null and
  // `watched` goes unused by it.
  platform::HeadlessPlatform platform(std::move(events), check ? &watched : nullptr);
  platform.set_stop_at_end(true);
  // Each round builds a new Editor on the same platform, so a restart does not load the script
  // again. `ed` lives outside the try block and still exists while a handler runs.
  for (;;) {
    auto ed = std::make_unique<Editor>(platform);
    if (check) frame::install_checks(*ed, checks);
    try {
      frame::start_program(*ed);
    } catch (const frame::CheckFailed& f) {
      // A failed check ends with status 3 and leaves the sounds file unwritten, unlike the two
      // endings below.
      std::printf("check failed at script line %d: %s\n", platform.last_line(), f.what.c_str());
      return 3;
    } catch (const frame::RestartProgram&) {
      continue;
    } catch (const platform::ScriptFinished&) {
      write_sounds(sounds_path, platform);
      return 0;
    } catch (const frame::EndProgram& e) {
      write_sounds(sounds_path, platform);
      std::printf("program ended with %zu script lines left\n", platform.lines_left());
      return e.status;
    }
  }
}
