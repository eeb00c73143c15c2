// The sound recorder end to end on the headless screen: new recordings, recording from a file-fed microphone,
// playing, the track bar, saving (also over an existing file and when the move fails), closing, undoing and the
// MP3 made on save with the real encoder; two programs recording side by side in two processes. The media device's
// command log shows what the window asked of it.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>

#include "FileDialogScript.h"
#include "ModalScript.h"
#include "WindowsFixture.h"
#include "platform/framework/controls/Button.h"
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/Image.h"
#include "platform/framework/controls/Label.h"
#include "platform/framework/controls/Panel.h"
#include "platform/framework/controls/RadioButton.h"
#include "platform/framework/controls/TrackBar.h"
#include "platform/framework/menus/Action.h"
#include "platform/framework/menus/MenuItem.h"
#include "platform/framework/menus/PopupMenu.h"
#include "platform/media/FileFedAudioBackend.h"
#include "platform/testing/InputInjection.h"
#include "platform/testing/MciCommandLog.h"
#include "platform/testing/MessagePump.h"
#include "platform/testing/Screen.h"
#include "platform/user/Menu.h"
#include "platform/user/MessageLoop.h"
#include "platform/user/Messages.h"
#include "tests/support/FifoWatchdog.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LittleEndian.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScratchHome.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/WavFixture.h"
#include "trackmill/app/options/InstanceFolder.h"
#include "trackmill/app/options/OptionsSetting.h"
#include "trackmill/app/options/Places.h"
#include "trackmill/app/windows/MainForm.h"
#include "trackmill/app/windows/NewRecordFileForm.h"
#include "trackmill/app/windows/RecordForm.h"
#include "trackmill/app/windows/RipForm.h"
#include "trackmill/components/AfStartButton.h"

using namespace std::chrono_literals;
using framework::TMPBtnType;

namespace {

const std::string SaveQuestionUnnamed = "文件\"未命名\"已经更改，是否保存所做的更改？";
const std::string MoveFailedBox = "保存WAV声音文件失败，请检查文件是否正在被使用！";

std::string ExistsQuestion(const std::string& name) { return "文件" + name + "已经存在，要改写它吗？"; }

// A WAV file of 8-bit mono samples at 8000 Hz lasting the given milliseconds: a slow ramp, so any part tells
// where it came from.
std::vector<std::uint8_t> RampWav(int milliseconds) {
    std::vector<std::uint8_t> data(static_cast<std::size_t>(milliseconds) * 8);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i / 8);
    return testsupport::wavFileBytes(1, 8000, 8, data);
}

std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) { return testsupport::le32At(bytes, at); }
std::uint16_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t at) { return testsupport::le16At(bytes, at); }

// Once a popup menu is open, notes where its first and last items lie and chooses the first item with the keyboard.
// The note is taken from a message posted when the menu opens, which the menu's loop delivers while the menu is on
// screen.
struct FirstItemChooser {
    static constexpr win::UINT kLook = win::WM_USER + 0x7F0;
    explicit FirstItemChooser(framework::TPopupMenu* watched) : menu(watched) {
        menu->OnPopup = framework::TNotifyEvent::Bind<&FirstItemChooser::Opened>(this);
        framework::Application->HookMainWindow(framework::TWindowHook::Bind<&FirstItemChooser::Look>(this));
    }
    ~FirstItemChooser() {
        framework::Application->UnhookMainWindow(framework::TWindowHook::Bind<&FirstItemChooser::Look>(this));
    }
    void Opened(framework::TObject*) { win::PostMessage(framework::Application->Handle(), kLook, 0, 0); }
    bool Look(framework::TMessage& message) {
        if (message.Msg != kLook) return false;
        win::GetMenuItemRect(nullptr, menu->Handle(), 0, &first);
        win::GetMenuItemRect(nullptr, menu->Handle(), static_cast<win::UINT>(win::GetMenuItemCount(menu->Handle()) - 1),
                             &last);
        testdriver::PressKey(win::VK_DOWN);
        testdriver::PressKey(win::VK_RETURN);
        return true;
    }
    framework::TPopupMenu* menu;
    win::RECT first{};
    win::RECT last{};
};

class RecordFormTest : public WindowsTest {
  protected:
    void SetUp() override {
        WindowsTest::SetUp();
        audio = std::make_shared<platform::media::FileFedAudioBackend>();
        audio->setCaptureSource(Voice(1000));
        platform::media::SetAudioBackend(audio);
        StartMainForm();
    }
    // Ten seconds of 8000 Hz mono 16-bit samples, all of one value.
    static platform::media::WaveContents Voice(std::int16_t level) {
        platform::media::WaveContents voice;
        voice.format = {1, 8000, 16};
        voice.samples = testsupport::sampleBytes(std::vector<std::int16_t>(8000 * 10, level));
        return voice;
    }
    void TearDown() override {
        recorder.reset();
        platform::media::SetAudioBackend(nullptr);
        WindowsTest::TearDown();
    }

