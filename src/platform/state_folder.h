// platform/state_folder.h: where the editor keeps what outlives a run.
#pragma once

#include <string>

namespace platform {

// The recovery copy of the current working folder:
// ${XDG_STATE_HOME:-$HOME/.local/state}/aniedit/recovery/NAME.ani, where NAME
// is the folder's absolute path with "%" and "/" escaped (a long path: its
// end and a hash of all of it), so that two folders never share one. Makes
// the directories; "" when there is no state folder or it cannot be made.
std::string recovery_file_for_working_folder();

}  // namespace platform
