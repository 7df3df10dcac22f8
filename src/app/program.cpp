/*
 * Runs editors one after another, turning whatever start_program throws into a restart, an exit
 * status or a reported failure.
 */
#include "app/program.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "app/editor.h"
#include "app/startup.h"
#include "frame/program_exit.h"

namespace app {

int run_program(platform::Platform& platform, const std::string& name, const StartOptions& options,
                const ProgramHooks& hooks) {
  for (;;) {
    auto ed = std::make_unique<Editor>(platform, options.settings);
    if (hooks.prepare) hooks.prepare(*ed);
    Ending ending;
    try {
      start_program(*ed, options);
    } catch (const frame::RestartProgram&) {
      // Goes straight to the next editor: neither close_open_files nor the `again` hook runs for a
      // restart.
      continue;
    } catch (const frame::EndProgram& e) {
      ending.status = e.status;
    } catch (const std::exception& e) {
      ending.status = 1;
      ending.failure = *e.what() != '\0' ? e.what() : "std::exception";
      // Keeps the report to one line; "a\r\nb" becomes "a", two spaces, "b".
      for (char& c : ending.failure)
        if (c == '\n' || c == '\r') c = ' ';
      std::fprintf(stderr, "%s: %s\n", name.c_str(), ending.failure.c_str());
    }
    close_open_files(*ed);
    // Without an `again` hook the first ending returns.
    if (!hooks.again || !hooks.again(*ed, ending)) return ending.status;
  }
}

}  // namespace app
