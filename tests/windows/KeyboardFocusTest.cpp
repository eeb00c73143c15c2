// The program's windows from the keyboard: each opens with the focus on its first control that takes input, and the
// focus shows in the flat look too; Escape closes every window that has a Cancel or 关闭 button, as that button does.
#include <string>

#include "DiscLayouts.h"
#include "FileDialogScript.h"
#include "ModalScript.h"
#include "WindowsFixture.h"
#include "platform/framework/controls/BitBtn.h"
#include "platform/framework/controls/Button.h"
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/ListView.h"
#include "platform/framework/controls/PageControl.h"
#include "platform/framework/controls/TrackBar.h"
#include "platform/framework/menus/Action.h"
#include "platform/framework/menus/MenuItem.h"
#include "platform/gdi/SysColors.h"
#include "platform/testing/InputInjection.h"
#include "platform/testing/MessagePump.h"
#include "platform/testing/Screen.h"
#include "platform/user/Input.h"
#include "platform/user/Messages.h"
#include "trackmill/app/options/OptionsSetting.h"
#include "trackmill/app/windows/AboutForm.h"
#include "trackmill/app/windows/KelmCompress.h"
#include "trackmill/app/windows/MainForm.h"
#include "trackmill/app/windows/NewRecordFileForm.h"
#include "trackmill/app/windows/OptionSetForm.h"
#include "trackmill/app/windows/RecordForm.h"

namespace {

using framework::TWinControl;

class KeyboardFocusTest : public WindowsTest {};

// The name of the control that has the keyboard.
std::string Focused() {
    const TWinControl* control = framework::FindControl(win::GetFocus());
    return control ? control->Name() : "none";
}

// How much of the row from (left, y) to (right, y) of the control is drawn in the focus mark's colour: about half of
// it under a dotted focus frame.
double MarkedShare(const framework::TControl& control, int left, int right, int y) {
    testdriver::PumpUntilIdle();
    const testdriver::ScreenSnapshot screen;
    const win::COLORREF mark = win::GetSysColor(win::COLOR_WINDOWTEXT);
    int marked = 0;
    for (int x = left; x < right; ++x) {
        const win::POINT at = control.ClientToScreen(win::POINT{x, y});
        if (screen.Pixel(at.x, at.y) == mark) ++marked;
    }
    return static_cast<double>(marked) / (right - left);
}

// A flat button's focus frame runs 3 pixels inside its face.
double ButtonMark(const framework::TControl& button) { return MarkedShare(button, 3, button.Width() - 3, 3); }

void Escape() {
    testdriver::PressKey(win::VK_ESCAPE);
    testdriver::ReleaseKey(win::VK_ESCAPE);
    framework::Application->ProcessMessages();
}

// Escape in a modal window: whether it ended the run; a run it left going is ended by the button, as the user would.
bool EscapeCloses(framework::TCustomForm& form, framework::TButton& button) {
    Escape();
    if (form.ModalResult() != framework::mrNone) return true;
    button.Click();
    return false;
}

}  // namespace

TEST_F(KeyboardFocusTest, EveryWindowOpensWithAVisibleFocusOnItsFirstControlThatTakesInput) {
    UseDrives({MakeImage("disc", FourTrackDisc())});
    TMainForm* main = StartMainForm();
    framework::TListView* tracks = main->ListView1;
    ASSERT_EQ(tracks->ItemCount(), 4);
    EXPECT_EQ(Focused(), "ListView1");
    EXPECT_GT(MarkedShare(*tracks, tracks->Width() / 4, tracks->Width() * 3 / 4, tracks->HeaderHeight()), 0.3)
        << "the first row shows the mark before any row has the focus";

    ModalScript script;
    FileDialogScript files;
    files.Choose(File("a.wav"));
    files.Choose(File("b.wav"));
    script.Next<TfrmKelmCompress>([](TfrmKelmCompress& window) {
        EXPECT_EQ(Focused(), "bAdd");
        EXPECT_GT(ButtonMark(*window.bAdd), 0.3) << "增加↓ shows the mark";
        // Enter and Space press it.
        for (const int key : {win::VK_RETURN, win::VK_SPACE}) {
            testdriver::PressKey(key);
            testdriver::ReleaseKey(key);
            framework::Application->ProcessMessages();
        }
        EXPECT_EQ(window.lvSource->ItemCount(), 2);
        window.bClose->Click();
    });
    main->aWavToCorvane->Execute();
    EXPECT_EQ(files.Waiting(), 0u);
    script.Next<TOptionSetForm>([](TOptionSetForm& window) {
        EXPECT_EQ(Focused(), "PageControl1");
        // The tabs take the arrows.
        for (const int key : {win::VK_RIGHT, win::VK_RIGHT, win::VK_RIGHT, win::VK_LEFT}) {
            testdriver::PressKey(key);
            testdriver::ReleaseKey(key);
        }
        framework::Application->ProcessMessages();
        EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet2);
        window.btCancel->Click();
    });
    main->ActionOptionSet->Execute();
    script.Next<TfrmAbout>([](TfrmAbout& window) {
        EXPECT_EQ(Focused(), "Button1");
        EXPECT_GT(ButtonMark(*window.Button1), 0.3);
        window.Button1->Click();
    });
    main->mnuAbout->Click();
    script.Next<TfrmRecord>([&](TfrmRecord& recorder) {
        EXPECT_EQ(Focused(), "TrackBar1");
        script.Next<TfrmNewRecordFile>([](TfrmNewRecordFile& dialog) {
            EXPECT_EQ(Focused(), "cbBitSamples");
            dialog.btCancel->Click();
        });
        recorder.miNew->Click();
        recorder.pmExit->Click();
    });
    main->ActionRecord->Execute();
    EXPECT_EQ(script.Waiting(), 0u);
}

TEST_F(KeyboardFocusTest, EscapeClosesEveryWindowWithACancelOrCloseButtonAsThatButtonWould) {
    TMainForm* main = StartMainForm();
    ModalScript script;
    bool closed = false;
    script.Next<TfrmKelmCompress>([&](TfrmKelmCompress& window) { closed = EscapeCloses(window, *window.bClose); });
    main->aWavToCorvane->Execute();
    EXPECT_TRUE(closed) << "the compression window";

    const int stereo = Options.StereoMode;
    script.Next<TOptionSetForm>([&](TOptionSetForm& window) {
        window.cbStereoMode->SetItemIndex(stereo == 0 ? 1 : 0);
        closed = EscapeCloses(window, *window.btCancel);
    });
    main->ActionOptionSet->Execute();
    EXPECT_TRUE(closed) << "the options window";
    EXPECT_EQ(Options.StereoMode, stereo) << "nothing stored, as after 取消";

    script.Next<TfrmAbout>([&](TfrmAbout& window) { closed = EscapeCloses(window, *window.Button1); });
    main->mnuAbout->Click();
    EXPECT_TRUE(closed) << "the about window";

    std::string caption;
    script.Next<TfrmRecord>([&](TfrmRecord& recorder) {
        script.Next<TfrmNewRecordFile>(
            [&](TfrmNewRecordFile& dialog) { closed = EscapeCloses(dialog, *dialog.btCancel); });
        recorder.miNew->Click();
        caption = recorder.Caption();
        recorder.pmExit->Click();
    });
    main->ActionRecord->Execute();
    EXPECT_TRUE(closed) << "the new-recording dialog";
    EXPECT_EQ(caption, "录音") << "no new recording, as after 取消";
    EXPECT_EQ(script.Waiting(), 0u);
}
