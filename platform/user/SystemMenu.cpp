#include "platform/user/detail/SystemMenu.h"

#include "platform/user/ClassicGeometry.h"
#include "platform/user/Menu.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "platform/user/WindowStyles.h"
#include "platform/user/detail/Dispatch.h"

namespace user::detail {

void TrackSystemMenu(HWND topLevel, POINT at) {
    const auto style = static_cast<DWORD>(GetWindowLong(topLevel, GWL_STYLE));
    const bool zoomed = (style & WS_MAXIMIZE) != 0;
    const HMENU menu = CreatePopupMenu();
    auto add = [menu](WPARAM command, const char* text, bool enabled) {
        AppendMenu(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), command, text);
    };
    if (style & WS_MAXIMIZEBOX) add(SC_RESTORE, "还原(&R)", zoomed);
    add(SC_MOVE, "移动(&M)", !zoomed);
    if (style & WS_THICKFRAME) add(SC_SIZE, "大小(&S)", !zoomed);
    if (style & WS_MAXIMIZEBOX) add(SC_MAXIMIZE, "最大化(&X)", !zoomed);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    add(SC_CLOSE, "关闭(&C)\tAlt+F4", true);
    const auto command = static_cast<WPARAM>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, at.x, at.y, 0, topLevel, nullptr));
    DestroyMenu(menu);
    if (command && IsWindow(topLevel)) Send(topLevel, WM_SYSCOMMAND, command, 0);
}

POINT SystemMenuOrigin(HWND topLevel) {
    RECT r{};
    GetWindowRect(topLevel, &r);
    const auto style = static_cast<DWORD>(GetWindowLong(topLevel, GWL_STYLE));
    const RECT insets = classic::NonClientInsets(style, 0);
    return POINT{r.left + insets.left, r.top + insets.top};
}

}  // namespace user::detail
