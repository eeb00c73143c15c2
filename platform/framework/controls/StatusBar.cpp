#include "platform/framework/controls/StatusBar.h"

#include "platform/framework/controls/ClassicPainter.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/Messages.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowStyles.h"

namespace framework {

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 200, 19); }

void TStatusBar::SetSimplePanel(bool simplePanel) {
    if (simplePanel == simplePanel_) return;
    simplePanel_ = simplePanel;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& text) {
    if (text == simpleText_) return;
    simpleText_ = text;
    Invalidate();
}

void TStatusBar::SetSizeGrip(bool sizeGrip) {
    if (sizeGrip == sizeGrip_) return;
    sizeGrip_ = sizeGrip;
    Invalidate();
}

bool TStatusBar::ShowsSizeGrip() {
    if (!sizeGrip_ || !HandleAllocated()) return false;
    const auto top = win::GetAncestor(Handle(), win::GA_ROOT);
    const auto style = win::GetWindowLong(top, win::GWL_STYLE);
    return (style & win::WS_THICKFRAME) && !(style & win::WS_MAXIMIZE);
}

void TStatusBar::WndProc(TMessage& message) {
    switch (message.Msg) {
        case win::WM_NCHITTEST: {
            // The grip is the square a scroll bar is wide in the bottom-right corner.
            const win::POINT at =
                ScreenToClient(win::POINT{win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)});
            const int grip = win::GetSystemMetrics(win::SM_CXVSCROLL);
            const win::RECT r = ClientRect();
            if (ShowsSizeGrip() && at.x >= r.right - grip && at.y >= r.bottom - grip && at.x < r.right &&
                at.y < r.bottom) {
                message.Result = static_cast<win::LRESULT>(win::HTBOTTOMRIGHT);
                return;
            }
            break;
        }
        case win::WM_NCLBUTTONDOWN:
            if (message.WParam == win::HTBOTTOMRIGHT) {
                win::SendMessage(win::GetAncestor(Handle(), win::GA_ROOT), win::WM_SYSCOMMAND,
                                 win::SC_SIZE + win::WMSZ_BOTTOMRIGHT, message.LParam);
                return;
            }
            break;
        default:
            break;
    }
    TWinControl::WndProc(message);
}

void TStatusBar::Paint() {
    const win::HDC dc = Canvas().Handle();
    const win::RECT r = ClientRect();
    const bool grip = ShowsSizeGrip();
    Canvas().FillRect(r);
    win::RECT panel{r.left, r.top + 2, r.right - (grip ? 2 : 0), r.bottom};
    classic::StatusPanel(dc, panel);
    const win::HGDIOBJ old = win::SelectObject(dc, Font().Handle());
    win::SetBkMode(dc, win::TRANSPARENT);
    win::SetTextColor(dc, gdi::ResolveColor(Font().Color()));
    win::RECT text{panel.left + 2, panel.top + 1, panel.right - 2, panel.bottom - 1};
    win::DrawText(dc, simpleText_.c_str(), -1, &text, DrawTextBiDiModeFlags(win::DT_SINGLELINE | win::DT_VCENTER));
    win::SelectObject(dc, old);
    if (grip) classic::SizeGrip(dc, r);
}

}  // namespace framework
