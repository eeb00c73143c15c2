// On a real X server (a private Xvfb): trackmill paints its main window without loading OpenGL, and once idle its
// threads sleep until something happens; without a window manager, Alt with a letter opens its menu, the recorder's
// start menu opens above every window right on top of the button, the file dialog takes a typed path and its list
// chooses by keys, a message box's underlined letter answers it, and at the X server's resolution of 192 dpi a
// message box is as large, against the main window, as at 96. With and without a window manager, at 96 dpi and
// above, the main window moves by its caption, sizes by its grip and edges and maximizes on a double click, a tool
// button that opened a dialog shows no raised frame while the dialog runs, and the Alt of Alt+F4 and Alt+Tab leaves
// the menu bar alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"
#include "trackmill/app/options/Places.h"

namespace {

// Xvfb on a display number it picks itself; gone with the object. Other test runs start servers at the same time,
// so a server that loses the race for its number and ends is started again.
class PrivateXServer {
  public:
    // screen: width x height x depth; with a framebuffer folder the screen's pixels are kept in an XWD file there,
    // Xvfb_screen0, which a copy takes a picture of.
    explicit PrivateXServer(std::string screen = "1024x768x24", std::string framebufferFolder = "")
        : screen_(std::move(screen)), framebufferFolder_(std::move(framebufferFolder)) {
        for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) start();
    }
    ~PrivateXServer() { stop(); }
    const std::string& display() const { return display_; }
    pid_t pid() const { return pid_; }
    // Whether the server still runs: one that another server's start took its sockets from may have ended.
    bool running() {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
        return pid_ > 0;
    }

  private:
    void start() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // -noreset: the desktop's settings, made before the program connects, outlast the clients that made
            // them.
            std::vector<const char*> argv{"Xvfb",          "-displayfd", fd.c_str(), "-screen", "0",
                                          screen_.c_str(), "-nolisten",  "tcp",      "-noreset"};
            if (!framebufferFolder_.empty()) argv.insert(argv.end(), {"-fbdir", framebufferFolder_.c_str()});
            argv.push_back(nullptr);
            execvp("Xvfb", const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        // The number counts only once the whole line came and the server still runs with its socket in place.
        const std::string socket = "/tmp/.X11-unix/X" + number;
        if (c == '\n' && !number.empty() && waitpid(pid_, nullptr, WNOHANG) == 0 && access(socket.c_str(), F_OK) == 0)
            display_ = ":" + number;
        else
            stop();
    }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    std::string screen_;
    std::string framebufferFolder_;
    pid_t pid_ = -1;
    std::string display_;
};

// Sets an environment variable for the scope, then puts the old value back.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }

  private:
    const char* name_;
    std::string old_;
};

TEST(RealDisplay, MainWindowPaintsWithoutOpenGLAndTheIdleProgramSleeps) {
    if (system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    ScopedVariable headless("TRACKMILL_HEADLESS", nullptr);
    ScopedVariable images("TRACKMILL_CD_IMAGES", nullptr);

    // A loaded machine may keep the program busy with its start well past its first paint: the idle second
    // counted is the first quiet one within a minute, which a program that wakes every second never has.
    testsupport::ProgramRun run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        PrivateXServer server;
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        ScopedVariable display("DISPLAY", server.display().c_str());
        run = testsupport::runProgram({testsupport::builtProgram("first-paint-probe"), "--settle-within", "60", "0.5",
                                       testsupport::builtProgram("trackmill")});
        // Only a server that went away under the run is a reason to measure again.
        if (run.exitStatus == 0 || server.running()) break;
    }
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    std::istringstream fields(run.standardOutput);
    std::string name;
    long firstPaintMs = -1;
    long residentKb = -1;
    int threads = -1;
    long wakeups = -1;
    std::string gl;
    fields >> name >> firstPaintMs >> name >> residentKb >> name >> threads >> name >> wakeups >> name >> gl;
    EXPECT_GT(firstPaintMs, 0) << run.standardOutput;
    EXPECT_EQ(gl, "none") << "OpenGL libraries mapped";
    // The UI thread, the media watcher and the one that hands an ending signal to the UI thread; SDL starts no
    // threads of its own without OpenGL.
    EXPECT_LE(threads, 3);
    EXPECT_EQ(wakeups, 0) << "threads woke while nothing happened";
}

TEST(RealDisplay, AfterAMenuClosesWithoutAWindowManagerTheKeysReachTheMainWindowAgain) {
    if (system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ScopedVariable headless("TRACKMILL_HEADLESS", nullptr);
    ScopedVariable images("TRACKMILL_CD_IMAGES", nullptr);
    PrivateXServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    ScopedVariable display("DISPLAY", server.display().c_str());
    // A menu dropped from the keyboard and closed with Escape twice; then the compression window's shortcut. The
    // program is killed at the end, so it writes no options beside itself.
    const std::string script = R"script(
        "$0" & program=$!
        trap 'kill -9 $program' EXIT
        shown() { xdotool search --onlyvisible --pid $program | wc -l; }
        waitFor() { for i in $(seq 600); do eval "$1" && return 0; sleep 0.1; done; return 1; }
        main=$(timeout 120 xdotool search --sync --onlyvisible --pid $program | head -1)
        [ -n "$main" ] || { echo "no main window"; exit 2; }
        xdotool key F10 && sleep 0.3 && xdotool key Down
        waitFor '[ $(shown) -ge 2 ]' || { echo "no menu dropped"; exit 3; }
        xdotool key Escape
        waitFor '[ $(shown) -eq 1 ]' || { echo "the menu stayed"; exit 4; }
        xdotool key Escape && sleep 0.5 && xdotool key ctrl+u
        timeout 30 xdotool search --sync --onlyvisible --name KELM >/dev/null || { echo "the shortcut went nowhere"; exit 1; }
    )script";
    const testsupport::ProgramRun run =
        testsupport::runProgram({"/bin/bash", "-c", script, testsupport::builtProgram("trackmill")});
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
}

