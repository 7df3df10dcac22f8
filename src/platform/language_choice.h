// platform/language_choice.h: the language the user asked for at start-up.
#pragma once

#include <string>

#include "platform/command_line.h"
#include "texts/texts.h"

namespace platform {

// The option of every program that shows the editor.
constexpr OptionSpec LanguageOption{"--lang", "LANG",
                                    "show the texts in English (en) or German (de, the default);\n"
                                    "without it the environment variable ANIEDIT_LANG chooses"};

// The language of the program's texts: the value of --lang when it was
// given, else `environment_value` (ANIEDIT_LANG; may be null), else German.
// Returns false, with a message for the user, for a name of no known
// language.
bool choose_language(const CommandLine& args, const char* environment_value,
                     texts::Language& language, std::string& error);

}  // namespace platform