    TfrmRecord* Open() { return Open(MainForm->RecorderFolder()); }
    TfrmRecord* Open(InstanceFolder& workingFolder) {
        recorder = std::make_unique<TfrmRecord>(MainForm, workingFolder);
        recorder->Show();
        testdriver::PumpUntilIdle();
        return recorder.get();
    }
    // Clicks a button of the player as a user would.
    void Press(TMPBtnType button) {
        static const TMPBtnType order[] = {framework::btPlay, framework::btStop, framework::btNext,  framework::btPrev,
                                           framework::btStep, framework::btBack, framework::btRecord};
        framework::TMediaPlayer* player = recorder->MediaPlayer1;
        const int width = player->ClientWidth() / 7;
        const int slot = static_cast<int>(std::find(std::begin(order), std::end(order), button) - std::begin(order));
        testdriver::Click(player->ClientToScreen(win::POINT{slot * width + width / 2, player->ClientHeight() / 2}));
        testdriver::PumpUntilIdle();
    }
    // Runs an action as its menu item would: after the idle pass that enables it.
    void Run(framework::TAction* action) {
        app->Idle();
        ASSERT_TRUE(action->Enabled()) << action->Name();
        action->Execute();
        testdriver::PumpUntilIdle();
    }
    framework::TMPBtnTypes Buttons() const { return recorder->MediaPlayer1->EnabledButtons(); }
    // A new recording through the dialog with the rate item and the two choices given.
    void NewRecording(int rateItem, bool eightBit, bool mono) {
        modals.Next<TfrmNewRecordFile>([=](TfrmNewRecordFile& dialog) {
            dialog.cbBitSamples->SetItemIndex(rateItem);
            if (eightBit) dialog.rbBitNumber->SetChecked(true);
            if (mono) dialog.rbChannelNumber->SetChecked(true);
            dialog.btOk->Click();
        });
        recorder->miNew->Click();
        testdriver::PumpUntilIdle();
    }
    void OpenFile(const std::string& path) {
        files.Choose(path);
        recorder->miOpen->Click();
        testdriver::PumpUntilIdle();
    }
    // Records from the file-fed microphone until the recording clock has run for the given time, then stops.
    void RecordFor(std::chrono::milliseconds duration) {
        Press(framework::btRecord);
        const auto start = std::chrono::steady_clock::now();
        testdriver::PumpUntil([&] { return std::chrono::steady_clock::now() - start >= duration; }, 10s);
        Press(framework::btStop);
    }
    // A ramp WAV (RampWav) of that length in the folder "in"; its full path.
    std::string InputWav(const std::string& name, int milliseconds) {
        std::filesystem::create_directories(folder / "in");
        testsupport::writeFileBytes(folder / "in" / name, RampWav(milliseconds));
        return File("in/" + name);
    }
    // Where the recorder keeps its files: in a folder of this program's own beside the program, as options.ini.
    std::string Program(const std::string& name) const { return InstanceFile(Slashed(), name); }
    static std::string InstanceFile(const std::string& place, const std::string& name) {
        return place + "recorder-" + std::to_string(::getpid()) + "/" + name;
    }

    std::shared_ptr<platform::media::FileFedAudioBackend> audio;
    std::unique_ptr<TfrmRecord> recorder;
    ModalScript modals;
    FileDialogScript files;
    testdriver::MciCommandLog commands;
};

TEST_F(RecordFormTest, StartsEmptyWithNoButtonAndTheStoredMp3Choice) {
    Options.SaveMp3 = true;
    TfrmRecord* form = Open();
    EXPECT_EQ(form->Caption(), "录音");
    EXPECT_EQ(form->ClientWidth(), 261);
    EXPECT_EQ(form->ClientHeight(), 213);
    EXPECT_EQ(Buttons(), 0u);
    EXPECT_EQ(form->lbState->Caption(), "-----------");
    EXPECT_EQ(form->panRecordTime->Caption(), "00:00:00.0");
    EXPECT_TRUE(form->miSaveMp3->Checked());
    EXPECT_EQ(form->FTempFileName, Program("MyTemp.wav"));
    EXPECT_EQ(form->FNoNameFileName, Program("MyNoName.wav"));
    app->Idle();
    EXPECT_FALSE(form->actSave->Enabled());
    EXPECT_FALSE(form->actSaveAs->Enabled());
    EXPECT_FALSE(form->actUndo->Enabled());
}