// Shell functions for scripts that drive the program named by $0 on the display: `ours` lists its visible
// windows, `named TEXT` the first whose title holds the text, `waitFor CONDITION` waits up to 30 s for it, `frontmost`
// is the topmost of its windows; `openRecorder` opens the recorder and sets `buttonX`/`buttonTop`, a point on the start
// button's middle column and the button's top edge on the screen, from the recorder's layout (client area 261 by
// 213, the button's top edge at 181); `startMenu` clicks the button and sets `menu` and its `menuX`, `menuY` and
// `menuBottom`. The program is killed at the end, so it writes no options beside itself.
constexpr const char* kDesktopScript = R"script(
    # With job control the program gets SIGINT as from a terminal: a background job would ignore it.
    set -m
    "$0" & program=$!
    trap 'kill -9 $program' EXIT
    ours() { xdotool search --onlyvisible --pid $program 2>/dev/null; }
    named() { for w in $(ours); do xdotool getwindowname $w | grep -qF -- "$1" && echo $w; done | head -1; }
    waitFor() { local end=$((SECONDS + 30)); while [ $SECONDS -lt $end ]; do eval "$1" && return 0; sleep 0.1; done; return 1; }
    titles() { for w in $(ours); do echo -n "[$(xdotool getwindowname $w)] "; done; }
    frontmost() {
        xwininfo -root -children | awk '/^ +0x/ { print $1 }' | while read w; do
            ours | grep -qx $((w)) && { echo $((w)); break; }
        done
    }
    main=$(timeout 120 xdotool search --sync --onlyvisible --pid $program | head -1)
    [ -n "$main" ] || { echo "no main window"; exit 2; }
    openRecorder() {
        xdotool key ctrl+r
        waitFor '[ -n "$(named 录音)" ]' || { echo "no recorder"; exit 2; }
        recorder=$(named 录音)
        eval "$(xdotool getwindowgeometry --shell $recorder)"
        local frame=$(( (WIDTH - 261) / 2 ))
        buttonX=$((X + frame + 50)); buttonTop=$((Y + HEIGHT - frame - 213 + 181))
    }
    menuWindow() { for w in $(ours); do [ $w != $main ] && [ $w != $recorder ] && echo $w; done | tail -1; }
    startMenu() {
        xdotool mousemove $buttonX $((buttonTop + 13)) click 1
        waitFor '[ -n "$(menuWindow)" ]' || { echo "the start button opened no menu"; exit 2; }
        menu=$(menuWindow)
        eval "$(xdotool getwindowgeometry --shell $menu)"
        menuX=$X; menuY=$Y; menuBottom=$((Y + HEIGHT))
    }
)script";

// How a private display is set up: its screen, a window manager (openbox) or none, the resolution the desktop
// asks text to be drawn at (Xft.dpi), and a folder where the screen's pixels are kept ($pictures in the script,
// whose Xvfb_screen0 a copy takes a picture of).
struct Desktop {
    std::string screen = "1024x768x24";
    bool windowManager = false;
    int dpi = 96;
    std::string pictures;
};

// Runs the script after the shared functions, on a private X server set up as desktop; $1... are the arguments,
// $XSERVER the server's process id. The program runs from a portable folder of its own, with its helper programs
// and the options given (the text of options.ini, or none); it keeps its settings and the recorder's working copy
// there.
testsupport::ProgramRun RunOnDesktop(const std::string& script, const std::vector<std::string>& arguments,
                                     const Desktop& desktop = {}, const std::string& options = {}) {
    const testsupport::ScratchFolder folder("trackmill-display");
    const std::string program = folder.file("trackmill");
    for (const char* file : {"trackmill", "rs", "teskenc", "finchenc", "rc.txt"})
        std::filesystem::copy_file(testsupport::builtProgram(file), folder / file);
    // A portable program folder, as the build's is: nothing is written into the user's own folders.
    std::ofstream(folder / PortableMarkerName) << "";
    if (!options.empty()) std::ofstream(folder / "options.ini") << options;
    PrivateXServer server(desktop.screen, desktop.pictures);
    if (server.display().empty()) return {};
    ScopedVariable display("DISPLAY", server.display().c_str());
    const std::string serverId = std::to_string(server.pid());
    ScopedVariable serverVariable("XSERVER", serverId.c_str());
    ScopedVariable pictures("pictures", desktop.pictures.c_str());
    std::string setUp;
    if (desktop.dpi != 96)
        setUp +=
            "xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER 'Xft.dpi: " + std::to_string(desktop.dpi) +
            "'\n";
    // A window manager still starting leaves the windows mapped meanwhile unshown: the program starts once openbox
    // has run its start-up command. It ends with the server.
    if (desktop.windowManager)
        setUp +=
            "openbox --startup 'xprop -root -f TRACKMILL_DESKTOP_READY 8s -set TRACKMILL_DESKTOP_READY 1' "
            ">/dev/null 2>&1 &\n"
            "for i in $(seq 300); do xprop -root TRACKMILL_DESKTOP_READY | grep -q = && break; sleep 0.1; done\n";
    std::vector<std::string> argv{"/bin/bash", "-c", setUp + kDesktopScript + script, program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testsupport::runProgram(argv);
}

bool DesktopToolsMissing() {
    return system("{ command -v Xvfb && command -v xdotool && command -v xwininfo; } >/dev/null") != 0;
}

// Alt+F4 closes the options window, then the compression window; each time the Alt that went with it leaves the
// menu bar alone, so the next shortcut, Ctrl+U, opens the compression window.
constexpr const char* kAltF4Script = R"script(
    xdotool key ctrl+o
    waitFor '[ -n "$(named 参数设置)" ]' || { echo "no options window: $(titles)"; exit 3; }
    for closed in 参数设置 KELM; do
        sleep 0.3
        xdotool key alt+F4
        waitFor '[ -z "$(named $closed)" ]' || { echo "Alt+F4 left $closed open"; exit 3; }
        sleep 0.5
        xdotool key ctrl+u
        waitFor '[ -n "$(named KELM)" ]' || { echo "after Alt+F4 on $closed, Ctrl+U opened nothing: $(titles)"; exit 1; }
    done
)script";

