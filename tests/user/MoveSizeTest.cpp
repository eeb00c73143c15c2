// Top-level windows move by their caption and size by their sizing frame under the mouse, maximize and restore by a
// double click on the caption, and move and size from the keyboard through the system menu (Alt+Space).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "TestWindow.h"
#include "platform/testing/InputInjection.h"
#include "platform/testing/MessagePump.h"
#include "platform/testing/Settings.h"
#include "platform/user/Cursor.h"
#include "platform/user/Input.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/Messages.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowStyles.h"

using namespace win;
using usertest::TestWindow;

namespace {

class MoveSizeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        user::ResetInputState();
        testdriver::PumpUntilIdle();
    }
    void TearDown() override { testdriver::PumpUntilIdle(); }
    testdriver::ScopedSettings settings_;
};

RECT RectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

::testing::AssertionResult Same(const RECT& actual, const RECT& expected) {
    if (actual.left == expected.left && actual.top == expected.top && actual.right == expected.right &&
        actual.bottom == expected.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.left << ", " << actual.top << ", " << actual.right << ", "
                                         << actual.bottom << ") instead of (" << expected.left << ", " << expected.top
                                         << ", " << expected.right << ", " << expected.bottom << ")";
}

WPARAM HitAt(HWND hwnd, POINT p) {
    return static_cast<WPARAM>(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)));
}

void Key(int virtualKey) {
    testdriver::PressKey(virtualKey);
    testdriver::ReleaseKey(virtualKey);
}

// Input that comes while a drag is under way: one step each time the window's timer fires.
struct LiveInput {
    static inline std::vector<std::function<void()>> steps;
    static void Next(HWND hwnd, UINT, UINT_PTR id, DWORD) {
        if (steps.empty()) {
            KillTimer(hwnd, id);
            return;
        }
        steps.front()();
        steps.erase(steps.begin());
    }
};

void AltSpace() {
    testdriver::PressKey(VK_MENU);
    Key(VK_SPACE);
    testdriver::ReleaseKey(VK_MENU);
}

}  // namespace

// (100, 100)-(400, 300) with a sizing frame of 4 and a caption of 19 at 96 dpi: the corners take a caption's
// height and the frame along both sides.
TEST_F(MoveSizeTest, TheSizingFrameAnswersItsSidesAndCornersTheCaptionAndAFixedFrameDoNot) {
    TestWindow sizable(RECT{100, 100, 400, 300}, WS_OVERLAPPEDWINDOW);
    const HWND h = sizable.hwnd();
    EXPECT_EQ(HitAt(h, POINT{250, 110}), HTCAPTION);
    EXPECT_EQ(HitAt(h, POINT{250, 200}), HTCLIENT);
    EXPECT_EQ(HitAt(h, POINT{103, 200}), HTLEFT);
    EXPECT_EQ(HitAt(h, POINT{104, 200}), HTCLIENT);
    EXPECT_EQ(HitAt(h, POINT{396, 200}), HTRIGHT);
    EXPECT_EQ(HitAt(h, POINT{250, 100}), HTTOP);
    EXPECT_EQ(HitAt(h, POINT{250, 299}), HTBOTTOM);
    EXPECT_EQ(HitAt(h, POINT{100, 100}), HTTOPLEFT);
    EXPECT_EQ(HitAt(h, POINT{122, 101}), HTTOPLEFT);
    EXPECT_EQ(HitAt(h, POINT{123, 101}), HTTOP);
    EXPECT_EQ(HitAt(h, POINT{399, 110}), HTTOPRIGHT);
    EXPECT_EQ(HitAt(h, POINT{101, 290}), HTBOTTOMLEFT);
    EXPECT_EQ(HitAt(h, POINT{377, 298}), HTBOTTOMRIGHT);
    EXPECT_EQ(HitAt(h, POINT{50, 50}), HTNOWHERE);

    TestWindow fixed(RECT{500, 100, 700, 300}, WS_CAPTION | WS_SYSMENU | WS_DLGFRAME);
    EXPECT_EQ(HitAt(fixed.hwnd(), POINT{501, 200}), HTBORDER);
    EXPECT_EQ(HitAt(fixed.hwnd(), POINT{600, 110}), HTCAPTION);

    // Maximized, the frame lies off the work area and sizes nothing.
    ShowWindow(h, SW_MAXIMIZE);
    EXPECT_EQ(HitAt(h, POINT{-2, 300}), HTBORDER);
    EXPECT_EQ(HitAt(h, POINT{300, 5}), HTCAPTION);
}

