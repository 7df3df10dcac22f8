# cmake/layer_rules.cmake: the editor's layers from the bottom, and which
# layers each one uses directly (it may use everything below those too):
#   texts      the texts of every language
#   platform   the platform interface (src/platform/*.h, common/)
#   frame      screen buffer, text, fonts, keys, clock, waits, sound
#   devices    the pointer operations and the 8 x 8 bitmap text
#   widgets    the pieces of the screens: yes-or-no question, centred
#              messages, the scrolling list, the mouse buttons
#   pictures   the picture store, its drawing operations and the grid;
#              the base of every layer's view of the editor
#   layout     the editor screen: art, frames, status bar, tool panel
#   files      the .ANI file, loading, saving, the export, disk errors
#   editing    every picture action: grid editor, transforms, colour
#              replacement, free rotation, circle tool, delete all
#   animation  the sequence player and the intro
#   app        the main loop, start-up and the program loop
#   checks     the invariant checks of the test harness (not in aniedit)
set(ANIEDIT_LAYERS texts platform frame devices widgets pictures layout files editing animation app checks)
set(ANIEDIT_USES_texts "")
set(ANIEDIT_USES_platform texts)
set(ANIEDIT_USES_frame platform)
set(ANIEDIT_USES_devices frame)
set(ANIEDIT_USES_widgets devices)
set(ANIEDIT_USES_pictures devices)
set(ANIEDIT_USES_layout pictures widgets)
set(ANIEDIT_USES_files pictures widgets)
set(ANIEDIT_USES_editing layout)
set(ANIEDIT_USES_animation layout files)
set(ANIEDIT_USES_app editing animation)
set(ANIEDIT_USES_checks app)