TEST(RealDisplay, AltHeldWithAMenusLetterOpensThatMenu) {
    if (DesktopToolsMissing()) GTEST_SKIP() << "Xvfb, xdotool or xwininfo is not installed";
    ScopedVariable headless("TRACKMILL_HEADLESS", nullptr);
    ScopedVariable images("TRACKMILL_CD_IMAGES", nullptr);
    // The menu window takes no keyboard: Alt, still held while it opens, is not released and pressed again on the
    // way, which would close the menu as a lone Alt does.
    const testsupport::ProgramRun run = RunOnDesktop(R"script(
        for letter in a e h; do
            xdotool keydown alt; sleep 0.2; xdotool key $letter; sleep 0.2; xdotool keyup alt
            waitFor '[ $(ours | wc -l) -ge 2 ]' && sleep 0.5 || { echo "Alt+$letter opened no menu"; exit 1; }
            [ $(ours | wc -l) -ge 2 ] || { echo "the menu of Alt+$letter closed by itself"; exit 1; }
            xdotool key Escape Escape
            waitFor '[ $(ours | wc -l) -eq 1 ]' || { echo "the menu of Alt+$letter stayed"; exit 3; }
        done
    )script",
                                                     {});
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
}

TEST(RealDisplay, TheStartMenuOpensAboveEveryWindowWithItsBottomOnTheButtonEveryTime) {
    if (DesktopToolsMissing()) GTEST_SKIP() << "Xvfb, xdotool or xwininfo is not installed";
    ScopedVariable headless("TRACKMILL_HEADLESS", nullptr);
    ScopedVariable images("TRACKMILL_CD_IMAGES", nullptr);
    // Each round chooses "保存时产生MP3文件(&M)" with the mouse: the third item from the bottom, above a separator and
    // "退出(&X)" (restyled items are 24 pixels high, separators 4, inside a frame of 3). The choice changes the menu,
    // which is built anew, and the recorder's own activation comes back late: the next opening is watched a while.
    const testsupport::ProgramRun run = RunOnDesktop(R"script(
        openRecorder
        for round in 1 2 3 4; do
            startMenu
            for look in $(seq 5); do
                [ "$(frontmost)" = "$menu" ] || { echo "round $round: the menu is behind: $(titles)"; exit 1; }
                sleep 0.1
            done
            [ $menuBottom -eq $buttonTop ] || { echo "round $round: the menu ends at $menuBottom, the button begins at $buttonTop"; exit 1; }
            xdotool mousemove $((menuX + 20)) $((menuBottom - 3 - 24 - 4 - 12)) click 1
            waitFor '[ -z "$(menuWindow)" ]' || { echo "round $round: the menu stayed"; exit 3; }
            sleep 0.8
        done
    )script",
                                                     {});
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
}

TEST(RealDisplay, AFullPathTypedIntoTheOpenDialogIsTheFileOpenedEveryTime) {
    if (DesktopToolsMissing()) GTEST_SKIP() << "Xvfb, xdotool or xwininfo is not installed";
    ScopedVariable headless("TRACKMILL_HEADLESS", nullptr);
    ScopedVariable images("TRACKMILL_CD_IMAGES", nullptr);
    const testsupport::ScratchFolder sounds("trackmill-sounds");
    const std::string first = sounds.file("st44.wav");
    const std::string second = sounds.file("m8.wav");
    for (const std::string& path : {first, second})
        std::filesystem::copy_file(std::string(TRACKMILL_TEST_DATA) + "/speech8k.wav", path);
    const testsupport::ProgramRun run = RunOnDesktop(R"script(
        openRecorder
        for file in "$1" "$2" "$1"; do
            startMenu
            xdotool key o
            waitFor '[ -n "$(named 请选择打开一个声音文件)" ]' || { echo "打开 opened no dialog"; exit 3; }
            xdotool type --delay 10 "$file"; xdotool key Return
            waitFor '[ -n "$(named "录音($file)")" ]' || { echo "typed $file, then: $(titles)"; exit 1; }
        done
    )script",
                                                     {first, second});
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
}

TEST(RealDisplay, TheOpenDialogsListChoosesByKeysAlone) {
    if (DesktopToolsMissing()) GTEST_SKIP() << "Xvfb, xdotool or xwininfo is not installed";
    ScopedVariable headless("TRACKMILL_HEADLESS", nullptr);
    ScopedVariable images("TRACKMILL_CD_IMAGES", nullptr);
    // The dialog opens over the program's folder, where the two sounds are put, the last files of the list.
    const testsupport::ProgramRun run = RunOnDesktop(R"script(
        here=$(dirname "$0")
        cp "$1" "$here/alto.wav"; cp "$1" "$here/bass.wav"
        openRecorder
        for keys in "End Up Down" "a"; do
            startMenu
            xdotool key o
            waitFor '[ -n "$(named 请选择打开一个声音文件)" ]' || { echo "打开 opened no dialog"; exit 3; }
            sleep 0.3
            xdotool key shift+Tab $keys Return
            [ "$keys" = a ] && file=alto.wav || file=bass.wav
            waitFor '[ -n "$(named "录音($here/$file)")" ]' || { echo "$keys and Enter in the list, then: $(titles)"; exit 1; }
        done
    )script",
                                                     {std::string(TRACKMILL_TEST_DATA) + "/speech8k.wav"});
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
}

