// widgets/pointer.h: the mouse buttons as the pointer reports them, and
// where the pointer may go.
#pragma once

#include "frame/geometry.h"
#include "frame/screen.h"

namespace frame {
struct Machine;
}

namespace widgets {

// The bits of frame::Pointer::mouse_buttons; Both is the two pressed at once.
enum MouseButton : int { NoButton = 0, LeftButton = 1, RightButton = 2, BothButtons = 3 };

// The whole screen, where the pointer goes once a dialog that confined it ends.
inline constexpr frame::Rect WholeScreen = {0, 0, frame::ScreenWidth - 1, frame::ScreenHeight - 1};
// Where a dialog leaves the pointer when it ends.
inline constexpr frame::Point ScreenMiddle = {frame::ScreenWidth / 2, frame::ScreenHeight / 2};

// Keeps the pointer inside the rectangle (both corners included).
void confine_pointer(frame::Machine& m, const frame::Rect& area);
// Lets the pointer go anywhere on the screen again.
void release_pointer(frame::Machine& m);

}  // namespace widgets
