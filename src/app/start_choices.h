// app/start_choices.h: the options of the editor's programs that shape the
// editor itself (the start size, connected strokes).
#pragma once

#include <string>

#include "app/editor.h"
#include "platform/command_line.h"

namespace app {

constexpr platform::OptionSpec SizeOption{
    "--size", "WxH",
    "start with pictures of W x H pixels (8 to 50 each), as if set with WIDTH and HIGHT"};
constexpr platform::OptionSpec ConnectedOption{
    "--connected", nullptr,
    "start with connected strokes: a held button paints every box on the\n"
    "line between two pointer positions (key S turns it on and off)"};

// Reads "WxH" (or "WXH") with both numbers 8 to 50; false, with a message
// for the user, for anything else.
bool read_picture_size(const std::string& text, int& width, int& height, std::string& error);

// Takes --size and --connected from `args` into `settings`; false, with a
// message for the user, for a wrong size.
bool choose_start(const platform::CommandLine& args, pictures::Settings& settings,
                  std::string& error);

}  // namespace app