TEST(RealDisplay, TheUnderlinedLetterAnswersAMessageBoxAloneOrWithAlt) {
    if (DesktopToolsMissing()) GTEST_SKIP() << "Xvfb, xdotool or xwininfo is not installed";
    ScopedVariable headless("TRACKMILL_HEADLESS", nullptr);
    ScopedVariable images("TRACKMILL_CD_IMAGES", nullptr);
    const testsupport::ScratchFolder sounds("trackmill-sounds");
    const std::string file = sounds.file("st44.wav");
    std::filesystem::copy_file(std::string(TRACKMILL_TEST_DATA) + "/speech8k.wav", file);
    // 另存为 over the file that is open asks whether to replace it; "否(N)" answers.
    const testsupport::ProgramRun run = RunOnDesktop(R"script(
        file=$1
        openRecorder
        startMenu
        xdotool key o
        waitFor '[ -n "$(named 请选择打开一个声音文件)" ]' || { echo "打开 opened no dialog"; exit 3; }
        xdotool type --delay 10 "$file"; xdotool key Return
        waitFor '[ -n "$(named "录音($file)")" ]' || { echo "the file did not open: $(titles)"; exit 3; }
        box() { for w in $(ours); do [ "$(xdotool getwindowname $w)" = 录音 ] && echo $w; done | head -1; }
        for answer in n alt+n; do
            startMenu
            xdotool key a
            waitFor '[ -n "$(named 另存为)" ]' || { echo "另存为 opened no dialog: $(titles)"; exit 3; }
            xdotool key ctrl+a; xdotool type --delay 10 "$file"; xdotool key Return
            waitFor '[ -n "$(box)" ]' || { echo "no question: $(titles)"; exit 3; }
            xdotool key $answer
            waitFor '[ -z "$(box)" ]' || { echo "$answer left the question open"; exit 1; }
        done
    )script",
                                                     {file});
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
}

// The main window's and a message box's sizes, "width height width height", with the X server's resources saying
// Xft.dpi as given; empty when the run failed, with the reason in the run's output.
testsupport::ProgramRun WindowSizesAt(int dpi) {
    const testsupport::ScratchFolder folder("trackmill-display");
    const std::string program = folder.file("trackmill");
    std::filesystem::copy_file(testsupport::builtProgram("trackmill"), program);
    PrivateXServer server;
    if (server.display().empty()) return {};
    ScopedVariable display("DISPLAY", server.display().c_str());
    // Without a CD drive, ripping asks for one in a message box.
    const std::string script = R"script(
        waitFor() { local end=$((SECONDS + 30)); while [ $SECONDS -lt $end ]; do eval "$1" && return 0; sleep 0.1; done; return 1; }
        # The server forgets what its last client set once that client leaves: a watcher stays connected.
        xprop -root -spy RESOURCE_MANAGER >/dev/null 2>&1 & watcher=$!
        trap 'kill $watcher' EXIT
        dpi=$1
        putDpi() { xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi: $dpi"; }
        waitFor 'putDpi; xprop -root RESOURCE_MANAGER | grep -q "Xft.dpi: $dpi"' || { echo "no Xft.dpi"; exit 2; }
        "$0" & program=$!
        trap 'kill -9 $program; kill $watcher' EXIT
        ours() { xdotool search --onlyvisible --pid $program 2>/dev/null; }
        main=$(timeout 120 xdotool search --sync --onlyvisible --pid $program | head -1)
        [ -n "$main" ] || { echo "no main window"; exit 2; }
        sleep 0.5; xdotool key ctrl+x
        waitFor '[ $(ours | wc -l) -ge 2 ]' || { echo "no message box"; exit 3; }
        box=$(for w in $(ours); do [ $w != $main ] && echo $w; done | head -1)
        size() { eval "$(xdotool getwindowgeometry --shell $1)"; echo -n "$WIDTH $HEIGHT "; }
        size $main; size $box
    )script";
    return testsupport::runProgram({"/bin/bash", "-c", script, program, std::to_string(dpi)});
}

// At twice the resolution a message box is twice as large, as the main window is: the program takes the resolution
// from the X server, lays its windows out at 96 dpi and scales them, and lays the box out at the display's resolution.
TEST(RealDisplay, AtTwiceTheResolutionAMessageBoxIsTwiceAsLargeAsTheMainWindowIs) {
    if (DesktopToolsMissing() || system("command -v xprop >/dev/null") != 0)
        GTEST_SKIP() << "Xvfb, xdotool, xwininfo or xprop is not installed";
    ScopedVariable headless("TRACKMILL_HEADLESS", nullptr);
    ScopedVariable images("TRACKMILL_CD_IMAGES", nullptr);
    std::vector<int> sizes[2];
    for (const int dpi : {96, 192}) {
        const testsupport::ProgramRun run = WindowSizesAt(dpi);
        ASSERT_EQ(run.exitStatus, 0) << dpi << " dpi: " << run.standardOutput << run.standardError;
        std::istringstream words(run.standardOutput);
        for (int value = 0; words >> value;) sizes[dpi == 192].push_back(value);
        ASSERT_EQ(sizes[dpi == 192].size(), 4u) << run.standardOutput;
    }
    const char* const what[] = {"main window width", "main window height", "box width", "box height"};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(sizes[1][i], 2 * sizes[0][i], sizes[0][i] / 5) << what[i];
}

