// main/sdl_main.cpp: the editor in an SDL2 window.
//
// The command line names the folder to work in, or a picture file to open
// after the intro; without either the editor works in the picture folder. One window for the whole
// run; a restart builds a fresh editor on it.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/editor.h"
#include "app/picture_folder.h"
#include "app/program.h"
#include "app/start_choices.h"
#include "platform/command_line.h"
#include "platform/language_choice.h"
#include "platform/picture_folder.h"
#include "platform/recovery_copies.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/start_folder.h"

namespace {

// The options besides --help and --version, one row each; main reads their
// values from the CommandLine.
constexpr std::array<platform::OptionSpec, 3> Options{platform::LanguageOption, app::SizeOption,
                                                      app::ConnectedOption};

platform::ProgramSpec program() {
  return {"aniedit",
          "[FILE.ANI | FOLDER]",
          "A sprite and animation editor: twelve pictures of 8 x 8 to 50 x 50 pixels\n"
          "in the 16 VGA colours, painted in an enlarged grid, played as an\n"
          "animation, saved as .ANI files and exported as a QBasic program.\n\n"
          "The editor works in FOLDER; with FILE.ANI it works in the file's folder\n"
          "and opens the file after the intro. Without either it works in the\n"
          "picture folder, \"aniedit\" in the desktop's picture folder or else\n"
          "~/aniedit, made at the first start with the sample pictures copied in.\n"
          "It needs a desktop session (X11 or Wayland); aniedit-replay runs it\n"
          "without one.\n"
          "Exit status: 0 after END, 1 when it cannot start, 2 for a wrong call.\n",
          Options,
          0,
          1};
}

// Makes the picture folder current: made when missing, the sample pictures
// copied in where they are missing. False when there is none or it cannot
// be entered, said on stderr.
bool enter_picture_folder(platform::FileSystem& files) {
  std::string passed_over, error, ignored;
  const std::string folder = platform::choose_picture_folder(passed_over);
  if (folder.empty()) {
    std::fprintf(stderr, "aniedit: no picture folder outside a source tree; name a folder\n");
    return false;
  }
  if (!platform::make_folder(folder, error) ||
      !platform::enter_start_folder(folder, ignored, error)) {
    std::fprintf(stderr, "aniedit: %s\n", error.c_str());
    return false;
  }
  if (passed_over.empty())
    std::printf("aniedit works in %s\n", folder.c_str());
  else
    std::printf("aniedit works in %s (%s: in a source tree of aniedit)\n", folder.c_str(),
                passed_over.c_str());
  std::vector<std::string> copied;
  if (!app::copy_missing_samples(files, copied, error))
    std::fprintf(stderr, "aniedit: the sample pictures were not copied: %s\n", error.c_str());
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  platform::CommandLine args;
  if (const int status = platform::read_command_line(program(), argc, argv, args); status >= 0)
    return status;
  app::StartOptions options;
  std::string error;
  pictures::Settings settings;
  if (!platform::choose_language(args, std::getenv("ANIEDIT_LANG"), settings.language, error)) {
    std::fprintf(stderr, "aniedit: %s\n", error.c_str());
    return platform::ExitWrongCall;
  }
  if (!app::choose_start(args, settings, error)) {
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
  if (args.operands.empty() && !enter_picture_folder(platform->files())) return 1;
  const auto recovery = platform::RecoveryCopies::for_working_folder();
  options.settings = settings;
  app::ProgramHooks hooks;
  hooks.prepare = [&recovery](Editor& ed) {
    ed.files.recovery.copies = recovery.get();
    ed.files.recovery.path = recovery->own_copy();
  };
  return app::run_program(*platform, "aniedit", options, hooks);
}
