// Message boxes and the file and folder dialogs at finer display resolutions: they are laid out at 96 dpi as the
// program's stored windows are and scaled the same way, their text in fonts of the display's resolution, so that
// they are as large as the windows they open over.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "platform/framework/MulDiv.h"
#include "platform/framework/controls/Button.h"
#include "platform/framework/controls/Label.h"
#include "platform/framework/forms/FileDialogForm.h"
#include "platform/framework/forms/FolderBrowserForm.h"
#include "platform/framework/forms/MessageBox.h"
#include "platform/framework/forms/MessageForm.h"
#include "platform/framework/forms/OpenDialog.h"
#include "platform/testing/Settings.h"

using namespace framework;

namespace {

int Scaled(int value, int dpi) { return MulDiv(value, dpi, 96); }

struct Laid {
    std::string what;
    win::RECT bounds;
    int fontHeight;
    bool autoSized;  // a label as large as its caption in its font
};

struct DialogShot {
    int clientWidth;
    int clientHeight;
    int fontHeight;
    std::vector<Laid> controls;
};

DialogShot Shoot(const TCustomForm& form) {
    DialogShot shot{form.ClientWidth(), form.ClientHeight(), form.Font().Height(), {}};
    for (int i = 0; i < form.ControlCount(); ++i) {
        const TControl* control = form.Controls(i);
        const auto* label = dynamic_cast<const TLabel*>(control);
        shot.controls.push_back({control->ClassName() + " \"" + control->Caption() + "\"", control->BoundsRect(),
                                 control->Font().Height(), label && label->AutoSize()});
    }
    return shot;
}

using Builder = std::function<std::unique_ptr<TCustomForm>()>;

DialogShot ShotAt(int dpi, const Builder& build) {
    testdriver::SetDpi(dpi);
    return Shoot(*build());
}

class DialogScalingTest : public ControlsTest, public ::testing::WithParamInterface<int> {
  protected:
    // Every control where the 96-dpi dialog has it, times dpi / 96, edge by edge.
    void ExpectScaled(const Builder& build) {
        const int dpi = GetParam();
        const DialogShot designed = ShotAt(96, build);
        const DialogShot scaled = ShotAt(dpi, build);
        EXPECT_EQ(scaled.clientWidth, Scaled(designed.clientWidth, dpi));
        EXPECT_EQ(scaled.clientHeight, Scaled(designed.clientHeight, dpi));
        EXPECT_EQ(scaled.fontHeight, Scaled(designed.fontHeight, dpi));
        ASSERT_EQ(scaled.controls.size(), designed.controls.size());
        for (std::size_t i = 0; i < designed.controls.size(); ++i) {
            const Laid& d = designed.controls[i];
            const Laid& s = scaled.controls[i];
            SCOPED_TRACE(d.what);
            EXPECT_EQ(s.bounds.left, Scaled(d.bounds.left, dpi));
            EXPECT_EQ(s.bounds.top, Scaled(d.bounds.top, dpi));
            EXPECT_EQ(s.fontHeight, Scaled(d.fontHeight, dpi));
            if (d.autoSized) continue;
            EXPECT_EQ(s.bounds.right, Scaled(d.bounds.right, dpi));
            EXPECT_EQ(s.bounds.bottom, Scaled(d.bounds.bottom, dpi));
        }
    }

    testdriver::ScopedSettings settings;
};

TEST_P(DialogScalingTest, TheOpenAndSaveDialogsScaleAsStoredWindowsDo) {
    TOpenDialog open(nullptr);
    open.SetFilter("声音(*.wav)|*.wav|所有文件(*.*)|*.*");
    open.SetInitialDir(TRACKMILL_TEST_DATA);
    ExpectScaled([&open] { return std::make_unique<TFileDialogForm>(open); });
    TSaveDialog save(nullptr);
    ExpectScaled([&save] { return std::make_unique<TFileDialogForm>(save); });
}

TEST_P(DialogScalingTest, TheFolderBrowserScalesAsStoredWindowsDo) {
    ExpectScaled([] { return std::make_unique<TFolderBrowserForm>("请选择目录", "/", TRACKMILL_TEST_DATA); });
}

// The text is measured in the box's own font, so the box is as wide as its text needs: a pixel or two off the
// scaled size, where the font's glyphs round differently.
TEST_P(DialogScalingTest, AMessageBoxIsLaidOutAtTheDisplaysResolution) {
    const int dpi = GetParam();
    const auto build = [] {
        return std::make_unique<TMessageForm>("请检查光驱中是否插入了音乐CD！", "错误",
                                              win::MB_ICONERROR | win::MB_OKCANCEL);
    };
    const DialogShot designed = ShotAt(96, build);
    const DialogShot scaled = ShotAt(dpi, build);
    EXPECT_EQ(scaled.fontHeight, Scaled(designed.fontHeight, dpi));
    EXPECT_NEAR(scaled.clientWidth, Scaled(designed.clientWidth, dpi), 3);
    EXPECT_NEAR(scaled.clientHeight, Scaled(designed.clientHeight, dpi), 2);
    ASSERT_EQ(scaled.controls.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const win::RECT d = designed.controls[i].bounds;
        const win::RECT s = scaled.controls[i].bounds;
        SCOPED_TRACE(designed.controls[i].what);
        EXPECT_EQ(s.right - s.left, Scaled(d.right - d.left, dpi));
        EXPECT_EQ(s.bottom - s.top, Scaled(d.bottom - d.top, dpi));
        EXPECT_NEAR(s.top, Scaled(d.top, dpi), 2);
        EXPECT_EQ(scaled.controls[i].fontHeight, Scaled(designed.controls[i].fontHeight, dpi));
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, DialogScalingTest, ::testing::Values(120, 144, 192));

}  // namespace
