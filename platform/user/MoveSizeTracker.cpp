#include "platform/user/detail/MoveSizeTracker.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/user/ClassicGeometry.h"
#include "platform/user/Cursor.h"
#include "platform/user/Input.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/Messages.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowStyles.h"
#include "platform/user/detail/Geometry.h"
#include "platform/user/detail/InputState.h"
#include "platform/user/detail/MessageLoopCore.h"
#include "platform/user/detail/WindowPlacement.h"

namespace user::detail {

namespace {

bool IsMouseMessage(UINT m) {
    return (m >= WM_MOUSEMOVE && m <= WM_RBUTTONUP) || (m >= WM_NCMOUSEMOVE && m <= WM_NCRBUTTONUP) ||
           m == WM_MOUSEWHEEL;
}

bool IsKeyMessage(UINT m) { return m >= WM_KEYDOWN && m <= WM_SYSCHAR; }

struct Sides {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};

Sides SidesOf(WPARAM edge) {
    Sides s;
    s.left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    s.right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    s.top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    s.bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    return s;
}

const char* PointerFor(bool sizing, const Sides& s) {
    if (!sizing || (!s.left && !s.right && !s.top && !s.bottom)) return IDC_SIZEALL;
    if ((s.left && s.top) || (s.right && s.bottom)) return IDC_SIZENWSE;
    if ((s.right && s.top) || (s.left && s.bottom)) return IDC_SIZENESW;
    return (s.left || s.right) ? IDC_SIZEWE : IDC_SIZENS;
}

class MoveSizeTracker {
  public:
    MoveSizeTracker(HWND hwnd, WPARAM command, POINT pressed)
        : hwnd_(hwnd),
          sizing_((command & 0xFFF0) == SC_SIZE),
          byMouse_((command & 0x000F) != 0),
          sides_(sizing_ ? SidesOf(command & 0x000F) : Sides{}),
          anchor_(pressed),
          limits_(WindowLimits(hwnd)) {
        GetWindowRect(hwnd, &start_);
        // The arrow keys step as far on every display: 8 pixels at 96 dpi.
        step_ = std::max(1, (8 * gdi::PixelsPerInch() + classic::kDesignDpi / 2) / classic::kDesignDpi);
    }

    void run() {
        SetCapture(hwnd_);
        if (byMouse_) Input().sizingWindow = hwnd_;
        SetCursor(LoadCursor(nullptr, PointerFor(sizing_, sides_)));
        while (!done_) {
            if (!IsWindow(hwnd_) || (GetCapture() && GetCapture() != hwnd_)) break;
            MSG m;
            if (!Retrieve(&m, MessageFilter{}, true)) {
                // The queued input is used up and the button is up: its release, and the moves before it, came
                // before the drag began and reached no window of the program. The pointer is where they ended.
                if (byMouse_ && !Input().physical[VK_LBUTTON]) {
                    place(placedBy(POINT{Input().cursor.x - anchor_.x, Input().cursor.y - anchor_.y}));
                    break;
                }
                WaitForMessages();
                continue;
            }
            if (m.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(m.wParam));
                break;
            }
            if (IsMouseMessage(m.message))
                onMouse(m);
            else if (IsKeyMessage(m.message))
                onKey(m);
            else if (m.message != WM_SETCURSOR)  // the sizing pointer stays until the end
                Dispatch(m);
        }
        if (cancelled_) place(start_);
        if (Input().sizingWindow == hwnd_) Input().sizingWindow = nullptr;
        if (GetCapture() == hwnd_) ReleaseCapture();
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }

  private:
    void onMouse(const MSG& m) {
        const UINT id = m.message;
        if (!byMouse_) {
            // A click ends a move or size made with the keys; its release goes nowhere.
            if (id == WM_LBUTTONDOWN || id == WM_NCLBUTTONDOWN || id == WM_RBUTTONDOWN || id == WM_NCRBUTTONDOWN ||
                id == WM_LBUTTONDBLCLK || id == WM_NCLBUTTONDBLCLK) {
                done_ = true;
                const int button = (id == WM_RBUTTONDOWN || id == WM_NCRBUTTONDOWN) ? VK_RBUTTON : VK_LBUTTON;
                if (Input().physical[static_cast<std::size_t>(button)]) Input().swallowRelease = button;
            }
            return;
        }
        if (id != WM_MOUSEMOVE && id != WM_NCMOUSEMOVE && id != WM_LBUTTONUP && id != WM_NCLBUTTONUP) return;
        // Only the latest of the moves waiting counts: the window follows the pointer, not its history.
        MSG next;
        if ((id == WM_MOUSEMOVE || id == WM_NCMOUSEMOVE) && Retrieve(&next, MessageFilter{}, false) &&
            (next.message == WM_MOUSEMOVE || next.message == WM_NCMOUSEMOVE))
            return;
        // The point the pointer was at when the input came, on the screen: the window has moved since.
        place(placedBy(POINT{m.pt.x - anchor_.x, m.pt.y - anchor_.y}));
        if (id == WM_LBUTTONUP || id == WM_NCLBUTTONUP) done_ = true;
    }