// A WAV file of silence, its samples a hole in the file: an hour of sound that takes no room on the disk.
void WriteSilence(const std::string& path, std::uint32_t rate, std::uint16_t channels, std::uint32_t seconds) {
    const std::uint32_t bytes = rate * channels * 2 * seconds;
    std::ofstream file(path, std::ios::binary);
    auto put = [&file](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) file.put(static_cast<char>(value >> (8 * i)));
    };
    file << "RIFF";
    put(36 + bytes, 4);
    file << "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * 2, 4);
    put(channels * 2u, 2);
    put(16, 2);
    file << "data";
    put(bytes, 4);
    file.close();
    std::filesystem::resize_file(path, 44 + std::uint64_t{bytes});
}

// `compress FILE` chooses the file in the compression window and presses "压缩" (the window's client area begins 3
// pixels right of its corner and 22 below); `convert FILE` converts it to MP3; `child NAME` is the id of the
// program's running child of that name; `endsWithin MS` waits that long for the program to end and sets `took` and
// `status`; `runs ID` tells whether a process still runs; `beside FILE` lists what lies in the file's folder.
constexpr const char* kJobScript = R"script(
    programFolder=$(dirname "$0")
    compress() {
        xdotool key ctrl+u
        waitFor '[ -n "$(named KELM语音压缩)" ]' || { echo "no compression window"; exit 2; }
        eval "$(xdotool getwindowgeometry --shell $(named KELM语音压缩))"
        local left=$((X + 3)) top=$((Y + 22)) windows=$(ours | wc -l)
        xdotool mousemove $((left + 58)) $((top + 36)) click 1
        waitFor '[ $(ours | wc -l) -gt $windows ]' || { echo "增加 opened no dialog"; exit 2; }
        xdotool type --delay 10 "$1"; xdotool key Return
        waitFor '[ $(ours | wc -l) -eq $windows ]' || { echo "the file was not taken: $(titles)"; exit 2; }
        xdotool mousemove $((left + 365)) $((top + 334)) click 1
    }
    convert() {
        xdotool key ctrl+w
        waitFor '[ $(ours | wc -l) -gt 1 ]' || { echo "编码 opened no dialog"; exit 2; }
        xdotool type --delay 10 "$1"; xdotool key Return
    }
    child() { pgrep -P $program -x "$1"; }
    runs() { local state=$(awk '/^State:/ { print $2 }' /proc/$1/status 2>/dev/null); [ -n "$state" ] && [ $state != Z ]; }
    endsWithin() {
        local start=$(date +%s%N)
        while runs $program && [ $(( ($(date +%s%N) - start) / 1000000 )) -lt $1 ]; do sleep 0.01; done
        took=$(( ($(date +%s%N) - start) / 1000000 ))
        runs $program && return 1
        wait $program; status=$?
        return 0
    }
    beside() { ls -A "$(dirname "$1")" | tr '\n' ' '; }
)script";

bool JobToolsMissing() { return DesktopToolsMissing() || system("command -v pgrep >/dev/null") != 0; }

// The session ends in the middle of a compression, while the encoder reads the resampled copy: a logout's SIGTERM,
// Ctrl+C's SIGINT, a closed terminal's SIGHUP, or the display going away. Each closes the program as closing its
// main window does, within three seconds: the encoder ends, the copy and every temporary go, the options are saved.
TEST(RealDisplay, EndingSignalsAndTheDisplaysEndCloseTheProgramDuringACompression) {
    if (JobToolsMissing()) GTEST_SKIP() << "Xvfb, xdotool, xwininfo or pgrep is not installed";
    ScopedVariable headless("TRACKMILL_HEADLESS", nullptr);
    ScopedVariable images("TRACKMILL_CD_IMAGES", nullptr);
    for (const std::string way : {"TERM", "INT", "HUP", "display"}) {
        const testsupport::ScratchFolder sounds("trackmill-sounds");
        const std::string sound = sounds.file("hour.wav");
        WriteSilence(sound, 44100, 2, 3600);
        const testsupport::ProgramRun run =
            RunOnDesktop(std::string(kJobScript) + R"script(
            way=$1 sound=$2
            options=$programFolder/options.ini
            written=$(stat -c %i "$options")
            compress "$sound"
            waitFor '[ -n "$(child teskenc)" ]' || { echo "the encoder never ran: $(titles)"; exit 2; }
            encoder=$(child teskenc)
            [ -e "$(dirname "$sound")/r_hour.wav" ] || { echo "no copy while encoding: $(beside "$sound")"; exit 2; }
            if [ $way = display ]; then kill $XSERVER; else kill -s $way $program; fi
            endsWithin 3000 || { echo "still running after $took ms"; exit 1; }
            [ $status -eq 0 ] || { echo "ended with status $status"; exit 1; }
            runs $encoder && { echo "the encoder runs on"; exit 1; }
            [ "$(beside "$sound")" = "hour.wav " ] || { echo "left beside the sound: $(beside "$sound")"; exit 1; }
            [ "$(stat -c %i "$options")" != "$written" ] || { echo "the options were not saved"; exit 1; }
        )script",
                         {way, sound}, {}, "[KelmOptions]\nOutputIndex=0\nEncodeName=0\nEncodeRate=2\n");
        EXPECT_EQ(run.exitStatus, 0) << way << ": " << run.standardOutput << run.standardError;
    }
}

