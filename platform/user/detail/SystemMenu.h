#pragma once
// The system menu of a top-level window: restore, move, size, maximize and close, as far as the window can.
#include "platform/user/Types.h"

namespace user::detail {

using namespace win;

// Opens the menu at a screen point and sends the window the WM_SYSCOMMAND chosen.
void TrackSystemMenu(HWND topLevel, POINT at);
// Where the keyboard opens it: under the left end of the caption.
POINT SystemMenuOrigin(HWND topLevel);

}  // namespace user::detail
