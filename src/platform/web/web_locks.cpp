#include "platform/web/web_locks.h"

#include <emscripten.h>

#include <array>

// clang-format off

// Module.anieditTabLock: busy until the lock is granted and the locks held
// have been queried; `held` the other tabs' ids, separated by commas. The
// lock's callback never resolves, so that the lock goes with the tab.
EM_JS(void, aniedit_hold_tab_lock, (const char* prefix, const char* id), {
  const start = UTF8ToString(prefix);
  const name = start + UTF8ToString(id);
  const state = Module.anieditTabLock = {busy : true, held : ""};
  if (!navigator.locks) {
    state.busy = false;
    return;
  }
  navigator.locks.request(name, () => {
    navigator.locks.query()
        .then((s) => {
          state.held = s.held.map((l) => l.name)
                           .filter((n) => n.startsWith(start) && n !== name)
                           .map((n) => n.substring(start.length))
                           .join(",");
        })
        .catch(() => {})
        .finally(() => { state.busy = false; });
    return new Promise(() => {});
  }).catch(() => { state.busy = false; });
});

EM_JS(int, aniedit_tab_lock_busy, (), { return Module.anieditTabLock.busy ? 1 : 0; });

EM_JS(void, aniedit_tab_locks_held, (char* out, int size), {
  stringToUTF8(Module.anieditTabLock.held, out, size);
});

// clang-format on

namespace platform::web {
namespace {

constexpr unsigned PollInterval_ms = 5;
constexpr const char* LockPrefix = "aniedit-recovery-";

}  // namespace

std::vector<std::string> hold_tab_lock(const std::string& id) {
  aniedit_hold_tab_lock(LockPrefix, id.c_str());
  while (aniedit_tab_lock_busy() != 0) emscripten_sleep(PollInterval_ms);
  std::array<char, 16384> held{};
  aniedit_tab_locks_held(held.data(), static_cast<int>(held.size()));
  std::vector<std::string> ids;
  std::string id_now;
  for (const char* c = held.data();; ++c) {
    if (*c == ',' || *c == '\0') {
      if (!id_now.empty()) ids.push_back(id_now);
      id_now.clear();
      if (*c == '\0') break;
    } else {
      id_now += *c;
    }
  }
  return ids;
}

}  // namespace platform::web
