// app/picture_folder.h: the sample pictures in the folder the editor works in.
#pragma once

#include <string>
#include <vector>

namespace platform {
class FileSystem;
}

namespace app {

// Copies every sample picture that the current folder lacks (a name that
// differs only in case counts as there) from the other places the intro
// looks in, through the file writer; a file already there is never
// replaced; a sample found nowhere is left out. `copied` receives the
// names copied. False, with the file and what failed in `error`, when the
// folder cannot be listed or a sample cannot be written.
bool copy_missing_samples(platform::FileSystem& fs, std::vector<std::string>& copied,
                          std::string& error);

}  // namespace app
