// The file dialog's list by keys alone: the arrows move the highlight and put the file's name into the name field,
// Enter opens a folder or takes the file, Backspace goes up a folder, a typed letter goes to the next name that
// begins with it.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "OnDialog.h"
#include "platform/framework/controls/Edit.h"
#include "platform/framework/controls/ListView.h"
#include "platform/framework/forms/FileDialogForm.h"
#include "platform/framework/forms/OpenDialog.h"
#include "platform/testing/InputInjection.h"
#include "platform/user/Messages.h"
#include "tests/support/ScratchFolder.h"

using namespace framework;

namespace {

// Keys through the dialog's own loop, handled before the test looks again.
void Keys(std::initializer_list<int> keys) {
    for (int key : keys) {
        testdriver::PressKey(key);
        testdriver::ReleaseKey(key);
    }
    Application->ProcessMessages();
}

void ShiftTab() {
    testdriver::PressKey(win::VK_SHIFT);
    Keys({win::VK_TAB});
    testdriver::ReleaseKey(win::VK_SHIFT);
}

// What the dialog shows: its folder's name, the name field and the highlighted row of the list.
std::string Shown(TFileDialogForm& dialog) {
    const TListView* list = nullptr;
    const TEdit* name = nullptr;
    for (int i = 0; i < dialog.ControlCount(); ++i) {
        if (auto* l = dynamic_cast<TListView*>(dialog.Controls(i))) list = l;
        if (auto* e = dynamic_cast<TEdit*>(dialog.Controls(i)); e && !e->ReadOnly()) name = e;
    }
    const TListItem* highlighted = list ? list->Selected() : nullptr;
    return std::filesystem::path(dialog.Folder()).filename().string() + " [" + (name ? name->Text() : "?") + "] " +
           (highlighted ? highlighted->Caption() : "-") + (list && list->Focused() ? "" : " (list unfocused)");
}

}  // namespace

TEST_F(ControlsTest, TheFileDialogsListWorksByKeysAlone) {
    ShowForm();
    const testsupport::ScratchFolder folder("keys");
    for (const char* name : {"alto.wav", "bass.wav", "cello.wav", "coda.wav"}) folder.write(name, {0});
    const testsupport::ScratchFolder takes("inner", folder.path());
    takes.write("inner.wav", {0});
    const std::string top = folder.path().filename().string();
    const std::string inner = takes.path().filename().string();

    TOpenDialog dialog(nullptr);
    dialog.SetFilter("声音(*.wav)|*.wav");
    dialog.SetInitialDir(folder.path().string());
    std::vector<std::string> seen;
    const OnDialog<TFileDialogForm> script([&](TFileDialogForm& form) {
        auto look = [&](std::initializer_list<int> keys) {
            Keys(keys);
            seen.push_back(Shown(form));
        };
        auto type = [&](const char* text) {
            testdriver::TypeText(text);
            Application->ProcessMessages();
            seen.push_back(Shown(form));
        };
        ShiftTab();  // from the name field back to the list
        look({win::VK_DOWN, win::VK_DOWN, win::VK_DOWN});
        look({win::VK_DOWN});
        type("c");
        type("C");
        type("c");
        look({win::VK_HOME, win::VK_DOWN});
        look({win::VK_RETURN});
        look({win::VK_DOWN, win::VK_DOWN});
        look({win::VK_BACK});
        type("i");
        look({win::VK_RETURN, win::VK_DOWN, win::VK_DOWN});
        // Enter takes the file; Escape closes a dialog that did not.
        Keys({win::VK_RETURN});
        if (form.ModalResult() == mrNone) Keys({win::VK_ESCAPE});
    });
    const bool chosen = dialog.Execute();
    ASSERT_TRUE(script.ran());
    const std::string innerRow = inner + "/";
    EXPECT_EQ(seen, (std::vector<std::string>{
                        top + " [alto.wav] alto.wav",
                        top + " [bass.wav] bass.wav",
                        top + " [cello.wav] cello.wav",
                        top + " [coda.wav] coda.wav",
                        top + " [cello.wav] cello.wav",
                        top + " [cello.wav] " + innerRow,
                        inner + " [cello.wav] -",
                        inner + " [inner.wav] inner.wav",
                        top + " [inner.wav] -",
                        top + " [inner.wav] " + innerRow,
                        inner + " [inner.wav] inner.wav",
                    }));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.FileName(), takes.file("inner.wav"));
}