TEST_F(RecordFormTest, ANewRecordingStartsAsAnEmptyWavOfTheChosenFormat) {
    Open();
    NewRecording(0, true, true);  // "  8000", 8 bits, mono
    std::vector<std::uint8_t> wav = ReadBytes(Program("MyNoName.wav"));
    ASSERT_EQ(wav.size(), 44u);
    EXPECT_EQ(U32At(wav, 4), 36u);
    EXPECT_EQ(U16At(wav, 22), 1u);
    EXPECT_EQ(U32At(wav, 24), 8000u);
    EXPECT_EQ(U32At(wav, 28), 8000u) << "byte rate";
    EXPECT_EQ(U16At(wav, 32), 1u) << "block align";
    EXPECT_EQ(U16At(wav, 34), 8u);
    EXPECT_EQ(U32At(wav, 40), 0u);
    EXPECT_EQ(recorder->Caption(), "录音(未命名)");
    EXPECT_EQ(Buttons(), framework::MPButton(framework::btRecord));
    EXPECT_EQ(recorder->FFileName, Program("MyNoName.wav"));
    EXPECT_EQ(commands.LinesStartingWith("open"), std::vector<std::string>{"open " + Program("MyNoName.wav")});

    NewRecording(7, false, false);  // the dialog's own choices: 44100, 16 bits, stereo
    wav = ReadBytes(Program("MyNoName.wav"));
    ASSERT_EQ(wav.size(), 44u);
    EXPECT_EQ(U16At(wav, 22), 2u);
    EXPECT_EQ(U32At(wav, 24), 44100u);
    EXPECT_EQ(U32At(wav, 28), 176400u);
    EXPECT_EQ(U16At(wav, 32), 4u);
    EXPECT_EQ(U16At(wav, 34), 16u);
    EXPECT_EQ(commands.LinesStartingWith("close").size(), 1u) << "the first device was closed";
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(RecordFormTest, AnInstalledProgramKeepsItsWorkingFilesInTheUsersStateFolder) {
    const testsupport::ScratchHome home;
    // Installed: a program folder that can be written but is neither the build's nor holds an options.ini.
    std::filesystem::create_directories(File("lib/trackmill"));
    app.reset();
    MainForm = nullptr;
    app = std::make_unique<framework::TApplication>(nullptr);
    app->SetExeName(File("lib/trackmill/trackmill"));
    StartMainForm();
    Open();
    const std::string kept = InstanceFile(home.file(".local/state/trackmill/"), "");
    EXPECT_EQ(recorder->FNoNameFileName, kept + "MyNoName.wav");
    EXPECT_EQ(recorder->FTempFileName, kept + "MyTemp.wav");
    NewRecording(0, true, true);
    EXPECT_EQ(ReadBytes(kept + "MyNoName.wav").size(), 44u);
    OpenFile(InputWav("one.wav", 1000));
    EXPECT_EQ(ReadBytes(kept + "MyTemp.wav"), RampWav(1000));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(RecordFormTest, TheNewRecordingDialogRefusesARateNoSoundDeviceServes) {
    const auto refusal = [](const std::string& typed) {
        return "采样率\"" + typed + "\"无效：请输入4000到768000之间的整数(单位：赫兹)。";
    };
    boxes.Allow(refusal("10"));
    boxes.Allow(refusal("fast"));
    Open();
    std::vector<framework::TModalResult> afterRefusal;
    modals.Next<TfrmNewRecordFile>([&](TfrmNewRecordFile& dialog) {
        for (const char* typed : {"10", "fast"}) {
            dialog.cbBitSamples->SetText(typed);
            dialog.btOk->Click();
            afterRefusal.push_back(dialog.ModalResult());
        }
        dialog.cbBitSamples->SetText(" 4000");
        dialog.btOk->Click();
    });
    recorder->miNew->Click();
    testdriver::PumpUntilIdle();
    EXPECT_EQ(boxes.Shown(), (std::vector<std::string>{refusal("10") + "|错误", refusal("fast") + "|错误"}));
    EXPECT_EQ(afterRefusal, (std::vector<framework::TModalResult>{framework::mrNone, framework::mrNone}))
        << "the dialog stays open for another rate";
    const std::vector<std::uint8_t> wav = ReadBytes(Program("MyNoName.wav"));
    ASSERT_EQ(wav.size(), 44u);
    EXPECT_EQ(U32At(wav, 24), 4000u);
    EXPECT_EQ(Buttons(), framework::MPButton(framework::btRecord));

    // Cancelled, the dialog changes nothing.
    modals.Next<TfrmNewRecordFile>([](TfrmNewRecordFile& dialog) { dialog.btCancel->Click(); });
    recorder->SetCaption("录音");
    recorder->miNew->Click();
    EXPECT_EQ(recorder->Caption(), "录音");
}

TEST_F(RecordFormTest, ANewRecordingThatCannotBeSetUpSaysSoOnceAndLeavesNoRecordingOpen) {
    const std::string box = "媒体设备初始化失败！\r\n无法写入\"" + Program("MyNoName.wav") + "\"：是一个目录";
    boxes.Allow(box);
    InputWav("two.wav", 2000);
    Open();
    OpenFile(File("in/two.wav"));
    // Played and sent to the end: the play timer runs on until it passes the length.
    Press(framework::btPlay);
    Press(framework::btNext);
    // The new recording's file cannot be written.
    std::filesystem::create_directories(Program("MyNoName.wav"));
    NewRecording(0, false, true);
    const auto start = std::chrono::steady_clock::now();
    testdriver::PumpUntil([&] { return std::chrono::steady_clock::now() - start >= 1200ms; }, 5s);
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{box + "|错误"});
    EXPECT_EQ(Buttons(), 0u);
    EXPECT_FALSE(recorder->MediaPlayer1->IsOpen());
    EXPECT_EQ(recorder->FFileName, "");
    app->Idle();
    EXPECT_FALSE(recorder->actSave->Enabled());
    EXPECT_FALSE(recorder->actUndo->Enabled());
    EXPECT_EQ(recorder->Caption(), "录音(未命名)");
}

TEST_F(RecordFormTest, OpeningAFileAtARateNoSoundDeviceServesSaysSoAndAsksAgain) {
    std::filesystem::create_directories(folder / "in");
    testsupport::writeFileBytes(folder / "in" / "slow.wav", testsupport::wavFileBytes(1, 1, 8, {0x80, 0x80}));
    const std::string box =
        File("in/slow.wav") + "\r\n采样率为1赫兹，声卡无法播放和录制。\r\n采样率须在4000到768000赫兹之间。";
    boxes.Allow(box);
    Open();
    files.Choose(File("in/slow.wav"));
    files.Cancel();
    recorder->miOpen->Click();
    testdriver::PumpUntilIdle();
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{box + "|错误"});
    EXPECT_EQ(files.Shown().size(), 2u) << "the dialog opens again";
    EXPECT_EQ(recorder->FFileName, "");
    EXPECT_EQ(Buttons(), 0u);
    EXPECT_TRUE(commands.LinesStartingWith("open").empty());
}

