#include <utility>

#include "platform/gdi/DC.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SysColors.h"
#include "platform/user/Cursor.h"
#include "platform/user/Input.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "platform/user/WindowStyles.h"
#include "platform/user/detail/Dispatch.h"
#include "platform/user/detail/InputState.h"
#include "platform/user/detail/MenuTracker.h"
#include "platform/user/detail/MoveSizeTracker.h"
#include "platform/user/detail/NonClientHitTest.h"
#include "platform/user/detail/NonClientPainter.h"
#include "platform/user/detail/SystemMenu.h"
#include "platform/user/detail/WindowPlacement.h"
#include "platform/user/detail/WindowRecord.h"
#include "platform/user/detail/WindowTable.h"

namespace win {

using namespace user::detail;

namespace {

// Class backgrounds may name a system colour as (HBRUSH)(COLOR_xxx + 1).
void EraseWithClassBrush(const WindowRecord& w, HDC dc) {
    const auto value = reinterpret_cast<std::uintptr_t>(w.classBackground);
    if (!value) return;
    RECT client;
    GetClientRect(w.handle, &client);
    if (value <= static_cast<std::uintptr_t>(COLOR_MENUBAR) + 1)
        gdi::FillSolid(dc, client, GetSysColor(static_cast<int>(value) - 1));
    else
        FillRect(dc, &client, w.classBackground);
}

// The pointer over a sizing frame's side or corner; null elsewhere.
const char* SizingPointer(WPARAM hit) {
    switch (hit) {
        case HTLEFT:
        case HTRIGHT:
            return IDC_SIZEWE;
        case HTTOP:
        case HTBOTTOM:
            return IDC_SIZENS;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
            return IDC_SIZENWSE;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
            return IDC_SIZENESW;
        default:
            return nullptr;
    }
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// The window commands of a top-level window; a maximized window keeps its place and size until restored.
void SystemCommand(const WindowRecord& w, WPARAM command, LPARAM lParam) {
    if (w.parent) return;
    const HWND hwnd = w.handle;
    const bool zoomed = (w.style & WS_MAXIMIZE) != 0;
    switch (command & 0xFFF0) {
        case SC_MOVE:
            if (!zoomed && (w.style & WS_CAPTION) == WS_CAPTION) TrackMoveSize(hwnd, command, PointOf(lParam));
            return;
        case SC_SIZE:
            if (!zoomed && (w.style & WS_THICKFRAME)) TrackMoveSize(hwnd, command, PointOf(lParam));
            return;
        case SC_MAXIMIZE:
            if (w.style & WS_MAXIMIZEBOX) Maximize(hwnd);
            return;
        case SC_RESTORE:
            Restore(hwnd);
            return;
        case SC_CLOSE:
            if (IsWindowEnabled(hwnd)) PostMessage(hwnd, WM_CLOSE, 0, 0);
            return;
        default:
            return;
    }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto w = Find(hwnd);
    if (!w) return 0;
    switch (msg) {
        case WM_NCPAINT: {
            HDC dc = GetWindowDC(hwnd);
            PaintNonClientArea(hwnd, dc);
            ReleaseDC(hwnd, dc);
            return 0;
        }
        case WM_ERASEBKGND:
            EraseWithClassBrush(*w, reinterpret_cast<HDC>(wParam));
            return w->classBackground ? 1 : 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_WINDOWPOSCHANGED: {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            RECT client;
            GetClientRect(hwnd, &client);
            if (pos && !(pos->flags & SWP_NOMOVE)) Send(hwnd, WM_MOVE, 0, MAKELPARAM(pos->x, pos->y));
            if (pos && !(pos->flags & SWP_NOSIZE)) Send(hwnd, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
            return 0;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && GetFocus() != hwnd && !IsChild(hwnd, GetFocus())) SetFocus(hwnd);
            return 0;
        case WM_SYSKEYDOWN:
            // Alt+Space opens the system menu of the window the keyboard is in.
            if (wParam == static_cast<WPARAM>(VK_SPACE)) {
                const HWND top = GetAncestor(hwnd, GA_ROOT);
                if (IsWindowEnabled(top) && (GetWindowLong(top, GWL_STYLE) & WS_SYSMENU))
                    TrackSystemMenu(top, SystemMenuOrigin(top));
            }
            // Alt+F4 closes the window the keyboard is in, unless it waits on a window of its own.
            if (wParam == static_cast<WPARAM>(VK_F4)) {
                const HWND top = GetAncestor(hwnd, GA_ROOT);
                if (IsWindowEnabled(top)) PostMessage(top, WM_CLOSE, 0, 0);
            }
            if (wParam == static_cast<WPARAM>(VK_F10)) TrackMenuBarKey(hwnd, 0);
            return 0;
        case WM_SYSKEYUP:
            // Alt pressed and released alone selects the menu bar.
            if (wParam == static_cast<WPARAM>(VK_MENU) && std::exchange(Input().altAlone, false))
                TrackMenuBarKey(hwnd, 0);
            return 0;
        case WM_SYSCHAR:
            TrackMenuBarKey(hwnd, static_cast<char32_t>(wParam));
            return 0;
        case WM_NCHITTEST:
            return static_cast<LRESULT>(NonClientHitTest(*w, PointOf(lParam)));
        case WM_NCLBUTTONDOWN:
            // The caption moves the window, the sizing frame sizes it: both follow the pointer while the button is
            // down.
            if (wParam == HTMENU) TrackMenuBar(hwnd, PointOf(lParam));
            if (wParam == HTCAPTION) Send(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
            if (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT)
                Send(hwnd, WM_SYSCOMMAND, SC_SIZE + (wParam - HTLEFT + WMSZ_LEFT), lParam);
            return 0;
        case WM_NCLBUTTONDBLCLK:
            if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
                Send(hwnd, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
            return 0;
        case WM_NCRBUTTONUP:
            if (wParam == HTCAPTION && !w->parent && (w->style & WS_SYSMENU)) TrackSystemMenu(hwnd, PointOf(lParam));
            return 0;
        case WM_SYSCOMMAND:
            SystemCommand(*w, wParam, lParam);
            return 0;
        case WM_SETCURSOR: {
            // A sizing frame's side shows which way it sizes; elsewhere the parent may choose for its children,
            // and otherwise every class shows the arrow.
            const char* sizing = SizingPointer(LOWORD(static_cast<std::uintptr_t>(lParam)));
            if (sizing) {
                SetCursor(LoadCursor(nullptr, sizing));
                return TRUE;
            }
            if (w->parent && Send(w->parent, msg, wParam, lParam)) return TRUE;
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            return FALSE;
        }
        case WM_MOUSEWHEEL:
            // A window with nothing to scroll passes the turn up, so the list or form around it can scroll.
            return w->parent ? Send(w->parent, msg, wParam, lParam) : 0;
        default:
            return 0;
    }
}

}  // namespace win