// The display goes away while a modal window runs a menu's loop, and after the keys left the main window's menu bar
// in its menu mode (Alt+F4 on a dialog, then a click on "退出"): the program closes within three seconds, its
// options saved, instead of spinning on the broken connection.
TEST(RealDisplay, TheDisplaysEndClosesTheProgramFromAMenuInAModalWindowAndFromMenuMode) {
    if (JobToolsMissing()) GTEST_SKIP() << "Xvfb, xdotool, xwininfo or pgrep is not installed";
    ScopedVariable headless("TRACKMILL_HEADLESS", nullptr);
    ScopedVariable images("TRACKMILL_CD_IMAGES", nullptr);
    const std::string lost = std::string(kJobScript) + R"script(
        kill $XSERVER
        endsWithin 3000 || { echo "still running after $took ms"; exit 1; }
        [ $status -eq 0 ] || { echo "ended with status $status"; exit 1; }
        [ -e "$programFolder/options.ini" ] || { echo "the options were not saved"; exit 1; }
    )script";
    const testsupport::ProgramRun inMenu = RunOnDesktop(R"script(
        openRecorder
        startMenu
    )script" + lost,
                                                        {});
    EXPECT_EQ(inMenu.exitStatus, 0) << inMenu.standardOutput << inMenu.standardError;
    const testsupport::ProgramRun menuMode = RunOnDesktop(R"script(
        xdotool key ctrl+o
        waitFor '[ $(ours | wc -l) -eq 2 ]' || { echo "no options window"; exit 2; }
        xdotool key alt+F4
        waitFor '[ $(ours | wc -l) -eq 1 ]' || { echo "Alt+F4 left the options window"; exit 2; }
        eval "$(xdotool getwindowgeometry --shell $main)"
        xdotool mousemove $((X + 327)) $((Y + 60)) click 1
        sleep 0.5
    )script" + lost,
                                                          {});
    EXPECT_EQ(menuMode.exitStatus, 0) << menuMode.standardOutput << menuMode.standardError;
}

// trackmill killed with -9 in the middle of each kind of job: its child (rs, teskenc, finchenc, lame) ends with it,
// and what it left beside the sound (the resampled copy, the temporary of an output; MP3s go there too) is gone once
// the next trackmill has started, while the user's own file of the copy's name stays.
TEST(RealDisplay, AKilledProgramsChildEndsWithItAndTheNextStartRemovesWhatItLeft) {
    if (JobToolsMissing() || system("command -v lame >/dev/null") != 0)
        GTEST_SKIP() << "Xvfb, xdotool, xwininfo, pgrep or lame is not installed";
    ScopedVariable headless("TRACKMILL_HEADLESS", nullptr);
    ScopedVariable images("TRACKMILL_CD_IMAGES", nullptr);
    const std::pair<std::string, int> jobs[] = {{"rs", 0}, {"teskenc", 0}, {"finchenc", 1}, {"lame", 0}};
    for (const auto& [job, model] : jobs) {
        const testsupport::ScratchFolder sounds("trackmill-sounds");
        const std::string sound = sounds.file("hour.wav");
        WriteSilence(sound, 44100, 2, 3600);
        std::ofstream(sounds.file("r_hour.wav")) << "the user's own";
        const testsupport::ProgramRun run =
            RunOnDesktop(std::string(kJobScript) + R"script(
            job=$1 sound=$2
            if [ $job = lame ]; then convert "$sound"; else compress "$sound"; fi
            waitFor '[ -n "$(child $job)" ]' || { echo "$job never ran: $(titles)"; exit 2; }
            worker=$(child $job)
            kill -9 $program
            wait $program
            start=$(date +%s%N)
            while runs $worker && [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 3000 ]; do sleep 0.01; done
            runs $worker && { echo "$job outlived the program"; kill -9 $worker; exit 1; }
            [ "$(beside "$sound")" != "hour.wav r_hour.wav " ] || { echo "nothing was left to remove"; exit 2; }
            "$0" & program=$!
            waitFor '[ -n "$(ours)" ]' || { echo "the next start showed no window"; exit 2; }
            [ "$(beside "$sound")" = "hour.wav r_hour.wav " ] || { echo "left after the next start: $(beside "$sound")"; exit 1; }
            [ "$(cat "$(dirname "$sound")/r_hour.wav")" = "the user's own" ] || { echo "the user's file changed"; exit 1; }
        )script",
                         {job, sound}, {},
                         "[KelmOptions]\nOutputIndex=0\nEncodeName=" + std::to_string(model) +
                             "\nEncodeRate=2\n[CommonOptions]\nOutputFolder=" + sounds.path().string() + "\n");
        EXPECT_EQ(run.exitStatus, 0) << job << ": " << run.standardOutput << run.standardError;
    }
}

}  // namespace

namespace {

bool WindowManagerMissing() { return system("command -v openbox >/dev/null") != 0; }

// The desktops windows are moved on: without a window manager and with openbox, at 96 and 192 dpi, on a screen
// the main window fits at both.
class RealDisplayDesktops : public ::testing::TestWithParam<std::tuple<bool, int>> {
  protected:
    Desktop Chosen(const std::string& pictures = "") const {
        return Desktop{"1280x1024x24", std::get<0>(GetParam()), std::get<1>(GetParam()), pictures};
    }
    void SetUp() override {
        if (DesktopToolsMissing()) GTEST_SKIP() << "Xvfb, xdotool or xwininfo is not installed";
        if (std::get<0>(GetParam()) && WindowManagerMissing()) GTEST_SKIP() << "openbox is not installed";
    }
    ScopedVariable headless_{"TRACKMILL_HEADLESS", nullptr};
    ScopedVariable images_{"TRACKMILL_CD_IMAGES", nullptr};
};

std::string DesktopName(const ::testing::TestParamInfo<std::tuple<bool, int>>& info) {
    return std::string(std::get<0>(info.param) ? "Openbox" : "NoWindowManager") +
           std::to_string(std::get<1>(info.param)) + "Dpi";
}

// Shell functions for the mouse: `scaled N` is N pixels at 96 dpi at the display's resolution ($1), `placed
// X,Y,W,H` whether the main window is there, `drag X Y DX DY` presses at a point and lets go DX, DY away.
constexpr const char* kMouseScript = R"script(
    dpi=$1
    scaled() { echo $(( ($1 * dpi + 48) / 96 )); }
    geometry() { eval "$(xdotool getwindowgeometry --shell $1)"; }
    placed() { geometry $main; [ "$X,$Y,$WIDTH,$HEIGHT" = "$1" ]; }
    drag() {
        xdotool mousemove $1 $2 sleep 0.3 mousedown 1
        for step in 1 2 3 4; do xdotool mousemove $(( $1 + $3 * step / 4 )) $(( $2 + $4 * step / 4 )); sleep 0.1; done
        sleep 0.3; xdotool mouseup 1
    }
)script";

