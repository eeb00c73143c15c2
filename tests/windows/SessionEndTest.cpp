// The session ends under the running program: a signal (a logout's SIGTERM, Ctrl+C's SIGINT, a closed terminal's
// SIGHUP, sent for real) or the loss of the display ends it as closing its main window does, from inside whatever
// modal window or menu runs: the job stops, its child goes, the resampled copy goes, the options are saved.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "KelmFixture.h"
#include "platform/framework/TTimer.h"
#include "platform/framework/controls/Button.h"
#include "platform/framework/controls/GroupBox.h"
#include "platform/framework/forms/Screen.h"
#include "platform/framework/menus/Action.h"
#include "platform/testing/InputInjection.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/SessionEnd.h"
#include "platform/user/TopLevelWindows.h"
#include "platform/user/Window.h"
#include "platform/user/WindowStyles.h"
#include "tests/support/ProcessTable.h"
#include "trackmill/app/windows/KelmCompress.h"
#include "trackmill/app/windows/KelmProcess.h"
#include "trackmill/app/windows/MainForm.h"
#include "trackmill/app/windows/RecordForm.h"
#include "trackmill/components/AfStartButton.h"

namespace {

// The processes whose command line names something in the folder: the children of a run.
std::vector<pid_t> ChildrenWorkingIn(const std::string& folder) { return testsupport::processesNaming(folder); }

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TfrmRecord* Recorder() {
    for (int i = 0; framework::Screen && i < framework::Screen->FormCount(); ++i)
        if (auto* form = dynamic_cast<TfrmRecord*>(framework::Screen->Forms(i)); form && form->Visible()) return form;
    return nullptr;
}

bool AMenuIsOpen() {
    for (const win::HWND window : user::TopLevelWindows())
        if (user::IsTopmost(window) && win::IsWindowVisible(window)) return true;
    return false;
}

// Runs the main window's action from the program's own loop, as a user's choice would, once that loop runs.
struct ActionOnceRunning {
    framework::TAction* action;
    framework::TTimer timer{nullptr};

    explicit ActionOnceRunning(framework::TAction* chosen) : action(chosen) {
        timer.SetInterval(1);
        timer.SetOnTimer(framework::TNotifyEvent::Bind<&ActionOnceRunning::Tick>(this));
    }
    void Tick(framework::TObject*) {
        timer.SetEnabled(false);
        action->Execute();
    }
};

class SessionEndTest : public KelmWindowsTest {
  protected:
    // Runs the program's own loop, as main does, until it ends; the action runs in it and the script acts inside
    // the windows it opens.
    void RunProgram(framework::TAction* action) {
        const ActionOnceRunning choice(action);
        // A program that does not end is ended, and fails the test, instead of hanging the suite.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        script.Watch([this, giveUp, given = false]() mutable {
            if (given || std::chrono::steady_clock::now() < giveUp) return;
            given = true;
            ADD_FAILURE() << "the program did not end; the script was at " << script.Waiting();
            win::PostQuitMessage(0);
            app->Terminate();
        });
        app->Run();
        EXPECT_TRUE(script.Done()) << "the script stopped at " << script.Waiting();
    }
};

class EndingSignalTest : public SessionEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndingSignalTest, DuringAResamplingEndsItsChildRemovesTheCopyAndKeepsTheOptions) {
    Start("[KelmOptions]\nOutputIndex=0\nEncodeName=0\nEncodeRate=2\n");
    // Read at the start; written anew only by the program's close.
    std::filesystem::remove(File("options.ini"));
    WriteStereoSpeech(In("long.wav"), 240.0);
    AddFile(In("long.wav"));
    script.Then([this] { return fileDialogs.Waiting() == 0; }, [this] { ClickOn(Compress()->bCompress); }, "压缩");
    std::vector<pid_t> children;
    whileRunning = [&](TfrmKelmProcess& w) {
        if (!children.empty() || w.GroupBox1->Caption() != "正在重新采样") return;
        children = ChildrenWorkingIn(folder.string());
        if (!children.empty()) kill(getpid(), GetParam());
    };
    RunProgram(MainForm->aWavToCorvane);
    ASSERT_FALSE(children.empty()) << "the resampler was never seen running";
    EXPECT_TRUE(app->Terminated());
    for (pid_t child : children) EXPECT_TRUE(testsupport::waitUntilGone(child, true));
    EXPECT_TRUE(ChildrenWorkingIn(folder.string()).empty());
    EXPECT_EQ(FilesIn(folder / "in"), (std::vector<std::string>{"long.wav"}));
    EXPECT_TRUE(std::filesystem::exists(File("options.ini")));
    EXPECT_TRUE(boxes.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal) {
                             return std::string(sigabbrev_np(signal.param));
                         });

TEST_F(SessionEndTest, AMenuOpenInAModalWindowEndsWithTheSession) {
    Start();
    std::filesystem::remove(File("options.ini"));
    // The recorder's start menu: its loop runs inside the recorder's modal loop.
    script.Then([] { return Recorder() != nullptr; },
                [] {
                    testdriver::Click(Recorder()->AfStartButton1->ClientToScreen(win::POINT{50, 13}));
                },
                "menu");
    script.Then(
        AMenuIsOpen, [] { user::EndSession(); }, "end");
    RunProgram(MainForm->ActionRecord);
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(AMenuIsOpen());
    EXPECT_TRUE(std::filesystem::exists(File("options.ini")));
}

}  // namespace
