// The file dialog that may be sized: its list grows with it, the name and filter boxes widen, the buttons keep to
// the bottom-right corner, and it goes no smaller than it opened.
#include "ControlsFixture.h"
#include "platform/framework/controls/Button.h"
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/ListView.h"
#include "platform/framework/forms/FileDialogForm.h"
#include "platform/framework/forms/OpenDialog.h"
#include "platform/testing/InputInjection.h"
#include "platform/testing/MessagePump.h"
#include "tests/support/ScratchFolder.h"

using namespace framework;

namespace {

template <class Control>
Control* First(TCustomForm& form) {
    for (int i = 0; i < form.ControlCount(); ++i)
        if (auto* control = dynamic_cast<Control*>(form.Controls(i))) return control;
    return nullptr;
}

}  // namespace

TEST_F(ControlsTest, TheSizableFileDialogsControlsFollowItsCornerAndItGoesNoSmallerThanItOpened) {
    const testsupport::ScratchFolder folder;
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir(folder.path().string());
    TFileDialogForm form(dialog);
    form.Show();
    testdriver::PumpUntilIdle();
    const win::RECT opened = form.BoundsRect();
    TListView* list = First<TListView>(form);
    TComboBox* filter = First<TComboBox>(form);
    TButton* ok = First<TButton>(form);
    ASSERT_TRUE(list && filter && ok);
    const win::RECT listBefore = list->BoundsRect();
    const win::RECT filterBefore = filter->BoundsRect();
    const win::RECT okBefore = ok->BoundsRect();

    const win::POINT corner{opened.right - 2, opened.bottom - 2};
    testdriver::Drag(corner, win::POINT{corner.x + 100, corner.y + 60});
    testdriver::PumpUntilIdle();
    EXPECT_EQ(form.Width(), opened.right - opened.left + 100);
    EXPECT_EQ(list->Width(), listBefore.right - listBefore.left + 100);
    EXPECT_EQ(list->Height(), listBefore.bottom - listBefore.top + 60);
    EXPECT_EQ(filter->Left(), filterBefore.left);
    EXPECT_EQ(filter->Top(), filterBefore.top + 60);
    EXPECT_EQ(filter->Width(), filterBefore.right - filterBefore.left + 100);
    EXPECT_EQ(ok->Left(), okBefore.left + 100);
    EXPECT_EQ(ok->Top(), okBefore.top + 60);

    const win::POINT grown{form.Left() + form.Width() - 2, form.Top() + form.Height() - 2};
    testdriver::Drag(grown, win::POINT{grown.x - 300, grown.y - 300});
    testdriver::PumpUntilIdle();
    EXPECT_EQ(form.Width(), opened.right - opened.left);
    EXPECT_EQ(form.Height(), opened.bottom - opened.top);
    EXPECT_EQ(ok->Left(), okBefore.left);
    EXPECT_EQ(list->Height(), listBefore.bottom - listBefore.top);
}
