// platform/web/web_locks.h: the Web Lock that a tab holds for its recovery
// copy while it is open.
#pragma once

#include <string>
#include <vector>

namespace platform::web {

// Takes the Web Lock of `id` for as long as the tab is open (waiting until
// it is granted) and returns the ids whose locks other tabs of the page
// hold. Without the Web Locks API: none.
std::vector<std::string> hold_tab_lock(const std::string& id);

}  // namespace platform::web
