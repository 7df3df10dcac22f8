// animation/intro.h: the start-up intro with the sample pictures.
#pragma once

#include <string>
#include <vector>

namespace platform {
class FileSystem;
}

namespace animation {

struct Editor;

// The four sample files, in the order the intro reads them first.
inline constexpr const char* SampleFiles[] = {"gehen2.ani", "gehen3.ani", "opa1.ani", "opa2.ani"};

// Shows the sample pictures and walks a figure across the screen: phase 1
// until SPACE or one walk there and back, phase 2 until SPACE. A missing or
// unreadable sample file ends the program through the disk-error handling.
void run_intro(Editor& ed);

// Where a sample file is looked for, in order: the current directory (with
// the spelling found there, ignoring case), beside the executable, and the
// installed data directory.
std::vector<std::string> sample_file_places(Editor& ed, const std::string& name);
std::vector<std::string> sample_file_places(platform::FileSystem& fs, const std::string& name);

}  // namespace animation
