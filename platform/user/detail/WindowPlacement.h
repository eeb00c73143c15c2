#pragma once
// How far the user may size a top-level window, and maximizing it and putting it back.
#include "platform/user/Types.h"
#include "platform/user/Window.h"

namespace user::detail {

using namespace win;

// The system's limits, as the window narrows them in answer to WM_GETMINMAXINFO: at least the frame, caption and
// menu bar and a few letters' width; a maximized window fills the work area with its sizing frame beyond the edges.
MINMAXINFO WindowLimits(HWND topLevel);
// Fills the work area, remembering where the window was; a maximized window stays as it is.
void Maximize(HWND topLevel);
// A maximized window goes back where it was before.
void Restore(HWND topLevel);

}  // namespace user::detail