    void onKey(const MSG& m) {
        if (m.message != WM_KEYDOWN && m.message != WM_SYSKEYDOWN) return;
        switch (static_cast<int>(m.wParam)) {
            case VK_ESCAPE:
                cancelled_ = true;
                done_ = true;
                return;
            case VK_RETURN:
                done_ = true;
                return;
            case VK_LEFT:
                arrow(-1, 0);
                return;
            case VK_RIGHT:
                arrow(1, 0);
                return;
            case VK_UP:
                arrow(0, -1);
                return;
            case VK_DOWN:
                arrow(0, 1);
                return;
            default:
                return;
        }
    }

    // Sizing from the keyboard, the first arrow along an axis chooses the side it moves: left or right, top or
    // bottom.
    void arrow(int dx, int dy) {
        if (byMouse_) return;
        if (sizing_ && dx && !sides_.left && !sides_.right) {
            (dx < 0 ? sides_.left : sides_.right) = true;
            SetCursor(LoadCursor(nullptr, PointerFor(true, sides_)));
            return;
        }
        if (sizing_ && dy && !sides_.top && !sides_.bottom) {
            (dy < 0 ? sides_.top : sides_.bottom) = true;
            SetCursor(LoadCursor(nullptr, PointerFor(true, sides_)));
            return;
        }
        const RECT r = placedBy(POINT{keyed_.x + dx * step_, keyed_.y + dy * step_});
        // Where the limits stopped the window, the next arrow back moves it at once.
        keyed_ = sizing_ ? POINT{sides_.left ? r.left - start_.left : r.right - start_.right,
                                 sides_.top ? r.top - start_.top : r.bottom - start_.bottom}
                         : POINT{r.left - start_.left, r.top - start_.top};
        place(r);
    }

    // The start rectangle moved, or its chosen sides moved, by delta, within the window's limits. A move keeps the
    // point that was grabbed (the caption's middle from the keyboard) on the screen.
    RECT placedBy(POINT delta) const {
        RECT r = start_;
        if (!sizing_) {
            const POINT grab = byMouse_ ? anchor_ : POINT{(start_.left + start_.right) / 2, start_.top + 1};
            const int width = GetSystemMetrics(SM_CXSCREEN);
            const int height = GetSystemMetrics(SM_CYSCREEN);
            delta.x = std::clamp<LONG>(delta.x, -grab.x, width - 1 - grab.x);
            delta.y = std::clamp<LONG>(delta.y, -grab.y, height - 1 - grab.y);
            return Offset(r, delta.x, delta.y);
        }
        const LONG minWidth = limits_.ptMinTrackSize.x;
        const LONG maxWidth = std::max(minWidth, limits_.ptMaxTrackSize.x);
        const LONG minHeight = limits_.ptMinTrackSize.y;
        const LONG maxHeight = std::max(minHeight, limits_.ptMaxTrackSize.y);
        if (sides_.left) r.left = std::clamp(start_.left + delta.x, start_.right - maxWidth, start_.right - minWidth);
        if (sides_.right) r.right = std::clamp(start_.right + delta.x, start_.left + minWidth, start_.left + maxWidth);
        if (sides_.top) r.top = std::clamp(start_.top + delta.y, start_.bottom - maxHeight, start_.bottom - minHeight);
        if (sides_.bottom)
            r.bottom = std::clamp(start_.bottom + delta.y, start_.top + minHeight, start_.top + maxHeight);
        return r;
    }

    void place(const RECT& r) {
        RECT now;
        if (!GetWindowRect(hwnd_, &now)) return;
        if (now.left == r.left && now.top == r.top && now.right == r.right && now.bottom == r.bottom) return;
        SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HWND hwnd_;
    bool sizing_;
    bool byMouse_;
    Sides sides_;
    POINT anchor_;
    MINMAXINFO limits_;
    RECT start_{};
    POINT keyed_{};
    int step_ = 8;
    bool done_ = false;
    bool cancelled_ = false;
};

}  // namespace

void TrackMoveSize(HWND topLevel, WPARAM command, POINT pressed) { MoveSizeTracker(topLevel, command, pressed).run(); }

}  // namespace user::detail