TEST_F(RecordFormTest, RecordingStopsCloseToAWholeSecondAndSavesAfterTheCaptureStopped) {
    Open();
    NewRecording(0, false, true);  // 8000 Hz, 16 bits, mono, as the microphone gives it
    commands.Clear();
    Press(framework::btRecord);
    EXPECT_EQ(Buttons(), framework::MPButton(framework::btStop));
    EXPECT_EQ(recorder->lbState->Caption(), "正在进行录音...");
    const auto start = std::chrono::steady_clock::now();
    // The clock moves on with the capture; a loaded machine may show a second late.
    const auto clockShowsASecond = [&] {
        const std::string shown = recorder->panRecordTime->Caption();
        return shown.rfind("00:00:0", 0) == 0 && shown.rfind("00:00:00.", 0) != 0;
    };
    testdriver::PumpUntil([&] { return std::chrono::steady_clock::now() - start >= 1400ms && clockShowsASecond(); },
                          10s);
    EXPECT_TRUE(clockShowsASecond()) << recorder->panRecordTime->Caption();
    Press(framework::btStop);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const std::vector<std::uint8_t> wav = ReadBytes(Program("MyNoName.wav"));
    ASSERT_GE(wav.size(), 44u);
    const double recorded = U32At(wav, 40) / 16000.0;
    // About 1.4 s when the stop came, and the stop waited for the whole second (a loaded machine may come later,
    // and its capture may run on past the second before the stop is seen, but the recording still ends near a
    // whole second, and the stop returned only after it).
    EXPECT_GE(std::round(recorded), 2.0) << recorded;
    EXPECT_NEAR(recorded, std::round(recorded), 0.3) << "the stop waited for the whole second";
    EXPECT_GE(seconds, 1.95);
    EXPECT_EQ(wav.size(), 44u + U32At(wav, 40));
    EXPECT_EQ(recorder->lbState->Caption(), "录音完成!");
    EXPECT_EQ(recorder->TrackBar1->Position(), 400);
    EXPECT_EQ(Buttons(), framework::MPButton(framework::btPlay) | framework::MPButton(framework::btNext) |
                             framework::MPButton(framework::btPrev) | framework::MPButton(framework::btRecord));
    EXPECT_TRUE(recorder->FModified);
    // No start position for a new recording without a working copy; the capture stops before the save.
    const std::vector<std::string> lines = commands.Lines();
    const auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_LT(at("record"), at("stop"));
    EXPECT_LT(at("stop"), at("save " + Program("MyNoName.wav")));
    EXPECT_LT(at("save " + Program("MyNoName.wav")), static_cast<std::ptrdiff_t>(lines.size()));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(RecordFormTest, ARecordingThatCannotBeSavedOnAFullDiskSaysWhy) {
    testsupport::SmallFileSystem disk(48 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.skipReason();
    InstanceFolder onDisk(disk.path().string() + "/");
    const std::string recording = InstanceFile(disk.path().string() + "/", "MyNoName.wav");
    // Two seconds at 16 KB a second fit once, as they are recorded, but not twice, as the save needs.
    const std::string box = "保存声音文件出错!\r\n" + recording + ": 磁盘空间不足";
    boxes.Allow(box);
    Open(onDisk);
    NewRecording(0, false, true);
    RecordFor(1200ms);
    EXPECT_EQ(boxes.Shown(), (std::vector<std::string>{box + "|错误"}));
    recorder.reset();
}

TEST_F(RecordFormTest, ARecordingThatCannotStartSaysSoAndLeavesTheWindowAsItWas) {
    const std::string box = "无法开始录音！\r\n没有声音输入设备，或它不能录制这种格式的声音。";
    boxes.Allow(box);
    audio->setAvailable(false);
    Open();
    NewRecording(0, false, true);
    Press(framework::btRecord);
    const auto start = std::chrono::steady_clock::now();
    testdriver::PumpUntil([&] { return std::chrono::steady_clock::now() - start >= 300ms; }, 5s);
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{box + "|错误"});
    EXPECT_EQ(Buttons(), framework::MPButton(framework::btRecord));
    EXPECT_EQ(recorder->lbState->Caption(), "-----------");
    EXPECT_EQ(recorder->panRecordTime->Caption(), "00:00:00.0") << "the clock never ran";
    EXPECT_EQ(recorder->Caption(), "录音(未命名)");
    EXPECT_FALSE(recorder->FModified);

    // An opened file keeps the buttons of a loaded one.
    OpenFile(InputWav("one.wav", 1000));
    Press(framework::btRecord);
    EXPECT_EQ(boxes.Count(box), 2);
    EXPECT_EQ(Buttons(), framework::MPButton(framework::btPlay) | framework::MPButton(framework::btNext) |
                             framework::MPButton(framework::btRecord));
    EXPECT_EQ(recorder->lbState->Caption(), "-----------");
    EXPECT_EQ(recorder->Caption(), "录音(" + File("in/one.wav") + ")");
    app->Idle();
    EXPECT_FALSE(recorder->actUndo->Enabled());
    // Nothing was recorded, so closing asks nothing.
    recorder->Close();
    EXPECT_FALSE(recorder->Visible());
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

TEST_F(RecordFormTest, PlayStartsAtTheTrackBarsShareOfTheLengthAndTheBarFollows) {
    InputWav("sixty.wav", 60000);
    Open();
    OpenFile(File("in/sixty.wav"));
    EXPECT_EQ(recorder->lbLength->Caption(), "1分");
    EXPECT_EQ(Buttons(), framework::MPButton(framework::btPlay) | framework::MPButton(framework::btNext) |
                             framework::MPButton(framework::btRecord));
    recorder->TrackBar1->SetPosition(100);
    EXPECT_EQ(recorder->lbPosition->Caption(), "15秒");
    commands.Clear();
    Press(framework::btPlay);
    EXPECT_EQ(commands.LinesStartingWith("play"), std::vector<std::string>{"play from 15000"});
    EXPECT_EQ(recorder->lbState->Caption(), "正在播放...");
    EXPECT_EQ(Buttons(), framework::MPButton(framework::btPause) | framework::MPButton(framework::btStop) |
                             framework::MPButton(framework::btNext) | framework::MPButton(framework::btPrev));
    testdriver::PumpUntil([&] { return recorder->TrackBar1->Position() > 100; }, 5s);
    EXPECT_EQ(recorder->TrackBar1->Position(), 103) << "15,500 ms of 60,000 after the first tick";

    Press(framework::btStop);
    EXPECT_EQ(recorder->TrackBar1->Position(), 0);
    EXPECT_EQ(recorder->lbState->Caption(), "-----------");
    Press(framework::btNext);
    EXPECT_EQ(recorder->TrackBar1->Position(), 400);
    EXPECT_EQ(commands.LinesStartingWith("seek"), std::vector<std::string>{"seek to end"});
    commands.Clear();
    Press(framework::btPlay);
    EXPECT_EQ(commands.LinesStartingWith("play"), std::vector<std::string>{"play from 0"}) << "the end plays from 0";
    Press(framework::btStop);
}

TEST_F(RecordFormTest, PositionsInRecordingsLongerThan89MinutesDoNotOverflow) {
    // 100 minutes at 4000 samples a second: 6,000,000 ms, whose share at 399 of 400 passes 2^31 on the way.
    std::filesystem::create_directories(folder / "in");
    testsupport::writeFileBytes(folder / "in" / "long.wav",
                                testsupport::wavFileBytes(1, 4000, 8, std::vector<std::uint8_t>(24000000, 0x80)));
    Open();
    OpenFile(File("in/long.wav"));
    EXPECT_EQ(recorder->lbLength->Caption(), "1小时40分");
    recorder->TrackBar1->SetPosition(399);
    EXPECT_EQ(recorder->lbPosition->Caption(), "1小时39分45秒");
    commands.Clear();
    Press(framework::btPlay);
    EXPECT_EQ(commands.LinesStartingWith("play"), std::vector<std::string>{"play from 5985000"});
    Press(framework::btStop);
}

TEST_F(RecordFormTest, PlaybackReachingTheEndLeavesTheBarAtTheEnd) {
    InputWav("short.wav", 800);
    Open();
    OpenFile(File("in/short.wav"));
    Press(framework::btPlay);
    testdriver::PumpUntil([&] { return recorder->lbState->Caption() == "-----------"; }, 5s);
    EXPECT_EQ(recorder->TrackBar1->Position(), 400);
    EXPECT_EQ(Buttons(), framework::MPButton(framework::btPlay) | framework::MPButton(framework::btPrev) |
                             framework::MPButton(framework::btRecord));
    ASSERT_FALSE(audio->played().empty());
    EXPECT_EQ(audio->played().back().samples, testsupport::dataAfterHeader(RampWav(800)));
}

TEST_F(RecordFormTest, RecordingIntoAnOpenedFileInsertsAtTheTrackBarsShare) {
    InputWav("two.wav", 2000);
    Open();
    OpenFile(File("in/two.wav"));
    recorder->TrackBar1->SetPosition(200);
    commands.Clear();
    RecordFor(300ms);
    EXPECT_EQ(commands.LinesStartingWith("record"), std::vector<std::string>{"record from 1000"});
    const std::vector<std::uint8_t> working = testsupport::dataAfterHeader(ReadBytes(recorder->FTempFileName));
    const std::vector<std::uint8_t> original = testsupport::dataAfterHeader(RampWav(2000));
    ASSERT_GT(working.size(), original.size());
    EXPECT_TRUE(std::equal(original.begin(), original.begin() + 8000, working.begin())) << "the first second stays";
    EXPECT_TRUE(std::equal(original.begin() + 8000, original.end(), working.end() - 8000)) << "the rest moved on";
    EXPECT_EQ(ReadBytes(File("in/two.wav")), RampWav(2000)) << "the opened file waits for a save";
}

TEST_F(RecordFormTest, OpeningAMissingFileSaysSoAndAsksAgain) {
    const std::string missing = File("nowhere.wav");
    const std::string box = missing + "\r\n找不到文件！\r\n请检查文件名是否正确";
    boxes.Allow(box);
    Open();
    files.Choose(missing);
    files.Cancel();
    recorder->miOpen->Click();
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{box + "|错误"});
    ASSERT_EQ(files.Shown().size(), 2u);
    EXPECT_EQ(files.Shown()[0].title, "请选择打开一个声音文件");
    EXPECT_EQ(files.Shown()[0].folder, Slashed());
    EXPECT_EQ(recorder->FFileName, "");
}

TEST_F(RecordFormTest, OpeningAFifoSaysSoAndAsksAgainWithoutWaitingOnIt) {
    testsupport::FifoWatchdog fifo(folder / "x.wav");
    const std::string box = fifo.file() + "\r\n不是普通文件，无法打开！";
    boxes.Allow(box);
    Open();
    files.Choose(fifo.file());
    files.Cancel();
    recorder->miOpen->Click();
    testdriver::PumpUntilIdle();
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{box + "|错误"});
    EXPECT_FALSE(fifo.released()) << "the recorder waited on the FIFO";
    EXPECT_EQ(files.Shown().size(), 2u) << "the dialog opens again";
    EXPECT_EQ(recorder->FFileName, "");
    EXPECT_TRUE(commands.LinesStartingWith("open").empty());
}

