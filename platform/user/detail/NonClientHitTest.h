#pragma once
// Which part of a window a point is on, as the default window procedure answers WM_NCHITTEST.
#include "platform/user/Types.h"

namespace user::detail {

using namespace win;

struct WindowRecord;

// A hit-test code (HTCLIENT, HTCAPTION, HTMENU, HTLEFT... HTBOTTOMRIGHT, HTBORDER; HTNOWHERE outside the window)
// for a point in screen coordinates. A sizing frame answers its sides, and its corners within a caption's height
// of them, unless the window is maximized.
WPARAM NonClientHitTest(const WindowRecord& w, POINT screen);

}  // namespace user::detail
