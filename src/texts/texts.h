// texts/texts.h: every text the program shows, one table per language.
//
// German is the program's own language and the default; its table holds the
// texts exactly as the program always showed them (code page 437). A text is
// named by its Text id; each id also has the field it must fit: how many
// characters stand where it is drawn, and whether it is drawn with the
// 8 x 8 bitmap font, which has no umlauts (codes 0 to 127 only).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace texts {

enum class Language { German, English };

enum class Text {
  // The tool hints of boxes 1 ... 10, in box order.
  HintMirror,
  HintMirrorLeftToRight,
  HintMirrorTopToBottom,
  HintTopToBottomAndTurn,
  HintTopToBottomMirrored,
  HintTurn90,
  HintReplaceColour,
  HintCircle,
  HintDeleteAll,
  HintAnimation,
  // Saving.
  SaveQuestion,
  NamePrompt,
  FileNamePrompt,
  FileExists,
  OverwriteQuestion,
  Saving,
  ArrayHas,
  ArrayFields,
  TryingToReduce,
  ReducedFrom,
  ReducedTo,
  ReducedEnd,
  // Loading.
  NoFileFound,
  FileCount,
  ChooseFile,
  // The program export.
  ExportQuestion,
  ExportQuestionSecond,
  ExportOkay,
  // Disk errors.
  DiskFull,
  DeviceUnavailable,
  InsertDisk,
  MissingFile,
  MissingFilesHint,
  MissingFilesAre,
  MissingFilesList,
  OperationAbandoned,
  BadFile,
  // Questions of the editor screen.
  DeleteAllQuestion,
  QuitUnsavedQuestion,
  RecoverQuestion,
  // The recovery copies: after "Datei fehlerhaft: " and the copy's name,
  // and the lines on stderr (and the web page's panel).
  BadCopyNoFile,
  BadCopyUnreadable,
  OtherEditorHere,
  RecoveryOff,
  RecoveryNoStateFolder,
  RecoveryFolderNotOwn,
  ColourReplaceHint,
  // Labels of the circle dialog and the rotation panel.
  CircleRadius,
  CircleAspect,
  CircleFill,
  Ok,
  RotateTitle,
  CreditLabel,
  // The intro and the sequence player.
  IntroCredit,
  PressAKey,
  PressSpace,
  // The help screen.
  HelpTitle,
  HelpMirror,
  HelpMirrorLeftToRight,
  HelpMirrorTopToBottom,
  HelpTopToBottomAndTurn,
  HelpTopToBottomMirrored,
  HelpTurn90,
  HelpReplaceColour,
  HelpCircle,
  HelpDeleteAll,
  HelpAnimation,
  HelpShiftArrows,
  HelpLoad,
  HelpSave,
  HelpPicture,
  HelpWidth,
  HelpHeight,
  HelpEnd,
  HelpRotationSpin,
  HelpRotationAngle,
  HelpRotationApply,
  HelpRotationAccept,
  HelpMouseTitle,
  HelpPaint,
  HelpFill,
  HelpCopy,
  HelpPalette,
  HelpKeysTitle,
  HelpUndoRedo,
  HelpFileKeys,
  HelpClipboardKeys,
  HelpStepKeys,
  HelpOnionKeys,
  HelpConnectedKey,
  HelpSequenceTitle,
  HelpSequence,
  HelpSequenceKeys,
  HelpSequenceKept,
  HelpReturn,
  Count
};

constexpr std::size_t TextCount = static_cast<std::size_t>(Text::Count);

// How a text is drawn: in text cells (print_text, code page 437) or with the
// bitmap font (draw_text, codes 0 to 127).
enum class Drawn { Cells, Bitmap };

// The room of a text: at most `columns` characters fit where it stands.
struct Field {
  Drawn drawn;
  int columns;
};

// The text `id` in the language, never null.
const char* text(Language language, Text id);
// The field that text `id` must fit, in every language.
Field field(Text id);

// Whether a key answers a question with yes: J or j, and in English also
// Y or y.
bool is_yes(Language language, const std::string& key);

// The language of a name given on the command line, in the environment or
// by the web page ("de", "en", also "de_DE.UTF-8" and the like); nothing for
// a name of no known language.
std::optional<Language> language_named(std::string_view name);

}  // namespace texts
