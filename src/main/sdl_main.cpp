// main/sdl_main.cpp: the editor in an SDL2 window.
//
// The command line names the folder to work in, or a picture file to open
// after the intro. One window for the whole run; a restart builds a fresh
// editor on it.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "app/program.h"
#include "platform/command_line.h"
#include "platform/language_choice.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/start_folder.h"
#include "platform/state_folder.h"
#include "state/editor.h"

namespace {

// The options besides --help and --version, one row each; main reads their
// values from the CommandLine.
constexpr std::array<platform::OptionSpec, 1> Options{platform::LanguageOption};

platform::ProgramSpec program() {
  return {"aniedit",
          "[FILE.ANI | FOLDER]",
          "A sprite and animation editor: twelve pictures of 8 x 8 to 50 x 50 pixels\n"
          "in the 16 VGA colours, painted in an enlarged grid, played as an\n"
          "animation, saved as .ANI files and exported as a QBasic program.\n\n"
          "The editor works in the current folder, or in FOLDER; with FILE.ANI it\n"
          "works in the file's folder and opens the file after the intro. It needs\n"
          "a desktop session (X11 or Wayland); aniedit-replay runs it without one.\n"
          "Exit status: 0 after END, 1 when it cannot start, 2 for a wrong call.\n",
          Options,
          0,
          1};
}

}  // namespace

int main(int argc, char** argv) {
  platform::CommandLine args;
  if (const int status = platform::read_command_line(program(), argc, argv, args); status >= 0)
    return status;
  app::StartOptions options;
  std::string error;
  Settings settings;
  if (!platform::choose_language(args, std::getenv("ANIEDIT_LANG"), settings.language, error)) {
    std::fprintf(stderr, "aniedit: %s\n", error.c_str());
    return platform::ExitWrongCall;
  }
  if (!args.operands.empty() &&
      !platform::enter_start_folder(args.operands[0], options.open_file, error)) {
    std::fprintf(stderr, "aniedit: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<platform::sdl::SdlPlatform> platform;
  try {
    platform = std::make_unique<platform::sdl::SdlPlatform>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aniedit: %s\n", e.what());
    return 1;
  }
  const std::string recovery = platform::recovery_file_for_working_folder();
  options.settings = settings;
  app::ProgramHooks hooks;
  hooks.prepare = [&recovery](Editor& ed) { ed.files.recovery.path = recovery; };
  return app::run_program(*platform, "aniedit", options, hooks);
}
