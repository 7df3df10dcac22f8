// texts/texts.cpp: looking texts up, the field of each text, the yes keys.
#include "texts/texts.h"

#include <cctype>
#include <iterator>

#include "texts/table.h"

namespace texts {
namespace {

struct Room {
  Text id;
  Field field;
};

constexpr Field cells(int columns) { return {Drawn::Cells, columns}; }
constexpr Field bitmap(int columns) { return {Drawn::Bitmap, columns}; }

// Where each text stands and how much of it fits there. A text followed by
// a number or a name leaves room for it: a number in print form takes up to
// 7 characters, a picture file name 12.
constexpr Room Rooms[] = {
    // The hint line runs from x = 16 to 320; the help screen shows the
    // hints beside the tool boxes, from x = 60 to the rotation panel.
    {Text::HintMirror, bitmap(36)},
    {Text::HintMirrorLeftToRight, bitmap(36)},
    {Text::HintMirrorTopToBottom, bitmap(36)},
    {Text::HintTopToBottomAndTurn, bitmap(36)},
    {Text::HintTopToBottomMirrored, bitmap(36)},
    {Text::HintTurn90, bitmap(36)},
    {Text::HintReplaceColour, bitmap(36)},
    {Text::HintCircle, bitmap(36)},
    {Text::HintDeleteAll, bitmap(36)},
    {Text::HintAnimation, bitmap(36)},
    {Text::SaveQuestion, cells(63)},       // row 15 from column 18
    {Text::NamePrompt, cells(61)},         // row 15 from column 20
    {Text::FileNamePrompt, cells(11)},     // row 17 from column 30, the name after it
    {Text::FileExists, cells(55)},         // row 3 from column 26
    {Text::OverwriteQuestion, cells(57)},  // row 5 from column 24
    {Text::Saving, cells(49)},             // row 17 from column 20, then the name
    {Text::ArrayHas, cells(25)},           // row 20 from column 24: text, number, text
    {Text::ArrayFields, cells(25)},
    {Text::TryingToReduce, cells(62)},  // row 22 from column 19
    {Text::ReducedFrom, cells(20)},     // row 23 from column 20: three texts, two numbers
    {Text::ReducedTo, cells(12)},
    {Text::ReducedEnd, cells(15)},
    {Text::NoFileFound, cells(80)},  // row 1
    {Text::FileCount, cells(24)},    // row 1, number after it, left of the chooser's frame
    {Text::ChooseFile, cells(16)},   // centred over the 16 columns of the names
    {Text::ExportQuestion, bitmap(78)},
    {Text::ExportQuestionSecond, bitmap(78)},
    {Text::ExportOkay, bitmap(66)},        // then the program file's name
    {Text::DiskFull, cells(56)},           // row 30 from column 25
    {Text::DeviceUnavailable, cells(51)},  // row 30 from column 30
    {Text::InsertDisk, cells(51)},         // row 30 from column 30
    {Text::MissingFile, cells(80)},
    {Text::MissingFilesHint, cells(80)},
    {Text::MissingFilesAre, cells(80)},
    {Text::MissingFilesList, cells(80)},
    {Text::OperationAbandoned, cells(80)},   // row 30, centred
    {Text::BadFile, cells(40)},              // row 30, centred with the file's name
    {Text::DeleteAllQuestion, cells(60)},    // row 30 from column 21
    {Text::QuitUnsavedQuestion, cells(51)},  // row 30: no longer than the German
    {Text::RecoverQuestion, cells(47)},      // row 30: no longer than the German
    {Text::BadCopyNoFile, cells(16)},        // row 30 after BadFile and the name
    {Text::BadCopyUnreadable, cells(16)},
    {Text::OtherEditorHere, cells(160)},  // a line on stderr, no screen
    {Text::RecoveryOff, cells(160)},      // a line on stderr, then why
    {Text::RecoveryNoStateFolder, cells(80)},
    {Text::RecoveryFolderNotOwn, cells(80)},  // after the folder's name
    {Text::ColourReplaceHint, cells(77)},     // row 30 from column 4
    {Text::CircleRadius, cells(10)},          // the circle dialog, from column 45
    {Text::CircleAspect, cells(10)},
    {Text::CircleFill, cells(6)},  // row 28 from column 43, "OK" at 50
    {Text::Ok, bitmap(2)},         // the buttons of 19 x 19 pixels
    {Text::RotateTitle, bitmap(6)},
    {Text::CreditLabel, bitmap(13)},  // below the title box, x = 358 to 470
    {Text::IntroCredit, cells(51)},   // row 1 from column 30
    {Text::PressAKey, cells(47)},     // row 29 from column 34
    {Text::PressSpace, cells(11)},    // row 30 from column 35, cleared as 11 blanks
    // The help screen.
    {Text::HelpTitle, bitmap(76)},
    {Text::HelpMirror, bitmap(36)},  // beside the tool boxes, x = 60 to 350
    {Text::HelpMirrorLeftToRight, bitmap(36)},
    {Text::HelpMirrorTopToBottom, bitmap(36)},
    {Text::HelpTopToBottomAndTurn, bitmap(36)},
    {Text::HelpTopToBottomMirrored, bitmap(36)},
    {Text::HelpTurn90, bitmap(36)},
    {Text::HelpReplaceColour, bitmap(36)},
    {Text::HelpCircle, bitmap(36)},
    {Text::HelpDeleteAll, bitmap(36)},
    {Text::HelpAnimation, bitmap(36)},
    {Text::HelpShiftArrows, bitmap(30)},  // beside the four arrows, x = 108 to 350
    {Text::HelpLoad, bitmap(25)},         // beside the button column, x = 432 to 639
    {Text::HelpSave, bitmap(25)},
    {Text::HelpPicture, bitmap(25)},
    {Text::HelpWidth, bitmap(25)},
    {Text::HelpHeight, bitmap(25)},
    {Text::HelpEnd, bitmap(25)},
    {Text::HelpRotationSpin, bitmap(35)},  // below the rotation panel, x = 352 to 639
    {Text::HelpRotationAngle, bitmap(35)},
    {Text::HelpRotationApply, bitmap(35)},
    {Text::HelpRotationAccept, bitmap(35)},
    {Text::HelpMouseTitle, bitmap(41)},  // the left half, x = 20 to 350
    {Text::HelpPaint, bitmap(41)},
    {Text::HelpFill, bitmap(41)},
    {Text::HelpCopy, bitmap(41)},
    {Text::HelpPalette, bitmap(41)},
    {Text::HelpKeysTitle, bitmap(41)},
    {Text::HelpUndoRedo, bitmap(38)},  // the left column, x = 20 to 323
    {Text::HelpFileKeys, bitmap(38)},
    {Text::HelpClipboardKeys, bitmap(38)},
    {Text::HelpStepKeys, bitmap(37)},  // the right column, x = 328 to 623
    {Text::HelpOnionKeys, bitmap(37)},
    {Text::HelpConnectedKey, bitmap(37)},
    {Text::HelpSequenceTitle, bitmap(76)},  // the whole width
    {Text::HelpSequence, bitmap(76)},
    {Text::HelpSequenceKeys, bitmap(76)},
    {Text::HelpSequenceKept, bitmap(76)},
    {Text::HelpReturn, bitmap(76)},
};

constexpr bool rooms_in_id_order() {
  if (std::size(Rooms) != TextCount) return false;
  for (std::size_t i = 0; i < TextCount; ++i)
    if (static_cast<std::size_t>(Rooms[i].id) != i) return false;
  return true;
}
static_assert(rooms_in_id_order(), "one field for every text id, in id order");

}  // namespace

const char* text(Language language, Text id) {
  const Entry* table = language == Language::English ? EnglishTexts : GermanTexts;
  return table[static_cast<std::size_t>(id)].text;
}

Field field(Text id) { return Rooms[static_cast<std::size_t>(id)].field; }

bool is_yes(Language language, const std::string& key) {
  if (key == "J" || key == "j") return true;
  return language == Language::English && (key == "Y" || key == "y");
}

std::optional<Language> language_named(std::string_view name) {
  const std::string_view code = name.substr(0, name.find_first_of("_.-@"));
  auto is = [&](std::string_view want) {
    if (code.size() != want.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(code[i])) != want[i]) return false;
    return true;
  };
  if (is("de") || is("german") || is("deutsch")) return Language::German;
  if (is("en") || is("english")) return Language::English;
  return std::nullopt;
}

}  // namespace texts