TEST_F(RecordFormTest, SavingANewRecordingOverAnExistingFileReplacesIt) {
    std::ofstream(File("take.wav")) << "an older take";
    boxes.Allow(ExistsQuestion(File("take.wav")), win::IDYES);
    Open();
    NewRecording(0, false, true);
    RecordFor(300ms);
    const std::vector<std::uint8_t> recording = ReadBytes(Program("MyNoName.wav"));
    files.Choose(File("take.wav"));
    Run(recorder->actSave);
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{ExistsQuestion(File("take.wav")) + "|录音"});
    EXPECT_EQ(ReadBytes(File("take.wav")), recording);
    EXPECT_FALSE(std::filesystem::exists(Program("MyNoName.wav")));
    EXPECT_EQ(ReadBytes(recorder->FTempFileName), recording) << "the saved file is loaded";
    EXPECT_EQ(recorder->Caption(), "录音(" + File("take.wav") + ")");
    EXPECT_FALSE(recorder->FModified);
    EXPECT_TRUE(files.Shown()[0].save);
}

TEST_F(RecordFormTest, AMoveThatFailsKeepsTheUsersFileAndTheRecording) {
    // The recording is made on one file system and saved onto another, where the copy cannot grow beyond a
    // limit: the move fails half way.
    struct stat shm {};
    struct stat tmp {};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(folder.c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev)
        GTEST_SKIP() << "needs /dev/shm on a file system of its own";
    testsupport::ScratchFolder program("trackmill-recorder", "/dev/shm");
    InstanceFolder shmFolder(program.path().string() + "/");
    const std::string target = File("take.wav");
    std::ofstream(target) << "the user's own take";
    boxes.Allow(ExistsQuestion(target), win::IDYES);
    const std::string moveFailed = MoveFailedBox + "\r\n\"" + target + "\"：File too large";
    boxes.Allow(moveFailed);
    Open(shmFolder);
    NewRecording(7, false, false);
    RecordFor(300ms);
    const std::string recordingFile = InstanceFile(program.path().string() + "/", "MyNoName.wav");
    const std::vector<std::uint8_t> recording = ReadBytes(recordingFile);
    ASSERT_GT(recording.size(), 4096u);

    files.Choose(target);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const rlimit small{4096, old.rlim_max};
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    Run(recorder->actSave);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_EQ(boxes.Count(moveFailed), 1);
    EXPECT_EQ(ReadBytes(target).size(), std::string("the user's own take").size());
    EXPECT_EQ(ReadBytes(recordingFile), recording);
    std::vector<std::string> entries;
    // The running program's own folder aside, which records where it stages outputs.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (Slashed() + entry.path().filename().string() + "/" != InstanceFile(Slashed(), ""))
            entries.push_back(entry.path().filename());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{PortableMarkerName, "take.wav"}))
        << "no temporary copy is left beside the target";
    EXPECT_TRUE(recorder->FModified);
    EXPECT_EQ(recorder->FFileName, recordingFile);
    // The device still holds the recording: playing it works.
    commands.Clear();
    Press(framework::btPlay);
    EXPECT_EQ(commands.LinesStartingWith("play").size(), 1u);
    Press(framework::btStop);
    recorder.reset();
}

