// The status bar's size grip shows only in a window that can be sized, and sizes it.
#include <vector>

#include "ControlsFixture.h"
#include "platform/framework/controls/Button.h"
#include "platform/framework/controls/ListView.h"
#include "platform/framework/controls/StatusBar.h"
#include "platform/framework/controls/ToolBar.h"
#include "platform/testing/InputInjection.h"
#include "platform/testing/MessagePump.h"
#include "platform/testing/Screen.h"
#include "platform/user/Window.h"
#include "platform/user/WindowStyles.h"

using namespace framework;

namespace {

// The status bar's pixels, row by row.
std::vector<win::COLORREF> Picture(TStatusBar& bar, TForm& form) {
    win::RECT window{};
    win::GetWindowRect(form.Handle(), &window);
    std::vector<win::COLORREF> pixels;
    for (int y = 0; y < bar.Height(); ++y)
        for (int x = 0; x < bar.Width(); ++x) {
            const win::POINT p = bar.ClientToScreen(win::POINT{x, y});
            pixels.push_back(testdriver::WindowPixel(form.Handle(), p.x - window.left, p.y - window.top));
        }
    return pixels;
}

// The picture of a status bar on a form of that border style, with and without the grip asked for.
std::pair<std::vector<win::COLORREF>, std::vector<win::COLORREF>> WithAndWithoutGrip(TForm* form,
                                                                                     TFormBorderStyle style) {
    form->SetBorderStyle(style);
    auto* bar = new TStatusBar(form);
    bar->SetParent(form);
    bar->SetBounds(0, 100, 200, 19);
    bar->SetSimpleText("Ready");
    testdriver::PumpUntilIdle();
    const auto with = Picture(*bar, *form);
    bar->SetSizeGrip(false);
    testdriver::PumpUntilIdle();
    const auto without = Picture(*bar, *form);
    delete bar;
    return {with, without};
}

}  // namespace

TEST_F(ControlsTest, AStatusBarShowsItsSizeGripOnlyInAWindowThatCanBeSized) {
    TForm* form = ShowForm();
    const auto [sizeableWith, sizeableWithout] = WithAndWithoutGrip(form, bsSizeable);
    EXPECT_NE(sizeableWith, sizeableWithout) << "a sizeable window shows the grip";
    for (const TFormBorderStyle fixed : {TFormBorderStyle{bsSingle}, bsDialog}) {
        const auto [with, without] = WithAndWithoutGrip(form, fixed);
        EXPECT_EQ(with, without) << "border style " << fixed;
    }
}

// The grip sizes the window by its bottom-right corner wherever the status bar lies in it; a bar aligned to the top
// spans the new width, and controls anchored to the right and bottom keep their distances from those edges.
TEST_F(ControlsTest, DraggingTheSizeGripSizesTheWindowAndItsAlignedAndAnchoredControlsFollow) {
    TForm* form = ShowForm();
    auto* bar = new TToolBar(form);
    bar->SetParent(form);
    bar->SetBounds(0, 0, 100, 30);
    bar->SetAlign(alTop);
    auto* list = new TListView(form);
    list->SetParent(form);
    list->SetBounds(10, 40, 200, 100);
    list->SetAnchors(akLeft | akTop | akRight | akBottom);
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(300, 200, 75, 25);
    button->SetAnchors(akRight | akBottom);
    auto* status = new TStatusBar(form);
    status->SetParent(form);
    status->SetBounds(10, 240, 300, 20);
    testdriver::PumpUntilIdle();
    const int clientWidth = form->ClientWidth();
    EXPECT_EQ(bar->Width(), clientWidth);

    const win::POINT grip = At(*status, status->Width() - 3, status->Height() - 3);
    testdriver::Drag(grip, win::POINT{grip.x + 60, grip.y + 40});
    testdriver::PumpUntilIdle();
    EXPECT_EQ(form->Width(), 460);
    EXPECT_EQ(form->Height(), 340);
    EXPECT_EQ(bar->Width(), clientWidth + 60);
    EXPECT_EQ(list->BoundsRect().right, 270);
    EXPECT_EQ(list->BoundsRect().bottom, 180);
    EXPECT_EQ(button->Left(), 360);
    EXPECT_EQ(button->Top(), 240);

    // Maximized, the window has no grip to size it by.
    win::ShowWindow(form->Handle(), win::SW_MAXIMIZE);
    testdriver::PumpUntilIdle();
    EXPECT_FALSE(status->ShowsSizeGrip());
    const win::RECT maximized = form->BoundsRect();
    const win::POINT corner = At(*status, status->Width() - 3, status->Height() - 3);
    testdriver::Drag(corner, win::POINT{corner.x - 50, corner.y - 50});
    testdriver::PumpUntilIdle();
    EXPECT_EQ(form->Width(), maximized.right - maximized.left);
    EXPECT_EQ(form->Height(), maximized.bottom - maximized.top);
}