TEST_F(MoveSizeTest, At192DpiTheFrameAndCaptionAreHitWhereTheyAreDrawn) {
    testdriver::SetDpi(192);
    // Frame 8, caption 38.
    TestWindow window(RECT{100, 100, 500, 400}, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(HitAt(window.hwnd(), POINT{107, 250}), HTLEFT);
    EXPECT_EQ(HitAt(window.hwnd(), POINT{108, 250}), HTCLIENT);
    EXPECT_EQ(HitAt(window.hwnd(), POINT{300, 145}), HTCAPTION);
    EXPECT_EQ(HitAt(window.hwnd(), POINT{145, 101}), HTTOPLEFT);
}

TEST_F(MoveSizeTest, DraggingTheCaptionMovesTheWindowAndEscapeMidwayPutsItBack) {
    TestWindow window(RECT{100, 100, 400, 300}, WS_OVERLAPPEDWINDOW);
    testdriver::Drag(POINT{250, 110}, POINT{200, 150});
    testdriver::PumpUntilIdle();
    EXPECT_TRUE(Same(RectOf(window.hwnd()), RECT{50, 140, 350, 340}));
    ASSERT_TRUE(window.last(WM_MOVE).has_value());
    EXPECT_EQ(GET_X_LPARAM(window.last(WM_MOVE)->lParam), 50);
    EXPECT_EQ(GetCapture(), nullptr);

    user::InputMouseMove(POINT{200, 150});
    user::InputMouseButton(user::MouseButton::Left, true, POINT{200, 150});
    user::InputMouseMove(POINT{300, 250});
    Key(VK_ESCAPE);
    user::InputMouseButton(user::MouseButton::Left, false, POINT{300, 250});
    testdriver::PumpUntilIdle();
    EXPECT_TRUE(Same(RectOf(window.hwnd()), RECT{50, 140, 350, 340}));

    // A press that does not move leaves the window where it is; a window without a caption does not move.
    testdriver::Click(POINT{220, 150});
    testdriver::PumpUntilIdle();
    EXPECT_TRUE(Same(RectOf(window.hwnd()), RECT{50, 140, 350, 340}));
    TestWindow plain(RECT{600, 100, 700, 200}, WS_THICKFRAME);
    testdriver::Drag(POINT{650, 150}, POINT{600, 100});
    testdriver::PumpUntilIdle();
    EXPECT_TRUE(Same(RectOf(plain.hwnd()), RECT{600, 100, 700, 200}));
}

// The pointer leaves the window as it drags it; the moves and the release come to the window all the same, and a
// press right after the release is the next click, not part of the drag: two quick clicks on the caption maximize.
TEST_F(MoveSizeTest, AWindowFollowsThePointerWhileItDragsAndLetsGoAtTheRelease) {
    TestWindow window(RECT{100, 100, 400, 300}, WS_OVERLAPPEDWINDOW);
    using user::MouseButton;
    const auto runWhileDragging = [&window](POINT pressed, std::vector<std::function<void()>> steps) {
        LiveInput::steps = std::move(steps);
        SetTimer(window.hwnd(), 1, 1, &LiveInput::Next);
        user::InputMouseMove(pressed);
        user::InputMouseButton(MouseButton::Left, true, pressed);
        EXPECT_TRUE(testdriver::PumpUntil([] { return LiveInput::steps.empty(); }, std::chrono::seconds(10)));
        testdriver::PumpUntilIdle();
        KillTimer(window.hwnd(), 1);
    };
    runWhileDragging(POINT{398, 298}, {
                                          [] {
                                              user::InputMouseMove(POINT{500, 300});
                                          },
                                          [] {
                                              user::InputMouseMove(POINT{520, 320});
                                          },
                                          [] {
                                              user::InputMouseButton(MouseButton::Left, false, POINT{520, 320});
                                          },
                                      });
    EXPECT_TRUE(Same(RectOf(window.hwnd()), RECT{100, 100, 522, 322}));
    EXPECT_EQ(GetCapture(), nullptr);

    runWhileDragging(POINT{250, 110}, {[] {
                         user::InputMouseButton(MouseButton::Left, false, POINT{250, 110});
                         user::InputMouseButton(MouseButton::Left, true, POINT{250, 110});
                         user::InputMouseButton(MouseButton::Left, false, POINT{250, 110});
                     }});
    EXPECT_TRUE(IsZoomed(window.hwnd()));
}

TEST_F(MoveSizeTest, DraggingTheFrameSizesTheWindowNoSmallerThanItAllows) {
    TestWindow window(RECT{100, 100, 400, 300}, WS_OVERLAPPEDWINDOW);
    testdriver::Drag(POINT{398, 298}, POINT{448, 338});
    testdriver::PumpUntilIdle();
    EXPECT_TRUE(Same(RectOf(window.hwnd()), RECT{100, 100, 450, 340}));
    ASSERT_TRUE(window.last(WM_SIZE).has_value());
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(window.last(WM_SIZE)->lParam)), 450 - 100 - 8);

    // Past the system's least size the side stops there: a few letters' width, the frame and caption high.
    testdriver::Drag(POINT{101, 200}, POINT{440, 200});
    testdriver::Drag(POINT{394, 339}, POINT{394, 100});
    testdriver::PumpUntilIdle();
    EXPECT_TRUE(Same(RectOf(window.hwnd()),
                     RECT{450 - GetSystemMetrics(SM_CXMINTRACK), 100, 450, 100 + GetSystemMetrics(SM_CYMINTRACK)}));

    // A window that asks for more gets it.
    TestWindow choosy(RECT{100, 400, 400, 600}, WS_OVERLAPPEDWINDOW);
    choosy.onMessage([](UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (msg == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{250, 150};
        return false;
    });
    testdriver::Drag(POINT{101, 401}, POINT{390, 590});
    testdriver::PumpUntilIdle();
    EXPECT_TRUE(Same(RectOf(choosy.hwnd()), RECT{150, 450, 400, 600}));
}