TEST_F(RecordFormTest, CancelOnClosingKeepsTheWindowAndTheWorkingCopy) {
    InputWav("one.wav", 1000);
    const std::string question = "文件\"" + File("in/one.wav") + "\"已经更改，是否保存所做的更改？";
    boxes.Allow(question, win::IDCANCEL);
    Open();
    OpenFile(File("in/one.wav"));
    RecordFor(200ms);
    const std::vector<std::uint8_t> working = ReadBytes(recorder->FTempFileName);
    recorder->Close();
    testdriver::PumpUntilIdle();
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{question + "|提示"});
    EXPECT_TRUE(recorder->Visible());
    EXPECT_EQ(ReadBytes(recorder->FTempFileName), working);
    EXPECT_EQ(ReadBytes(File("in/one.wav")), RampWav(1000));

    // No: nothing is saved, the window closes and the working copy goes.
    boxes.Allow(question, win::IDNO);
    recorder->Close();
    EXPECT_FALSE(recorder->Visible());
    EXPECT_FALSE(std::filesystem::exists(recorder->FTempFileName));
    EXPECT_EQ(ReadBytes(File("in/one.wav")), RampWav(1000));
}

TEST_F(RecordFormTest, ClosingAfterYesSavesTheOpenedFile) {
    InputWav("one.wav", 1000);
    boxes.Allow("文件\"" + File("in/one.wav") + "\"已经更改，是否保存所做的更改？", win::IDYES);
    Open();
    OpenFile(File("in/one.wav"));
    RecordFor(200ms);
    const std::vector<std::uint8_t> working = ReadBytes(recorder->FTempFileName);
    recorder->Close();
    EXPECT_FALSE(recorder->Visible());
    EXPECT_EQ(ReadBytes(File("in/one.wav")), working);
    EXPECT_FALSE(std::filesystem::exists(recorder->FTempFileName));
}

TEST_F(RecordFormTest, UndoPutsTheSavedFileBackIntoTheWorkingCopy) {
    InputWav("one.wav", 1000);
    boxes.Allow("是否放弃上次保存文件后所做的更改？", win::IDYES);
    Open();
    OpenFile(File("in/one.wav"));
    RecordFor(300ms);
    app->Idle();
    EXPECT_TRUE(recorder->actUndo->Enabled());
    ASSERT_NE(ReadBytes(recorder->FTempFileName), RampWav(1000));
    Run(recorder->actUndo);
    EXPECT_EQ(ReadBytes(recorder->FTempFileName), RampWav(1000));
    EXPECT_EQ(recorder->lbLength->Caption(), "1秒");
    EXPECT_EQ(Buttons(), framework::MPButton(framework::btPlay) | framework::MPButton(framework::btNext) |
                             framework::MPButton(framework::btRecord));
    app->Idle();
    EXPECT_TRUE(recorder->actUndo->Enabled()) << "the changes flag stays set";
    EXPECT_EQ(boxes.Count("是否放弃上次保存文件后所做的更改？"), 1);
}

TEST_F(RecordFormTest, AfterUndoThePositionIsNoLongerPastTheLength) {
    InputWav("one.wav", 1000);
    boxes.Allow("是否放弃上次保存文件后所做的更改？", win::IDYES);
    Open();
    OpenFile(File("in/one.wav"));
    RecordFor(500ms);
    ASSERT_EQ(recorder->TrackBar1->Position(), 400);
    ASSERT_NE(recorder->lbPosition->Caption(), "1秒");
    Run(recorder->actUndo);
    EXPECT_EQ(recorder->lbLength->Caption(), "1秒");
    EXPECT_EQ(recorder->lbPosition->Caption(), "1秒") << "the bar at its end shows the length";
}

TEST_F(RecordFormTest, SaveAsKeepsTheRecordingUnderTheNewName) {
    InputWav("one.wav", 1000);
    Open();
    OpenFile(File("in/one.wav"));
    RecordFor(200ms);
    const std::vector<std::uint8_t> working = ReadBytes(recorder->FTempFileName);
    files.Choose(File("copy.wav"));
    Run(recorder->actSaveAs);
    EXPECT_EQ(ReadBytes(File("copy.wav")), working);
    EXPECT_EQ(ReadBytes(File("in/one.wav")), RampWav(1000));
    EXPECT_EQ(recorder->Caption(), "录音(" + File("copy.wav") + ")");
    EXPECT_TRUE(recorder->FModified) << "save as leaves the changes flag";
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(RecordFormTest, SavesOntoAPipeAreRefusedAndSavesOntoALinkLandInTheFileItNames) {
    ASSERT_EQ(::mkfifo(File("pipe.wav").c_str(), 0644), 0);
    testsupport::ScratchFolder elsewhere;
    testsupport::writeFileBytes(elsewhere.file("mine.wav"), {'o', 'l', 'd'});
    std::filesystem::create_symlink(elsewhere.file("mine.wav"), File("link.wav"));
    const std::string moved = MoveFailedBox + "\r\n\"" + File("pipe.wav") + "\"：不是普通文件";
    boxes.Allow(ExistsQuestion(File("pipe.wav")), win::IDYES);
    boxes.Allow(ExistsQuestion(File("link.wav")), win::IDYES);
    boxes.Allow(moved);
    Open();
    NewRecording(0, false, true);
    RecordFor(300ms);
    const std::vector<std::uint8_t> recording = ReadBytes(Program("MyNoName.wav"));
    // The new recording, moved to its name.
    files.Choose(File("pipe.wav"));
    Run(recorder->actSave);
    EXPECT_EQ(boxes.Count(moved), 1);
    EXPECT_EQ(ReadBytes(Program("MyNoName.wav")), recording) << "the recording stays where it was";
    files.Choose(File("link.wav"));
    Run(recorder->actSave);
    EXPECT_TRUE(std::filesystem::is_symlink(File("link.wav")));
    EXPECT_EQ(ReadBytes(elsewhere.file("mine.wav")), recording);
    EXPECT_EQ(recorder->Caption(), "录音(" + File("link.wav") + ")");

    // A named recording, copied to another name.
    const std::string copied =
        "无法将\"" + recorder->FTempFileName + "\"复制为\"" + File("pipe.wav") + "\"：不是普通文件";
    boxes.Allow(copied);
    files.Choose(File("pipe.wav"));
    try {
        Run(recorder->actSaveAs);
    } catch (const std::exception& error) {
        // As the application's loop takes what a menu command raises: to its default error box.
        framework::Application->HandleException(error);
    }
    EXPECT_EQ(boxes.Count(copied), 1);
    struct stat entry {};
    ASSERT_EQ(::lstat(File("pipe.wav").c_str(), &entry), 0);
    EXPECT_TRUE(S_ISFIFO(entry.st_mode));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path()), {}), 1);
}