TEST_P(RealDisplayDesktops, TheMainWindowMovesByItsCaptionSizesByItsGripAndEdgesAndMaximizesOnADoubleClick) {
    // The caption's row 8 pixels down (at 96 dpi) lies below the frame; the grip is in the status bar's corner, 10
    // pixels inside the client area's.
    const testsupport::ProgramRun run = RunOnDesktop(std::string(kMouseScript) + R"script(
        geometry $main; x=$X; y=$Y; w=$WIDTH; h=$HEIGHT
        frame=$(scaled 4); caption=$(scaled 8)
        report() { geometry $main; echo "$1: the window is at $X,$Y, $WIDTH by $HEIGHT"; exit 1; }
        drag $((x + w / 3)) $((y + caption)) -80 -20
        x=$((x - 80)); y=$((y - 20))
        waitFor "placed $x,$y,$w,$h" || report "dragging the caption by -80, -20"
        inset=$((frame + $(scaled 10) + 3))
        drag $((x + w - inset)) $((y + h - inset)) 80 60
        w=$((w + 80)); h=$((h + 60))
        waitFor "placed $x,$y,$w,$h" || report "dragging the grip by 80, 60"
        drag $((x + 1)) $((y + h / 2)) 40 0
        x=$((x + 40)); w=$((w - 40))
        waitFor "placed $x,$y,$w,$h" || report "dragging the left edge by 40"
        read screenWidth screenHeight < <(xdotool getdisplaygeometry)
        xdotool mousemove $((x + w / 3)) $((y + caption)) click --repeat 2 --delay 100 1
        waitFor "placed -$frame,-$frame,$((screenWidth + 2 * frame)),$((screenHeight + 2 * frame))" ||
            report "a double click on the caption"
        xdotool mousemove $((screenWidth / 3)) $caption click --repeat 2 --delay 100 1
        waitFor "placed $x,$y,$w,$h" || report "a double click on the maximized caption"
    )script",
                                                     {std::to_string(std::get<1>(GetParam()))}, Chosen());
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
}

INSTANTIATE_TEST_SUITE_P(Desktops, RealDisplayDesktops,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(96, 192)), DesktopName);

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The screen's pixels as Xvfb keeps them in an XWD file: a header of big-endian 32-bit fields, the window's name,
// the colour map, then the pixel rows.
class ScreenPicture {
  public:
    explicit ScreenPicture(const std::filesystem::path& file) : bytes_(testsupport::readFileBytes(file)) {
        auto field = [this](std::size_t index) {
            const std::size_t at = 4 * index;
            if (bytes_.size() < at + 4) return 0u;
            return (unsigned{bytes_[at]} << 24) | (unsigned{bytes_[at + 1]} << 16) | (unsigned{bytes_[at + 2]} << 8) |
                   unsigned{bytes_[at + 3]};
        };
        width_ = field(4);
        height_ = field(5);
        bytesPerPixel_ = field(11) / 8;
        bytesPerLine_ = field(12);
        pixelsAt_ = std::size_t{field(0)} + std::size_t{field(19)} * 12;
    }
    // The bytes of a rectangle of the screen, row by row, with those under the pointer's picture cleared (Xvfb
    // draws the pointer into the screen); empty when the rectangle does not lie inside.
    testsupport::Bytes Area(const Box& area, const Box& pointer) const {
        testsupport::Bytes bytes;
        if (area.left < 0 || area.top < 0 || area.right > static_cast<int>(width_) ||
            area.bottom > static_cast<int>(height_) || area.left >= area.right || area.top >= area.bottom)
            return bytes;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const std::size_t at = pixelsAt_ + std::size_t(y) * bytesPerLine_ + std::size_t(x) * bytesPerPixel_;
                if (at + bytesPerPixel_ > bytes_.size()) return {};
                const bool hidden = x >= pointer.left && x < pointer.right && y >= pointer.top && y < pointer.bottom;
                for (unsigned b = 0; b < bytesPerPixel_; ++b) bytes.push_back(hidden ? 0 : bytes_[at + b]);
            }
        }
        return bytes;
    }

  private:
    testsupport::Bytes bytes_;
    unsigned width_ = 0;
    unsigned height_ = 0;
    unsigned bytesPerPixel_ = 0;
    unsigned bytesPerLine_ = 0;
    std::size_t pixelsAt_ = 0;
};

class RealDisplayHotButtons : public RealDisplayDesktops {};

