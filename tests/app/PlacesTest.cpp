// Where the program keeps its files: everything beside a portable program (the build's, or one that holds an
// options.ini); for an installed one the user's config, state and music folders, and nothing beside the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/framework/forms/Application.h"
#include "platform/present/HeadlessPresenter.h"
#include "platform/user/Presenter.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScratchHome.h"
#include "trackmill/app/options/Places.h"
#include "trackmill/app/options/UserFolders.h"

namespace {

using testsupport::ScopedVariable;

class PlacesTest : public ::testing::Test {
  protected:
    testsupport::ScratchHome home;
    testsupport::ScratchFolder program{"places-program"};
    std::string programFolder = program.path().string() + "/";

    void ExpectInstalled(const std::string& folder) {
        EXPECT_FALSE(IsPortableProgramFolder(folder));
        EXPECT_EQ(SettingsFolder(folder), home.file(".config/trackmill/"));
        EXPECT_EQ(WorkingFilesFolder(folder), home.file(".local/state/trackmill/"));
        EXPECT_EQ(OutputsFolder(folder), home.file("Music/"));
    }
    void ExpectPortable(const std::string& folder) {
        EXPECT_TRUE(IsPortableProgramFolder(folder));
        EXPECT_EQ(SettingsFolder(folder), folder);
        EXPECT_EQ(WorkingFilesFolder(folder), folder);
        EXPECT_EQ(OutputsFolder(folder), folder);
    }
};

TEST_F(PlacesTest, TheBuildsMarkedFolderOrOneHoldingOptionsKeepsEverythingBesideTheProgram) {
    program.write(PortableMarkerName, {'\n'});
    ExpectPortable(programFolder);
    testsupport::ScratchFolder older{"places-older"};
    older.write("options.ini", {});
    ExpectPortable(older.path().string() + "/");
    EXPECT_FALSE(std::filesystem::exists(home.path() / "Music")) << "a portable program makes no music folder";

    std::filesystem::remove(program / PortableMarkerName);
    ExpectInstalled(programFolder);
}

TEST_F(PlacesTest, AnInstalledProgramUsesTheUsersFoldersAndMakesTheMusicFolder) {
    ExpectInstalled(programFolder);
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "Music"));
    EXPECT_TRUE(std::filesystem::is_empty(program.path()));

    // A folder that cannot be written is an installed one whatever it holds: nothing could be kept there.
    ExpectInstalled("/no-such-program-folder/");
}

TEST_F(PlacesTest, AbsoluteBaseFolderVariablesCountAndRelativeOnesAreIgnored) {
    testsupport::ScratchFolder config{"places-config"};
    testsupport::ScratchFolder state{"places-state"};
    {
        const ScopedVariable configHome("XDG_CONFIG_HOME", config.path().string());
        const ScopedVariable stateHome("XDG_STATE_HOME", state.path().string());
        EXPECT_EQ(SettingsFolder(programFolder), config.file("trackmill/"));
        EXPECT_EQ(WorkingFilesFolder(programFolder), state.file("trackmill/"));
    }
    const ScopedVariable configHome("XDG_CONFIG_HOME", "relative/config");
    const ScopedVariable stateHome("XDG_STATE_HOME", "relative/state");
    ExpectInstalled(programFolder);
}

TEST_F(PlacesTest, TheMusicFolderIsTheOneUserDirsNamesAndTheHomeWhenNoneCanBeMade) {
    std::filesystem::create_directories(home.path() / ".config");
    std::ofstream(home.file(".config/user-dirs.dirs")) << "XDG_MUSIC_DIR=\"$HOME/Musik\"\n";
    EXPECT_EQ(OutputsFolder(programFolder), home.file("Musik/"));
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "Musik"));

    std::ofstream(home.file(".config/user-dirs.dirs")) << "";
    std::ofstream(home.file("Music")) << "a file where the folder would be";
    EXPECT_EQ(OutputsFolder(programFolder), home.file(""));
}

TEST(UserDirsTest, MusicLinesReadAsTheShellReadsThem) {
    const std::string home = "/home/u/";
    EXPECT_EQ(MusicFolderNamed("XDG_MUSIC_DIR=\"$HOME/Musik\"\n", home), "/home/u/Musik/");
    EXPECT_EQ(MusicFolderNamed("  XDG_MUSIC_DIR = \"/srv/music/\"", home), "/srv/music/");
    EXPECT_EQ(MusicFolderNamed("XDG_MUSIC_DIR=\"$HOME/My \\\"Songs\\\"\"", home), "/home/u/My \"Songs\"/");
    EXPECT_EQ(MusicFolderNamed("XDG_MUSIC_DIR=\"$HOME/\"", home), "/home/u/") << "a folder switched off";
    EXPECT_EQ(MusicFolderNamed("XDG_MUSIC_DIR=\"$HOME\"", home), "/home/u/");
    EXPECT_EQ(MusicFolderNamed("XDG_MUSIC_DIR=\"/a\"\nXDG_MUSIC_DIR=\"/b\"\n", home), "/b/") << "the last counts";
    EXPECT_EQ(MusicFolderNamed("XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_MUSIC_DIR=\"$HOME/M\"", home), "/home/u/M/");
    for (const char* ignored : {"# XDG_MUSIC_DIR=\"$HOME/x\"", "XDG_MUSIC_DIR=\"Musik\"", "XDG_MUSIC_DIR=$HOME/x",
                                "XDG_MUSIC_DIR=\"$HOMEx/y\"", "XDG_MUSIC_DIR=\"/open", "XDG_MUSIC_DIRS=\"/x\"", ""})
        EXPECT_EQ(MusicFolderNamed(ignored, home), "") << ignored;
}

TEST(ProgramFolderTest, TheProgramFolderIsTheRealFilesFolderWhenStartedThroughALink) {
    user::SetPresenter(std::make_unique<present::HeadlessPresenter>());
    framework::TApplication application(nullptr);
    testsupport::ScratchFolder program{"places-program"};
    testsupport::ScratchFolder bin{"places-bin"};
    program.write("trackmill", {0x7f, 'E', 'L', 'F'});
    std::filesystem::create_symlink(program / "trackmill", bin / "trackmill");
    application.SetExeName(bin.file("trackmill"));
    EXPECT_EQ(ProgramFolder(), std::filesystem::canonical(program.path()).string() + "/");

    application.SetExeName(program.file("not-there"));
    EXPECT_EQ(ProgramFolder(), program.path().string() + "/");
}

TEST(MakeFolderOfTest, TheFolderOfAFileIsMadeWithItsParents) {
    testsupport::ScratchFolder user{"places-user"};
    const std::string file = user.file("a/b/options.ini");
    MakeFolderOf(file);
    EXPECT_TRUE(std::filesystem::is_directory(user / "a" / "b"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
