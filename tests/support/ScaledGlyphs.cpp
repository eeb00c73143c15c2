#include "tests/support/ScaledGlyphs.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/framework/MulDiv.h"
#include "platform/framework/controls/WinControl.h"
#include "platform/testing/Screen.h"
#include "platform/user/Window.h"

namespace {

int Scaled(int value, int dpi) { return framework::MulDiv(value, dpi, 96); }

// How far the glyph's middle lies from its container's, in half pixels.
win::POINT Offset(const Glyph& glyph) {
    return win::POINT{glyph.box.left + glyph.box.right - glyph.container.left - glyph.container.right,
                      glyph.box.top + glyph.box.bottom - glyph.container.top - glyph.container.bottom};
}

}  // namespace

win::RECT InkBox(const win::RECT& area, win::COLORREF colour, const std::function<win::COLORREF(int, int)>& pixelAt) {
    win::RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (pixelAt(x, y) == colour) {
                box.left = std::min<int>(box.left, x);
                box.top = std::min<int>(box.top, y);
                box.right = std::max<int>(box.right, x + 1);
                box.bottom = std::max<int>(box.bottom, y + 1);
            }
    return box;
}

Glyph InkOf(const std::string& what, framework::TWinControl& control, const win::RECT& area, win::COLORREF colour) {
    const win::HWND window = control.Handle();
    win::RECT bounds{};
    win::GetWindowRect(window, &bounds);
    win::POINT client{0, 0};
    win::ClientToScreen(window, &client);
    const int dx = client.x - bounds.left;
    const int dy = client.y - bounds.top;
    return {what, InkBox(area, colour, [=](int x, int y) { return testdriver::WindowPixel(window, x + dx, y + dy); }),
            area};
}

void ExpectScaledGlyph(const Glyph& designed, const Glyph& scaled, int dpi) {
    SCOPED_TRACE(designed.what);
    ASSERT_LT(designed.box.left, designed.box.right) << "drawn at 96 dpi";
    ASSERT_LT(scaled.box.left, scaled.box.right) << "drawn";
    EXPECT_NEAR(scaled.box.right - scaled.box.left, Scaled(designed.box.right - designed.box.left, dpi), 1);
    EXPECT_NEAR(scaled.box.bottom - scaled.box.top, Scaled(designed.box.bottom - designed.box.top, dpi), 1);
    EXPECT_NEAR(Offset(scaled).x, Scaled(Offset(designed).x, dpi), 3);
    EXPECT_NEAR(Offset(scaled).y, Scaled(Offset(designed).y, dpi), 3);
}