TEST_F(MoveSizeTest, ADoubleClickOnTheCaptionMaximizesAndRestoresAWindowThatCanBeMaximized) {
    user::SetWorkArea(RECT{0, 30, 1024, 768});
    TestWindow window(RECT{100, 100, 400, 300}, WS_OVERLAPPEDWINDOW);
    testdriver::DoubleClick(POINT{250, 110});
    testdriver::PumpUntilIdle();
    EXPECT_TRUE(IsZoomed(window.hwnd()));
    EXPECT_TRUE(Same(RectOf(window.hwnd()), RECT{-4, 26, 1028, 772})) << "the frame beyond the work area";

    testdriver::DoubleClick(POINT{300, 40});
    testdriver::PumpUntilIdle();
    EXPECT_FALSE(IsZoomed(window.hwnd()));
    EXPECT_TRUE(Same(RectOf(window.hwnd()), RECT{100, 100, 400, 300}));

    TestWindow dialog(RECT{500, 100, 700, 300}, WS_CAPTION | WS_SYSMENU | WS_DLGFRAME);
    testdriver::DoubleClick(POINT{600, 110});
    testdriver::PumpUntilIdle();
    EXPECT_FALSE(IsZoomed(dialog.hwnd()));
    EXPECT_TRUE(Same(RectOf(dialog.hwnd()), RECT{500, 100, 700, 300}));
}

TEST_F(MoveSizeTest, TheSystemMenuMovesSizesMaximizesAndRestoresTheWindowFromTheKeyboard) {
    TestWindow window(RECT{100, 100, 400, 300}, WS_OVERLAPPEDWINDOW);
    AltSpace();
    testdriver::TypeText("m");
    Key(VK_LEFT);
    Key(VK_LEFT);
    Key(VK_DOWN);
    Key(VK_RETURN);
    testdriver::PumpUntilIdle();
    EXPECT_TRUE(Same(RectOf(window.hwnd()), RECT{84, 108, 384, 308}));

    // Sizing: the first arrow chooses the side, the next ones move it; Escape puts the window back.
    AltSpace();
    testdriver::TypeText("s");
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_RETURN);
    testdriver::PumpUntilIdle();
    EXPECT_TRUE(Same(RectOf(window.hwnd()), RECT{84, 108, 400, 308}));
    AltSpace();
    testdriver::TypeText("s");
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_ESCAPE);
    testdriver::PumpUntilIdle();
    EXPECT_TRUE(Same(RectOf(window.hwnd()), RECT{84, 108, 400, 308}));

    // Maximize from the menu a right click on the caption opens, then restore.
    testdriver::RightClick(POINT{200, 118});
    testdriver::TypeText("x");
    testdriver::PumpUntilIdle();
    EXPECT_TRUE(IsZoomed(window.hwnd()));
    AltSpace();
    testdriver::TypeText("r");
    testdriver::PumpUntilIdle();
    EXPECT_TRUE(Same(RectOf(window.hwnd()), RECT{84, 108, 400, 308}));
}

TEST_F(MoveSizeTest, ThePointerShowsWhichWayASideOfTheFrameSizes) {
    TestWindow window(RECT{100, 100, 400, 300}, WS_OVERLAPPEDWINDOW);
    const struct {
        POINT at;
        const char* shape;
    } cases[] = {{POINT{101, 200}, IDC_SIZEWE},   {POINT{250, 298}, IDC_SIZENS}, {POINT{398, 298}, IDC_SIZENWSE},
                 {POINT{398, 101}, IDC_SIZENESW}, {POINT{250, 110}, IDC_ARROW},  {POINT{250, 200}, IDC_ARROW}};
    for (const auto& c : cases) {
        testdriver::MoveMouse(c.at);
        testdriver::PumpUntilIdle();
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.shape)) << c.at.x << ", " << c.at.y;
    }
}
