// main/web_main.cpp: the editor on a web page.
//
// The page's folder in the browser is the current directory. A restart
// builds a fresh editor at once, an end leaves the last screen on the page,
// which offers to start the program again. The recovery copies live beside
// the saved files, in a folder of its own that the page does not list: one
// for each tab, which holds the Web Lock of its id while it is open.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "app/editor.h"
#include "app/program.h"
#include "app/start_choices.h"
#include "files/ani_format.h"
#include "files/file_ops.h"
#include "platform/command_line.h"
#include "platform/language_choice.h"
#include "platform/recovery_copies.h"
#include "platform/web/web_files.h"
#include "platform/web/web_locks.h"
#include "platform/web/web_platform.h"

// The page passes the choices of its side panel as "--lang NAME" and
// "--size WxH", its only words; a wrong one is reported and left out.
int main(int argc, char** argv) {
  platform::CommandLine args;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string word = argv[i];
    if (word == platform::LanguageOption.name || word == app::SizeOption.name)
      args.values[word] = argv[i + 1];
  }
  pictures::Settings settings;
  std::string error;
  if (!platform::choose_language(args, nullptr, settings.language, error))
    std::fprintf(stderr, "aniedit: %s\n", error.c_str());
  if (!app::choose_start(args, settings, error))
    std::fprintf(stderr, "aniedit: %s\n", error.c_str());
  auto platform = std::make_unique<platform::web::WebPlatform>();
  std::unique_ptr<platform::RecoveryCopies> recovery;
  if (!platform::web::open_folder())
    std::fprintf(stderr, "aniedit: cannot enter %s\n", platform::web::FolderPath);
  else if (::mkdir("recovery", 0700) == 0 || errno == EEXIST) {
    const std::string tab = platform::random_letters();
    recovery = std::make_unique<platform::RecoveryCopies>(
        "recovery", tab, platform::web::hold_tab_lock(tab), &platform->files());
  }
  // An upload is checked by the loader's rules and written by the safe
  // writer into the current directory.
  platform::PosixFileSystem plain_files;
  platform::web::WebPlatform::Uploads uploads;
  uploads.check = [&plain_files](const std::string& path) -> std::string {
    std::string bytes;
    const int err = files::read_file_quietly(plain_files, path, bytes);
    if (err == EFBIG) return "more than " + std::to_string(files::MaxReadBytes) + " bytes";
    if (err != 0) return std::strerror(err);
    files::AniSet set;
    std::string error;
    return files::parse_ani(bytes, set, error) ? std::string() : error;
  };
  uploads.store = [&plain_files](const std::string& path, const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') return EINVAL;
    std::string bytes;
    const int err = files::read_file_quietly(plain_files, path, bytes);
    return err != 0 ? err : files::replace_file_quietly(plain_files, name, bytes);
  };
  platform->take_uploads(std::move(uploads));
  app::ProgramHooks hooks;
  // Leaving the page asks first while the pictures hold unsaved changes.
  hooks.prepare = [&platform, &recovery](Editor& ed) {
    platform->watch_unsaved_pictures(
        [&ed] { return ed.files.editor_open && ed.history.unsaved(); });
    ed.files.recovery.copies = recovery.get();
    ed.files.recovery.path = recovery ? recovery->own_copy() : "";
  };
  // The editor stays until the restart: the page shows its last screen; its
  // pictures end with the program.
  hooks.again = [&platform](Editor&, const app::Ending& ending) {
    platform->watch_unsaved_pictures(nullptr);
    platform->wait_for_restart(ending.failure);
    return true;
  };
  app::StartOptions options;
  options.settings = settings;
  return app::run_program(*platform, "aniedit", options, hooks);
}