// 参数 and 录音 each open a dialog that leaves the pointer on the button, uncovered. The main window's tool bar is
// photographed with the pointer away, on the button, and while the dialog runs: the button shows its raised frame
// only while the pointer is on it and the window takes the mouse.
TEST_P(RealDisplayHotButtons, AToolButtonThatOpenedADialogShowsNoRaisedFrameWhileTheDialogRuns) {
    const testsupport::ScratchFolder pictures("trackmill-screen");
    const testsupport::ProgramRun run =
        RunOnDesktop(std::string(kMouseScript) + R"script(
        snap() { cp "$pictures/Xvfb_screen0" "$pictures/$1.xwd"; }
        geometry $main; x=$X; y=$Y; w=$WIDTH
        for button in 参数:269 录音:214; do
            name=${button%:*}; px=$((x + $(scaled ${button#*:}))); py=$((y + $(scaled 67)))
            xdotool mousemove 5 5; sleep 1; snap $name-away
            xdotool mousemove $px $py; sleep 0.5; snap $name-on
            xdotool click 1
            waitFor "[ -n \"\$(named $name)\" ] && [ \"\$(named $name)\" != $main ]" || { echo "$name opened no dialog: $(titles)"; exit 3; }
            dialog=$(named $name); sleep 1; snap $name-open
            geometry $dialog; bottom=$((py + $(scaled 12))); [ $bottom -gt $Y ] && bottom=$Y
            echo "$name $((x + $(scaled 8))) $((py - $(scaled 18))) $((x + w - $(scaled 8))) $bottom" \
                "$((px - 4)) $((py - 4)) $((px + $(scaled 24))) $((py + $(scaled 28)))"
            [ $name = 录音 ] && break
            xdotool key Escape
            waitFor "[ -z \"\$(named $name)\" ]" || { echo "$name stayed open"; exit 3; }
        done
    )script",
                     {std::to_string(std::get<1>(GetParam()))}, Chosen(pictures.path().string()));
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
    std::istringstream lines(run.standardOutput);
    std::string name;
    Box bar;
    Box pointer;
    int buttons = 0;
    while (lines >> name >> bar.left >> bar.top >> bar.right >> bar.bottom >> pointer.left >> pointer.top >>
           pointer.right >> pointer.bottom) {
        SCOPED_TRACE(name);
        ++buttons;
        const auto shot = [&](const std::string& moment) {
            return ScreenPicture(pictures.path() / (name + "-" + moment + ".xwd")).Area(bar, pointer);
        };
        const testsupport::Bytes away = shot("away");
        ASSERT_FALSE(away.empty()) << bar.left << ", " << bar.top << " - " << bar.right << ", " << bar.bottom;
        // Where on the screen a picture of the bar first differs from the one with the pointer away.
        const auto firstDifference = [&](const testsupport::Bytes& other) {
            const std::size_t rowBytes = away.size() / static_cast<std::size_t>(bar.bottom - bar.top);
            for (std::size_t i = 0; i < std::min(away.size(), other.size()); ++i)
                if (away[i] != other[i])
                    return std::to_string(bar.left + static_cast<int>(i % rowBytes / 4)) + ", " +
                           std::to_string(bar.top + static_cast<int>(i / rowBytes));
            return std::string("none");
        };
        EXPECT_NE(shot("on"), away) << "the button is raised under the pointer";
        const testsupport::Bytes open = shot("open");
        EXPECT_TRUE(open == away) << "the tool bar differs from the picture with the pointer away at "
                                  << firstDifference(open);
    }
    EXPECT_EQ(buttons, 2) << run.standardOutput;
}

INSTANTIATE_TEST_SUITE_P(Desktops, RealDisplayHotButtons,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(96, 144)), DesktopName);

TEST(RealDisplay, AltF4LeavesTheMenuBarAloneAndTheNextShortcutWorksWithAndWithoutAWindowManager) {
    if (DesktopToolsMissing()) GTEST_SKIP() << "Xvfb, xdotool or xwininfo is not installed";
    ScopedVariable headless("TRACKMILL_HEADLESS", nullptr);
    ScopedVariable images("TRACKMILL_CD_IMAGES", nullptr);
    const testsupport::ProgramRun bare = RunOnDesktop(kAltF4Script, {});
    EXPECT_EQ(bare.exitStatus, 0) << "without a window manager: " << bare.standardOutput << bare.standardError;
    if (WindowManagerMissing()) GTEST_SKIP() << "openbox is not installed";
    Desktop managed;
    managed.windowManager = true;
    const testsupport::ProgramRun underOpenbox = RunOnDesktop(kAltF4Script, {}, managed);
    EXPECT_EQ(underOpenbox.exitStatus, 0)
        << "under openbox: " << underOpenbox.standardOutput << underOpenbox.standardError;
}

TEST(RealDisplay, AltTabToAnotherProgramAndBackLeavesTheMenuBarAlone) {
    if (DesktopToolsMissing()) GTEST_SKIP() << "Xvfb, xdotool or xwininfo is not installed";
    if (WindowManagerMissing()) GTEST_SKIP() << "openbox is not installed";
    ScopedVariable headless("TRACKMILL_HEADLESS", nullptr);
    ScopedVariable images("TRACKMILL_CD_IMAGES", nullptr);
    // A second copy of the program is the other one; the window manager takes Alt+Tab for itself.
    Desktop managed;
    managed.windowManager = true;
    const testsupport::ProgramRun run = RunOnDesktop(R"script(
        "$0" & other=$!
        trap 'kill -9 $program $other' EXIT
        timeout 120 xdotool search --sync --onlyvisible --pid $other >/dev/null || { echo "no second window"; exit 2; }
        sleep 0.5
        xdotool key alt+Tab; sleep 0.8; xdotool key alt+Tab; sleep 0.8
        xdotool key ctrl+u
        waitFor 'xdotool search --onlyvisible --name KELM >/dev/null' || { echo "after Alt+Tab there and back, Ctrl+U opened nothing"; exit 1; }
    )script",
                                                     {}, managed);
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
}
}  // namespace
