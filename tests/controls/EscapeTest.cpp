// Escape in the platform's own dialogs does what their Cancel button does: the file dialogs and the folder browser
// choose nothing, a message box with a Cancel (or a lone OK) answers with it; a box without one waits for an answer.
#include <string>

#include "ControlsFixture.h"
#include "OnDialog.h"
#include "platform/framework/forms/FileDialogForm.h"
#include "platform/framework/forms/FolderBrowser.h"
#include "platform/framework/forms/FolderBrowserForm.h"
#include "platform/framework/forms/MessageBox.h"
#include "platform/framework/forms/MessageForm.h"
#include "platform/framework/forms/OpenDialog.h"
#include "platform/testing/InputInjection.h"
#include "platform/user/Messages.h"

using namespace framework;

namespace {

// Escape in the dialog as it shows: whether it ended the dialog's run. A run Escape left going ends with the answer
// given, so that nothing waits for ever.
template <class Dialog>
class EscapeIn {
  public:
    explicit EscapeIn(TModalResult otherwise = mrCancel)
        : script_([this, otherwise](Dialog& dialog) {
              testdriver::PressKey(win::VK_ESCAPE);
              testdriver::ReleaseKey(win::VK_ESCAPE);
              Application->ProcessMessages();
              closed_ = dialog.ModalResult() != mrNone;
              if (!closed_) dialog.SetModalResult(otherwise);
          }) {}
    bool closed() const { return script_.ran() && closed_; }

  private:
    OnDialog<Dialog> script_;
    bool closed_ = false;
};

}  // namespace

TEST_F(ControlsTest, EscapeInThePlatformsDialogsDoesWhatTheirCancelButtonDoes) {
    ShowForm();
    SetMessageBoxResponder(nullptr);
    {
        const EscapeIn<TFileDialogForm> escape;
        TOpenDialog open(nullptr);
        open.SetInitialDir(TRACKMILL_TEST_DATA);
        open.SetFileName("speech8k.wav");
        EXPECT_FALSE(open.Execute());
        EXPECT_TRUE(escape.closed()) << "open dialog, its name field holding a name";
    }
    {
        const EscapeIn<TFileDialogForm> escape;
        TSaveDialog save(nullptr);
        save.SetInitialDir(TRACKMILL_TEST_DATA);
        EXPECT_FALSE(save.Execute());
        EXPECT_TRUE(escape.closed()) << "save dialog";
    }
    {
        const EscapeIn<TFolderBrowserForm> escape;
        std::string folder = TRACKMILL_TEST_DATA;
        EXPECT_FALSE(SelectDirectory("选择文件夹", "/", folder));
        EXPECT_EQ(folder, TRACKMILL_TEST_DATA);
        EXPECT_TRUE(escape.closed()) << "folder browser";
    }
    for (const win::UINT type : {win::MB_YESNOCANCEL, win::MB_OKCANCEL}) {
        const EscapeIn<TMessageForm> escape;
        EXPECT_EQ(win::MessageBox(nullptr, "要保存吗？", "提示", type), win::IDCANCEL) << type;
        EXPECT_TRUE(escape.closed()) << type;
    }
    {
        const EscapeIn<TMessageForm> escape;
        EXPECT_EQ(win::MessageBox(nullptr, "完成", "提示", win::MB_OK), win::IDOK);
        EXPECT_TRUE(escape.closed()) << "a box with OK alone";
    }
    {
        const EscapeIn<TMessageForm> escape(static_cast<TModalResult>(win::IDNO));
        EXPECT_EQ(win::MessageBox(nullptr, "要覆盖吗？", "提示", win::MB_YESNO), win::IDNO);
        EXPECT_FALSE(escape.closed()) << "a yes/no box has no answer for Escape";
    }
}
