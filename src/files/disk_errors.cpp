// files/disk_errors.cpp: the messages and the ways on after a file error.
//
// Every file operation of the program reports its failure here (through the
// file layer, which obeys the answer). The messages address a user who
// works with removable disks, as the program always did.
#include "files/disk_errors.h"

#include <cerrno>

#include "files/editor.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/program_exit.h"
#include "frame/text.h"
#include "widgets/message.h"

namespace files {
namespace {

// The messages stand on the bottom text row: that of a full disk from
// DiskFullColumn, those of a missing device or disk from DiskColumn, the
// others centred.
constexpr int MessageRow = 30;
constexpr int DiskFullColumn = 25;
constexpr int DiskColumn = 30;
constexpr char Esc = 27;

// The 52/53 block, from row 1 in yellow, an empty line between the texts.
constexpr texts::Text NotFoundLines[] = {
    texts::Text::MissingFile,
    texts::Text::MissingFilesHint,
    texts::Text::MissingFilesAre,
    texts::Text::MissingFilesList,
};

// The pause of a retry message; a key cuts it short and is taken, so that
// it neither answers a later question nor cuts the next pause short too.
// Esc abandons the operation.
FileErrorOutcome retry_pause(Editor& ed) {
  frame::pause_seconds(ed, 3);
  const std::string key = frame::read_key(ed);
  return key.size() == 1 && key[0] == Esc ? FileErrorOutcome::Abandon : FileErrorOutcome::Retry;
}

// The program cannot go on without its files: it ends with status 1.
[[noreturn]] void end_for_missing_file(Editor& ed) {
  frame::Screen& s = ed.screen;
  frame::read_key(ed);
  frame::beep(ed);
  frame::clear_screen(s);
  frame::set_text_colour(s, frame::Yellow);
  for (texts::Text line : NotFoundLines) {
    if (line != NotFoundLines[0]) frame::print_text(s, "", frame::LineEnd::Yes);
    frame::print_text(s, ui_text(ed, line), frame::LineEnd::Yes);
  }
  frame::pause_seconds(ed, 10);
  frame::end_program(ed, 1);
}

}  // namespace

FileErrorOutcome handle_file_error(Editor& ed, int code) {
  namespace c = error_code;
  frame::Screen& s = ed.screen;
  const bool editor_open = ed.files.editor_open;
  switch (code) {
    case c::DiskFull:
      frame::beep(ed);
      frame::locate(s, MessageRow, DiskFullColumn);
      frame::print_text(s, ui_text(ed, texts::Text::DiskFull), frame::LineEnd::Yes);
      return retry_pause(ed);
    case c::DeviceUnavailable:
      frame::beep(ed);
      frame::beep(ed);
      frame::locate(s, MessageRow, DiskColumn);
      frame::print_text(s, ui_text(ed, texts::Text::DeviceUnavailable));
      frame::pause_seconds(ed, 3);
      // A restart would lose the pictures in memory.
      if (editor_open) return FileErrorOutcome::Abandon;
      close_open_files(ed);
      throw frame::RestartProgram{};
    case c::PermissionDenied:
    case c::DiskNotReady:
    case c::DiskMediaError: {
      frame::beep(ed);
      frame::beep(ed);
      frame::locate(s, MessageRow, DiskColumn);
      frame::print_text(s, ui_text(ed, texts::Text::InsertDisk), frame::LineEnd::Yes);
      const FileErrorOutcome outcome = retry_pause(ed);
      frame::clear_screen(s);
      return outcome;
    }
    case c::BadFileNumber:
    case c::FileNotFound:
      if (editor_open) return FileErrorOutcome::Abandon;
      end_for_missing_file(ed);
    case c::BadFileName:
    case c::PathNotFound:
      return editor_open ? FileErrorOutcome::Abandon : FileErrorOutcome::Skip;
    default:
      return FileErrorOutcome::Retry;
  }
}

int error_code_from_errno(int err) {
  namespace c = error_code;
  switch (err) {
    case EBADF:
      return c::BadFileNumber;
    case ENOENT:
      return c::FileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return c::DiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
    case EILSEQ:
      return c::BadFileName;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
      return c::DeviceUnavailable;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return c::PermissionDenied;
    case EIO:
      return c::DiskMediaError;
    case ENOTDIR:
    case ELOOP:
      return c::PathNotFound;
    default:
      return c::OtherFailure;
  }
}

int retry_limit(int code) {
  namespace c = error_code;
  const bool with_message = code == c::DiskFull || code == c::PermissionDenied ||
                            code == c::DiskNotReady || code == c::DiskMediaError;
  return with_message ? 10 : 3;
}

void abandon_file_operation(Editor& ed) {
  if (!ed.files.editor_open) end_for_missing_file(ed);
  show_bottom_message(ed, ui_text(ed, texts::Text::OperationAbandoned));
  frame::beep(ed);
  frame::pause_seconds(ed, 3);
}

void report_bad_file(Editor& ed, const std::string& name) {
  show_bottom_message(ed, ui_text(ed, texts::Text::BadFile) + name);
  frame::beep(ed);
  frame::pause_seconds(ed, 3);
}

void show_bottom_message(Editor& ed, const std::string& text) {
  widgets::show_row_message(ed.screen, MessageRow, text);
}

}  // namespace files
