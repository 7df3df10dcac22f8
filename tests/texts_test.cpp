// The language tables: complete, every text within its field in both
// languages, the German texts as the program always showed them; the yes
// keys; choosing the language at start-up.
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/language_choice.h"

namespace {

using texts::Language;
using texts::Text;

constexpr Language Languages[] = {Language::German, Language::English};

const char* name_of(Language l) { return l == Language::German ? "German" : "English"; }

TEST(Texts, EveryTextFitsItsFieldInBothLanguages) {
  // Runs over every index below TextCount, so a text added to the tables is checked without a
  // change here.
  for (Language language : Languages)
    for (std::size_t i = 0; i < texts::TextCount; ++i) {
      const Text id = static_cast<Text>(i);
      const std::string text = texts::text(language, id);
      const texts::Field field = texts::field(id);
      EXPECT_FALSE(text.empty()) << name_of(language) << " text " << i;
      // Texts use one byte for each character, umlauts included (\x84), so size() is the number of
      // columns needed.
      EXPECT_LE(static_cast<int>(text.size()), field.columns)
          << name_of(language) << " text " << i << ": \"" << text << "\"";
      for (unsigned char c : text) {
        // The bitmap font has codes 0 to 127 only; English needs no umlauts.
        const bool ascii = c >= 0x20 && c < 0x7F;
        // German texts outside the bitmap font may hold codes of 128 and above. Where this check
        // applies it is narrower than the font: control codes and 0x7F are refused as well.
        if (field.drawn == texts::Drawn::Bitmap || language == Language::English) {
          EXPECT_TRUE(ascii) << name_of(language) << " text " << i << ": \"" << text << "\"";
        }
      }
    }
}

TEST(Texts, EveryProseTextHasItsOwnEnglish) {
  // Texts that are the same in both languages: labels, the program's name,
  // and the export's second line, which was always English.
  const std::vector<Text> same = {
      Text::ExportOkay,        Text::MissingFilesList, Text::CircleRadius,
      Text::CircleAspect,      Text::CircleFill,       Text::Ok,
      Text::RotateTitle,       Text::CreditLabel,      Text::PressSpace,
      Text::HelpSequenceTitle,
  };
  for (std::size_t i = 0; i < texts::TextCount; ++i) {
    const Text id = static_cast<Text>(i);
    const bool may_be_same = std::find(same.begin(), same.end(), id) != same.end();
    if (!may_be_same) {
      // Compares the characters, not the pointers, so two separate copies of the same wording also
      // count as equal.
      EXPECT_STRNE(texts::text(Language::German, id), texts::text(Language::English, id))
          << "text " << i;
    }
  }
}

TEST(Texts, GermanHoldsTheProgramsOwnTexts) {
  // Umlauts are written as code page bytes. A \x escape takes in every hex digit that follows, so
  // the literal in OverwriteQuestion is split after \x9A: joined, the b and e of "berschreiben"
  // would become part of the number. In "w\x84hlen" the h ends the escape by itself.
  struct Case {
    Text id;
    const char* german;
  } cases[] = {
      {Text::HintMirror, "Spiegelverkehrt"},
      {Text::HintTopToBottomMirrored, "Oben nach unten, Spiegelverkehrt"},
      {Text::HintReplaceColour, "Farbe aendern"},
      {Text::HintAnimation, "Starte Animation"},
      {Text::SaveQuestion, "SAVE PICTURES * BILDER SPEICHERN ?  (J / N)"},
      {Text::NamePrompt, "Welcher Name ....  (nur 8 Buchstaben!)"},
      {Text::FileNamePrompt, "File-Name :"},
      {Text::OverwriteQuestion,
       "Rewrite * \x9A"
       "berschreiben  (J / N)"},
      {Text::Saving, "Save * Speichere "},
      {Text::ReducedFrom, "Das Array wurde von"},
      {Text::ReducedEnd, " reduziert !"},
      {Text::NoFileFound, "Datei nicht gefunden ... "},
      {Text::ChooseFile, "Datei w\x84hlen:"},
      {Text::ExportQuestion, "BASIC Datei mit den Daten erstellen ? (J / N)"},
      {Text::ExportQuestionSecond, "Create a .bas file ? (J / N)"},
      {Text::DeviceUnavailable, "GER\x8ET NICHT VERF\x9AGBAR !"},
      {Text::MissingFilesHint, "Wahrscheinlich sind nicht alle Dateien im gleichen Verzeichnis !"},
      {Text::DeleteAllQuestion, "Wirklich alle Bilder l\x94schen ? [J / N]"},
      {Text::QuitUnsavedQuestion, "Bilder nicht gespeichert - trotzdem beenden (J/N) ?"},
      {Text::RecoverQuestion, "Bilder vom letzten Mal wiederherstellen (J/N) ?"},
      {Text::ColourReplaceHint,
       "Welche Farbk\x84stchen sollen mit der eingestellten Farbe gef\x84rbt werden"},
      {Text::PressAKey, "PRESS A KEY"},
      {Text::PressSpace, "PRESS SPACE"},
  };
  for (const Case& c : cases) EXPECT_STREQ(texts::text(Language::German, c.id), c.german);
}

TEST(Texts, YesKeys) {
  // J counts as yes in both languages, Y only in English. The whole key is compared, so "JA" is
  // not a yes although it begins with J.
  struct Case {
    const char* key;
    bool german, english;
  } cases[] = {
      {"J", true, true},    {"j", true, true},   {"Y", false, true},
      {"y", false, true},   {"N", false, false}, {"n", false, false},
      {"\r", false, false}, {"", false, false},  {"JA", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts::is_yes(Language::German, c.key), c.german) << c.key;
    EXPECT_EQ(texts::is_yes(Language::English, c.key), c.english) << c.key;
  }
}

TEST(LanguageChoice, OptionThenEnvironmentThenGerman) {
  // The option beats the environment: "de" with "en" gives German. A bad option is an error even
  // when the environment is valid, as with "fr" and "en". The environment value may carry a region
  // and an encoding, as in "en_GB.UTF-8". In the rows that fail, the language column is not
  // compared.
  struct Case {
    const char* option;  // the value of --lang; nullptr: not given
    const char* environment;
    bool ok;
    Language language;
  } cases[] = {
      {nullptr, nullptr, true, Language::German},
      {"en", nullptr, true, Language::English},
      {"EN", nullptr, true, Language::English},
      {"de", "en", true, Language::German},
      {nullptr, "en_GB.UTF-8", true, Language::English},
      {nullptr, "", true, Language::German},
      {"", nullptr, false, Language::German},
      {"fr", "en", false, Language::German},
      {nullptr, "klingon", false, Language::German},
  };
  for (const Case& c : cases) {
    platform::CommandLine args;
    // The entry is made only when the case has an option, so nullptr tests a missing --lang and
    // not one with a value.
    if (c.option != nullptr) args.values["--lang"] = c.option;
    // Starts as English so that the German results show that choose_language really set the
    // variable, the default case included.
    Language language = Language::English;
    std::string error;
    const bool ok = platform::choose_language(args, c.environment, language, error);
    // A null pointer must not be turned into a std::string, so a value that was not given is shown
    // as "-".
    const std::string what =
        std::string(c.option ? c.option : "-") + " / " + (c.environment ? c.environment : "-");
    EXPECT_EQ(ok, c.ok) << what;
    // The message and the result must agree: text on failure, none on success.
    EXPECT_EQ(error.empty(), c.ok) << what << ": " << error;
    if (c.ok) {
      EXPECT_EQ(language, c.language) << what;
    }
  }
}

}  // namespace