TEST_F(RecordFormTest, SavingMakesAnMp3WithoutACdAndLeavesTheRipFormatAlone) {
    Options.OutputFormat = 1;
    Options.SaveMp3 = true;
    ASSERT_EQ(MainForm->FCDHandle, 0u) << "no drive here";
    InputWav("one.wav", 1000);
    std::ofstream(File("in/one.mp3")) << "old";
    boxes.Allow(ExistsQuestion(File("in/one.mp3")), win::IDYES);
    Open();
    OpenFile(File("in/one.wav"));
    RecordFor(200ms);
    Run(recorder->actSave);
    EXPECT_EQ(boxes.Shown(), std::vector<std::string>{ExistsQuestion(File("in/one.mp3")) + "|提示"});
    EXPECT_GT(ReadBytes(File("in/one.mp3")).size(), 1000u) << "the encoder wrote the MP3";
    EXPECT_EQ(Options.OutputFormat, 1);

    // The second save of the same file does not ask again.
    RecordFor(200ms);
    Run(recorder->actSave);
    EXPECT_EQ(boxes.Count(ExistsQuestion(File("in/one.mp3"))), 1);
}

TEST_F(RecordFormTest, TheVolumeControlOpensOnItsRecordingPage) {
    const std::string mixer = ArgumentRecorder("pavucontrol");
    Open();
    recorder->miRecordOptionSet->Click();
    const std::string arguments = "--tab=2\n";
    EXPECT_EQ(AwaitFile(mixer), std::vector<std::uint8_t>(arguments.begin(), arguments.end()));
}

TEST_F(RecordFormTest, TheMainWindowsRecordActionOpensItModally) {
    ModalScript script;
    bool shown = false;
    script.Next<TfrmRecord>([&](TfrmRecord& form) {
        shown = true;
        EXPECT_EQ(form.Owner(), MainForm);
        form.pmExit->Click();
    });
    MainForm->ActionRecord->Execute();
    EXPECT_TRUE(shown);
}

TEST_F(RecordFormTest, TheStartButtonOpensItsMenuRightAboveItselfEveryTimeAndItsItemsWork) {
    Open();
    // The button's top edge at screen row 400: the menu's bottom edge meets it, measured as the restyled menu
    // paints its items, before the menu was ever shown and again after an item was chosen.
    const int shift = 400 - recorder->AfStartButton1->ClientOrigin().y;
    recorder->SetBounds(recorder->Left(), recorder->Top() + shift, recorder->Width(), recorder->Height());
    testdriver::PumpUntilIdle();
    ASSERT_EQ(recorder->AfStartButton1->ClientOrigin().y, 400);
    int asked = 0;
    for (int opening = 0; opening < 2; ++opening) {
        modals.Next<TfrmNewRecordFile>([&](TfrmNewRecordFile& dialog) {
            ++asked;
            dialog.btCancel->Click();
        });
        FirstItemChooser chooser(recorder->PopupMenu1);
        const win::POINT start = recorder->AfStartButton1->ClientToScreen(win::POINT{50, 13});
        testdriver::Click(start);
        testdriver::PumpUntilIdle();
        EXPECT_EQ(asked, opening + 1) << "新建 opened the new-recording dialog";
        EXPECT_EQ(chooser.last.bottom + 3, 400) << "opening " << opening;
        EXPECT_EQ(chooser.first.left - 3, recorder->AfStartButton1->ClientOrigin().x);
        // A changed check mark builds the native menu anew, so the next opening has no layout to go by.
        recorder->miSaveMp3->Click();
    }
    EXPECT_EQ(recorder->AfStartButton1->BevelOuter(), framework::bvRaised);
    EXPECT_EQ(recorder->StartButtonImage->Left(), 0);
    EXPECT_EQ(recorder->StartButtonImage->Top(), 4);
}

TEST_F(RecordFormTest, DrawsItselfAndTheNewRecordingDialogToPictures) {
    InputWav("sixty.wav", 60000);
    Open();
    OpenFile(File("in/sixty.wav"));
    recorder->TrackBar1->SetPosition(120);
    testdriver::PumpUntilIdle();
    const std::string base = std::string(TRACKMILL_BIN_DIR) + "/../windows-";
    EXPECT_EQ(testdriver::DumpWindowPng(recorder->Handle(), base + "recorder.png"), "");
    std::string dialogError = "not drawn";
    modals.Next<TfrmNewRecordFile>([&](TfrmNewRecordFile& dialog) {
        testdriver::PumpUntilIdle();
        dialogError = testdriver::DumpWindowPng(dialog.Handle(), base + "new-recording.png");
        dialog.btCancel->Click();
    });
    recorder->miNew->Click();
    EXPECT_EQ(dialogError, "");
}

// Another trackmill of the same program folder, in a process of its own: a fork of this test that answers one line
// for each line it is sent. Every wait for it has a limit, so a blocked program fails the test instead of hanging it.
class OtherProgram {
  public:
    static constexpr auto Limit = 30s;

