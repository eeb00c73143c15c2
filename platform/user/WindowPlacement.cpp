#include "platform/user/detail/WindowPlacement.h"

#include <limits>

#include "platform/user/ClassicGeometry.h"
#include "platform/user/Messages.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowStyles.h"
#include "platform/user/detail/Dispatch.h"
#include "platform/user/detail/WindowRecord.h"
#include "platform/user/detail/WindowTable.h"

namespace user::detail {

MINMAXINFO WindowLimits(HWND topLevel) {
    MINMAXINFO limits;
    auto w = Find(topLevel);
    if (!w) return limits;
    const RECT work = user::WorkArea();
    const int frame = static_cast<int>(classic::NonClientInsets(w->style, 0).left);
    limits.ptMaxPosition = POINT{work.left - frame, work.top - frame};
    limits.ptMaxSize = POINT{work.right - work.left + 2 * frame, work.bottom - work.top + 2 * frame};
    limits.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    if (w->menu) limits.ptMinTrackSize.y += w->menuBarHeight;
    limits.ptMaxTrackSize = POINT{std::numeric_limits<std::int16_t>::max(), std::numeric_limits<std::int16_t>::max()};
    Send(topLevel, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    return limits;
}

void Maximize(HWND topLevel) {
    auto w = Find(topLevel);
    if (!w || w->parent || (w->style & WS_MAXIMIZE)) return;
    const MINMAXINFO limits = WindowLimits(topLevel);
    if (!(w = Find(topLevel))) return;
    w->restoredRect = w->rect;
    w->style |= WS_MAXIMIZE;
    w->framePending = true;
    SetWindowPos(topLevel, nullptr, limits.ptMaxPosition.x, limits.ptMaxPosition.y, limits.ptMaxSize.x,
                 limits.ptMaxSize.y, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Restore(HWND topLevel) {
    auto w = Find(topLevel);
    if (!w || !(w->style & WS_MAXIMIZE)) return;
    w->style &= ~WS_MAXIMIZE;
    w->framePending = true;
    const RECT r = w->restoredRect;
    SetWindowPos(topLevel, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace user::detail
