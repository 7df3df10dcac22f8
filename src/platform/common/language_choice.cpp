/*
 * Chooses the language of the texts: the command-line option comes before the environment value,
 * and German stands when neither names one.
 */
#include "platform/language_choice.h"

namespace platform {

bool choose_language(const CommandLine& args, const char* environment_value,
                     texts::Language& language, std::string& error) {
  // Set before any check, so that a caller which carries on after a failure still has a language.
  language = texts::Language::German;
  std::string name, where;
  if (args.has(LanguageOption.name)) {
    name = args.value(LanguageOption.name);
    where = LanguageOption.name;
  } else if (environment_value != nullptr && *environment_value != '\0') {
    name = environment_value;
    where = "ANIEDIT_LANG";
  } else {
    return true;
  }
  if (const auto chosen = texts::language_named(name)) {
    language = *chosen;
    return true;
  }
  error = where + ": unknown language '" + name + "' (de or en)";
  return false;
}

}  // namespace platform