    // The forked process runs serve with the ends of the two pipes and then ends with the status it answers.
    explicit OtherProgram(const std::function<int(int in, int out)>& serve) {
        int toOther[2];
        int fromOther[2];
        if (::pipe2(toOther, O_CLOEXEC) != 0 || ::pipe2(fromOther, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toOther[1]);
            ::close(fromOther[0]);
            // Whatever happens, this process ends here: it must never go on as the test that forked it.
            int status = 99;
            try {
                status = serve(toOther[0], fromOther[1]);
            } catch (...) {
            }
            ::_exit(status);
        }
        ::close(toOther[0]);
        ::close(fromOther[1]);
        to_ = toOther[1];
        from_ = fromOther[0];
    }
    ~OtherProgram() {
        if (pid_ > 0) Kill();
        ::close(to_);
        ::close(from_);
    }

    // The answer to a line; empty when none came in time.
    std::string Ask(const std::string& line) {
        const std::string sent = line + "\n";
        if (::write(to_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) return "";
        std::string answer;
        const auto end = std::chrono::steady_clock::now() + Limit;
        for (char c = 0; c != '\n';) {
            pollfd ready{from_, POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) != 1 ||
                ::read(from_, &c, 1) != 1)
                return "";
            if (c != '\n') answer += c;
        }
        return answer;
    }
    // Tells it to end and answers its exit status; one that does not end in time is killed (status 128 + 9).
    int End() {
        Ask("end");
        const auto end = std::chrono::steady_clock::now() + Limit;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                Kill();
                return 128 + SIGKILL;
            }
            std::this_thread::sleep_for(10ms);
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // The other side: the next line, false at the end of the input.
    static bool ReadLine(int in, std::string& line) {
        line.clear();
        for (char c = 0; ::read(in, &c, 1) == 1;) {
            if (c == '\n') return true;
            line += c;
        }
        return false;
    }
    static void WriteLine(int out, const std::string& line) {
        const std::string sent = line + "\n";
        if (::write(out, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) ::_exit(90);
    }

  private:
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
};

// Two trackmill programs that share one portable program folder, recording at the same time: this test and the
// other program it forks, whose microphone hears another level.
class TwoRecordersTest : public RecordFormTest {
  protected:
    static constexpr std::int16_t OurLevel = 1000;
    static constexpr std::int16_t TheirLevel = -7000;

    void SetUp() override {
        std::ofstream(shared.file(PortableMarkerName)).put('\n');
        other = std::make_unique<OtherProgram>([this](int in, int out) { return Serve(in, out); });
        RecordFormTest::SetUp();
        Restart();
    }
    void TearDown() override {
        other.reset();
        RecordFormTest::TearDown();
    }

    // The program starts again from the shared folder, as a user starts it anew.
    void Restart() {
        recorder.reset();
        app.reset();
        MainForm = nullptr;
        testdriver::PumpUntilIdle();
        app = std::make_unique<framework::TApplication>(nullptr);
        app->SetExeName(shared.file("trackmill"));
        StartMainForm();
    }

    // What the other program does: "new" makes a new recording and answers its file, "record" records for a
    // while, "save <file>" saves the new recording under that name; "end" or the end of the input close it.
    int Serve(int in, int out) {
        RecordFormTest::SetUp();
        Restart();
        audio->setCaptureSource(Voice(TheirLevel));
        Open();
        for (std::string line; OtherProgram::ReadLine(in, line) && line != "end";) {
            if (line == "new") {
                NewRecording(0, false, true);
                OtherProgram::WriteLine(out, recorder->FNoNameFileName);
            } else if (line == "record") {
                RecordFor(300ms);
                OtherProgram::WriteLine(out, "recorded");
            } else if (line.rfind("save ", 0) == 0) {
                files.Choose(line.substr(5));
                Run(recorder->actSave);
                OtherProgram::WriteLine(out, boxes.Shown().empty() ? "saved" : boxes.Shown().front());
            }
        }
        OtherProgram::WriteLine(out, "ending");
        RecordFormTest::TearDown();
        return HasFailure() ? 1 : 0;
    }

    // Whether a WAV file holds sound, all of it at that level.
    static ::testing::AssertionResult AllAt(const std::string& file, std::int16_t level) {
        const std::vector<std::uint8_t> data = testsupport::dataAfterHeader(ReadBytes(file));
        if (data.size() < 8000) return ::testing::AssertionFailure() << file << " holds " << data.size() << " bytes";
        for (std::size_t at = 0; at + 1 < data.size(); at += 2) {
            const auto sample = static_cast<std::int16_t>(testsupport::le16At(data, at));
            if (sample != level)
                return ::testing::AssertionFailure() << file << ": sample " << at / 2 << " is " << sample;
        }
        return ::testing::AssertionSuccess();
    }

    testsupport::ScratchFolder shared{"trackmill-shared"};
    std::unique_ptr<OtherProgram> other;
};

TEST_F(TwoRecordersTest, EachProgramSavesTheSoundItRecordedItself) {
    Open();
    NewRecording(0, false, true);
    const std::string theirs = other->Ask("new");
    ASSERT_FALSE(theirs.empty());
    EXPECT_NE(theirs, recorder->FNoNameFileName);
    RecordFor(300ms);
    ASSERT_EQ(other->Ask("record"), "recorded");
    files.Choose(File("ours.wav"));
    Run(recorder->actSave);
    EXPECT_EQ(other->Ask("save " + File("theirs.wav")), "saved");
    EXPECT_TRUE(AllAt(File("ours.wav"), OurLevel));
    EXPECT_TRUE(AllAt(File("theirs.wav"), TheirLevel));
    EXPECT_EQ(other->End(), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(theirs).parent_path())) << "gone with its program";
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(TwoRecordersTest, WhatAKilledProgramLeftGoesAtTheNextStartAndNotBefore) {
    const std::string theirs = other->Ask("new");
    ASSERT_FALSE(theirs.empty());
    ASSERT_EQ(other->Ask("record"), "recorded");
    const std::vector<std::uint8_t> recording = ReadBytes(theirs);
    ASSERT_GT(recording.size(), 44u);
    Restart();
    EXPECT_EQ(ReadBytes(theirs), recording) << "a start leaves a running program's recording alone";
    other->Kill();
    Restart();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(theirs).parent_path()));
    Open();
    NewRecording(0, false, true);
    EXPECT_EQ(ReadBytes(recorder->FNoNameFileName).size(), 44u);
}

}  // namespace
