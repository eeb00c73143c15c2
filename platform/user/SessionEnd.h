#pragma once
// The session the program runs in ends under it: the display went away, or a signal asked the program to end. The
// application names the window that hears of it; WM_ENDSESSION (wParam TRUE) is posted to that window, which then
// closes the program as a user closing its main window would.
#include "platform/user/Types.h"

namespace user {

// A session that ended before anybody listened is told to the first window named. Null: nobody listens any more,
// and what ended is forgotten.
void SetSessionEndWindow(win::HWND window);
// Any thread.
void EndSession();

}  // namespace user
