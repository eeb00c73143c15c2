#include "platform/user/detail/NonClientHitTest.h"

#include "platform/user/ClassicGeometry.h"
#include "platform/user/Messages.h"
#include "platform/user/WindowStyles.h"
#include "platform/user/detail/Geometry.h"
#include "platform/user/detail/WindowRecord.h"

namespace user::detail {

namespace {

// HTLEFT... HTBOTTOMRIGHT for a point on a sizing frame `frame` wide, 0 elsewhere. Within `corner` of a corner
// along either side the point sizes both sides that meet there.
WPARAM SizingFrameHit(const RECT& r, POINT p, int frame, int corner) {
    const bool left = p.x < r.left + frame;
    const bool right = p.x >= r.right - frame;
    const bool top = p.y < r.top + frame;
    const bool bottom = p.y >= r.bottom - frame;
    if (!left && !right && !top && !bottom) return 0;
    const bool nearLeft = p.x < r.left + corner;
    const bool nearRight = p.x >= r.right - corner;
    const bool nearTop = p.y < r.top + corner;
    const bool nearBottom = p.y >= r.bottom - corner;
    if ((left && nearTop) || (top && nearLeft)) return HTTOPLEFT;
    if ((right && nearTop) || (top && nearRight)) return HTTOPRIGHT;
    if ((left && nearBottom) || (bottom && nearLeft)) return HTBOTTOMLEFT;
    if ((right && nearBottom) || (bottom && nearRight)) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    return top ? HTTOP : HTBOTTOM;
}

}  // namespace

WPARAM NonClientHitTest(const WindowRecord& w, POINT p) {
    const RECT r = ScreenRect(w);
    if (!Contains(r, p)) return HTNOWHERE;
    if (Contains(ClientScreenRect(w), p)) return HTCLIENT;
    const classic::Geometry& g = classic::Current();
    // The frame alone: a client edge lies inside the caption and menu bar.
    const int frame = static_cast<int>(classic::NonClientInsets(w.style, 0).left);
    if ((w.style & WS_THICKFRAME) && !(w.style & WS_MAXIMIZE))
        if (const WPARAM side = SizingFrameHit(r, p, frame, frame + g.captionHeight)) return side;
    const bool inside = p.x >= r.left + frame && p.x < r.right - frame;
    int top = r.top + frame;
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
        if (inside && p.y >= top && p.y < top + g.captionHeight) return HTCAPTION;
        top += g.captionHeight;
    }
    if (!w.parent && w.menu && inside && p.y >= top && p.y < top + w.menuBarHeight) return HTMENU;
    return HTBORDER;
}

}  // namespace user::detail
