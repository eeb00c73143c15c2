#pragma once
// The loop that moves or sizes a top-level window while the user drags its caption, frame or a size grip, or moves
// it with the arrow keys after the system menu's move or size.
#include "platform/user/Types.h"

namespace user::detail {

using namespace win;

// command is a WM_SYSCOMMAND: SC_MOVE | HTCAPTION or SC_SIZE + WMSZ_* follow the mouse from the press at `pressed`
// (screen coordinates) until its button comes up; plain SC_MOVE and SC_SIZE follow the arrow keys until Enter or a
// click. Escape puts the window back. The window is moved and sized as the pointer goes, within its limits
// (WM_GETMINMAXINFO), so its contents follow live.
void TrackMoveSize(HWND topLevel, WPARAM command, POINT pressed);

}  // namespace user::detail
