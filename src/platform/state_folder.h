// platform/state_folder.h: where the editor keeps what outlives a run.
#pragma once

#include <string>

namespace platform {

// ${XDG_STATE_HOME:-$HOME/.local/state}/aniedit ("" when neither names an
// absolute folder). Not made here.
std::string state_folder();

// The current directory's absolute path; "" when it cannot be told.
std::string working_folder();

// Makes `path` and every missing folder above it (mode 0700), and makes
// sure that `path` itself is a folder of the user's own (no link) with mode
// 0700, setting the mode where it differs: 0 or the errno value (EPERM for
// a folder of another user, ENOTDIR for something else at the name).
int make_private_folder(const std::string& path);

// A path as one file name: "%" and "/" escaped, and a long one cut to its
// end and a hash of all of it, so that two paths never share one name.
std::string escaped_path(const std::string& path);

}  // namespace platform
