// app/recovery.h: the recovery copy of unsaved pictures.
//
// While the pictures are unsaved (the history's notion), the whole set is
// kept as an .ANI file outside the working folder, one per running editor
// (platform/recovery_copies.h holds it and finds the copies of editors
// that no longer run). It is written at most
// RecoveryDelay_s after the first unsaved change and then at most that often
// while changes go on, and at once when the window is asked to close or the
// program is terminated; the one wait place sleeps no longer than the next
// write is due, and without unsaved pictures there is no deadline at all.
// Back at the saved state (a save, a load, an undo) the copy is removed, and
// so is it by an END the user confirmed. The next start in the same folder
// offers the copies left back before the editor screen, newest first; a
// restored set is where the history starts, unsaved, and its copy stays.
// That no copy can be kept, or that another editor works in the folder, is
// told once beside the screen.
#pragma once

#include <cstdint>
#include <string>

struct Editor;

namespace app {

constexpr double RecoveryDelay_s = 10;

// After every pass of the main loop and every wait for an event: schedules
// the next write, writes when it is due, removes the copy when the pictures
// are saved.
void keep_recovery_copy(Editor& ed);
// The deadline for the wait place: when the next write is due, else
// platform::UntilEvent.
double recovery_deadline(const Editor& ed);
// Writes the copy now if the pictures are unsaved (quit request, termination).
void write_recovery_copy_now(Editor& ed);
void remove_recovery_copy(Editor& ed);

// At the start: tells once that no copy can be kept here, and that another
// editor works in this folder.
void announce_recovery(Editor& ed);
// After the intro: for each copy left by an editor that no longer runs,
// newest first, asks on the bottom line whether to take it back; returns
// the bytes of the one taken with J (which becomes this editor's copy and
// leaves the rest for a later start), removes each answered with N, and
// refuses and removes one that is no regular file, cannot be read or fails
// the loader's checks, after "Datei fehlerhaft: ", its name and why. ""
// when nothing is to be restored.
std::string offer_recovery_copy(Editor& ed);
// After the editor screen is set up: the pictures of the copy, unsaved, as
// the start of the history.
void restore_recovery_copy(Editor& ed, const std::string& bytes);

}  // namespace app
