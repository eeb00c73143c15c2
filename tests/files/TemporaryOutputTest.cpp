#include "platform/files/TemporaryOutput.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files/PendingTemporaries.h"
#include "platform/win/SystemErrorText.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileFacts.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SmallFileSystem.h"

using namespace testsupport;
using files::TemporaryOutput;

namespace {

void Append(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
}

// A child process that opens a temporary for target, writes into it, reports its path and waits to be killed,
// as a save that a kill interrupts.
class SavingChild {
  public:
    explicit SavingChild(const std::string& target) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            TemporaryOutput output(target);
            Append(output.path(), "half a save");
            const std::string line = output.path() + "\n";
            if (::write(fds[1], line.data(), line.size()) < 0) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(fds[1]);
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') path_ += c;
        ::close(fds[0]);
    }
    ~SavingChild() {
        if (pid_ > 0) kill();
    }
    const std::string& path() const { return path_; }
    void kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    std::string path_;
};

}  // namespace

TEST(TemporaryOutput, CommitReplacesTheTargetWithWhatWasWrittenBesideIt) {
    ScratchFolder folder;
    const std::string target = folder.file("options.ini");
    writeFileText(target, "old");
    TemporaryOutput output(target);
    EXPECT_EQ(output.target(), target);
    EXPECT_EQ(std::filesystem::path(output.path()).parent_path(), folder.path());
    EXPECT_EQ(readFileText(output.path()), "") << "the temporary starts empty";
    Append(output.path(), "new");
    EXPECT_EQ(readFileText(target), "old") << "the target stays until the commit";
    ASSERT_TRUE(output.commit()) << std::strerror(errno);
    EXPECT_EQ(readFileText(target), "new");
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"options.ini"});
}

TEST(TemporaryOutput, ACommitAsNewTakesAFreeNameAndLeavesAFileThatCameMeanwhile) {
    ScratchFolder folder;
    const std::string target = folder.file("Track1.wav");
    {
        TemporaryOutput output(target);
        Append(output.path(), "first");
        ASSERT_TRUE(output.commitAsNew()) << std::strerror(errno);
    }
    EXPECT_EQ(readFileText(target), "first");
    TemporaryOutput output(target);
    Append(output.path(), "second");
    errno = 0;
    EXPECT_FALSE(output.commitAsNew());
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(readFileText(target), "first");
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"Track1.wav"});
}

TEST(TemporaryOutput, WithoutACommitTheTemporaryGoesAndTheTargetStays) {
    ScratchFolder folder;
    const std::string target = folder.file("take.wav");
    writeFileText(target, "old");
    {
        TemporaryOutput output(target);
        Append(output.path(), "cut");
    }
    EXPECT_EQ(readFileText(target), "old");
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"take.wav"});
}

TEST(TemporaryOutput, OutputsForOneTargetAtOnceDoNotCollide) {
    ScratchFolder folder;
    const std::string target = folder.file("options.ini");
    TemporaryOutput first(target);
    TemporaryOutput second(target);
    EXPECT_NE(first.path(), second.path());
    Append(first.path(), "first");
    Append(second.path(), "second");
    EXPECT_EQ(readFileText(first.path()), "first") << "a second output must not remove a live one";
    ASSERT_TRUE(second.commit());
    ASSERT_TRUE(first.commit());
    EXPECT_EQ(readFileText(target), "first");
}

TEST(TemporaryOutput, RemovesWhatKilledSavesLeftInTheFolderButSparesLiveOnesAndUsersFiles) {
    ScratchFolder folder;
    ScratchFolder elsewhere;
    const std::string target = folder.file("options.ini");
    writeFileText(target, "old");
    SavingChild killed(target);
    SavingChild alive(target);
    SavingChild otherTarget(folder.file("take.wav"));
    SavingChild otherFolder(elsewhere.file("options.ini"));
    ASSERT_FALSE(killed.path().empty());
    ASSERT_FALSE(alive.path().empty());
    ASSERT_FALSE(otherTarget.path().empty());
    ASSERT_FALSE(otherFolder.path().empty());
    killed.kill();
    otherTarget.kill();
    otherFolder.kill();
    ASSERT_TRUE(std::filesystem::exists(killed.path())) << "a kill leaves the temporary behind";
    // Names a user may well give, near the temporaries' own.
    const std::vector<std::string> users = {".trackmill-abc.tmp", ".trackmill-abcdefgh.tmp.bak",
                                            ".trackmill-abcd-fgh.tmp", "trackmill-abcdefgh.tmp", "options.ini.tmp"};
    for (const std::string& name : users) writeFileText(folder.file(name), "mine");

    TemporaryOutput output(target);
    EXPECT_FALSE(std::filesystem::exists(killed.path())) << "the stale temporary goes";
    EXPECT_FALSE(std::filesystem::exists(otherTarget.path())) << "so does one another target's killed save left";
    EXPECT_EQ(readFileText(alive.path()), "half a save") << "the one a live process holds stays";
    EXPECT_TRUE(std::filesystem::exists(otherFolder.path())) << "another folder is not looked at";
    for (const std::string& name : users) EXPECT_EQ(readFileText(folder.file(name)), "mine") << name;
    EXPECT_EQ(readFileText(target), "old");

    files::RemoveStaleTemporaries(elsewhere.path());
    EXPECT_FALSE(std::filesystem::exists(otherFolder.path()));
}

TEST(TemporaryOutput, EveryTargetGetsATemporaryNameOfOneShortLength) {
    ScratchFolder folder;
    // Multi-byte letters up to the longest name the folder takes.
    std::string longest;
    while (longest.size() + 3 <= NAME_MAX - 4) longest += "\xE9\x9F\xB3";  // 音
    longest += std::string(NAME_MAX - 4 - longest.size(), 'x') + ".wav";
    ASSERT_EQ(longest.size(), std::size_t{NAME_MAX});
    std::optional<std::size_t> length;
    for (const std::string& name : {std::string("a"), std::string("options.ini"), longest}) {
        TemporaryOutput output(folder.file(name));
        const std::string own = std::filesystem::path(output.path()).filename().string();
        EXPECT_TRUE(files::IsTemporaryName(own)) << own;
        if (!length) length = own.size();
        EXPECT_EQ(own.size(), *length) << name;
        Append(output.path(), name);
        ASSERT_TRUE(output.commit()) << std::strerror(errno);
        EXPECT_EQ(readFileText(folder.file(name)), name);
    }
    EXPECT_LE(*length, std::size_t{32});
}

TEST(TemporaryOutput, AnOutputOntoALiveTemporaryWritesIntoItAndLeavesTheRenameToItsOwner) {
    ScratchFolder folder;
    const std::string target = folder.file("r_take.wav");
    writeFileText(target, "old");
    TemporaryOutput outer(target);
    {
        // As a child program that stages its own output would, given the outer temporary as its target.
        TemporaryOutput inner(outer.path());
        EXPECT_EQ(inner.path(), outer.path());
        Append(inner.path(), "copy");
        ASSERT_TRUE(inner.commit()) << std::strerror(errno);
    }
    // The outer temporary is still held: another output in the folder must not take it for a stale one.
    { TemporaryOutput other(folder.file("other.wav")); }
    EXPECT_EQ(readFileText(outer.path()), "copy");
    EXPECT_EQ(readFileText(target), "old");
    ASSERT_TRUE(outer.commit());
    EXPECT_EQ(readFileText(target), "copy");
    {
        TemporaryOutput cut(folder.file("cut.wav"));
        { TemporaryOutput inner(cut.path()); }
        EXPECT_TRUE(std::filesystem::exists(cut.path())) << "an inner output that fails leaves its owner's file";
    }
    EXPECT_EQ(Entries(folder.path()), (std::vector<std::string>{"r_take.wav"}));
}

TEST(TemporaryOutput, KeepsTheTargetsPermissionsAndGivesANewFileTheUmasks) {
    ScratchFolder folder;
    const std::string existing = folder.file("kept.ini");
    writeFileText(existing, "old");
    ASSERT_EQ(::chmod(existing.c_str(), 0604), 0);
    {
        TemporaryOutput output(existing);
        EXPECT_EQ(ModeOf(output.path()), 0604u);
        ASSERT_TRUE(output.commit());
    }
    EXPECT_EQ(ModeOf(existing), 0604u);

    const mode_t old = ::umask(027);
    {
        TemporaryOutput output(folder.file("new.ini"));
        ASSERT_TRUE(output.commit());
    }
    ::umask(old);
    EXPECT_EQ(ModeOf(folder.file("new.ini")), 0640u);
}

TEST(TemporaryOutput, AFolderThatCannotTakeItThrowsTheCause) {
    ScratchFolder folder;
    try {
        TemporaryOutput output(folder.file("missing/options.ini"));
        FAIL() << "no temporary in a missing folder";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), ENOENT);
    }
}

TEST(TemporaryOutput, ACommitThatCannotRenameFailsWithErrnoAndRemovesTheTemporary) {
    ScratchFolder folder;
    const std::string target = folder.file("take.wav");
    TemporaryOutput output(target);
    // A folder that takes the name while the output is written.
    ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((target + "/inside").c_str(), 0755), 0);
    errno = 0;
    EXPECT_FALSE(output.commit());
    EXPECT_TRUE(errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) << std::strerror(errno);
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"take.wav"});
}

TEST(TemporaryOutput, AFullDiskLeavesTheOldTargetAndFreesTheSpace) {
    const SmallFileSystem disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.skipReason();
    const std::string target = disk.file("options.ini");
    writeFileText(target, "old");
    const std::size_t freeBefore = disk.fill(8 * 1024);
    {
        TemporaryOutput output(target);
        const int fd = ::open(output.path().c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        ssize_t written = 0;
        while ((written = ::write(fd, block.data(), block.size())) > 0) {
        }
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
    }
    EXPECT_EQ(readFileText(target), "old");
    EXPECT_EQ(Entries(disk.path()), (std::vector<std::string>{"filler", "options.ini"}));
    EXPECT_GE(disk.freeBytes(), freeBefore);
}

TEST(TemporaryOutput, AConsoleProgramEndedBySignalTakesItsTemporariesWithIt) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ScratchFolder folder;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            files::RemoveTemporariesOnEndingSignals();
            TemporaryOutput first(folder.file("a.wav"));
            TemporaryOutput second(folder.file("b.wav"));
            { TemporaryOutput done(folder.file("c.wav")); }
            std::raise(signal);
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_TRUE(Entries(folder.path()).empty());
    }
}

TEST(TemporaryOutput, ALinkIsWrittenThroughToTheFileItNamesInAnotherFolderAndStaysALink) {
    ScratchFolder folder;
    ScratchFolder elsewhere;
    const std::string real = elsewhere.file("real.ini");
    writeFileText(real, "old");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    // A relative link to a relative link, as a user's dotfile manager makes them.
    const std::string relative = "../" + elsewhere.path().filename().string() + "/real.ini";
    ASSERT_EQ(::symlink(relative.c_str(), folder.file("middle").c_str()), 0);
    ASSERT_EQ(::symlink("middle", folder.file("options.ini").c_str()), 0);

    TemporaryOutput output(folder.file("options.ini"));
    EXPECT_EQ(output.destination(), folder.path().string() + "/" + relative);
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(output.path()).parent_path(), elsewhere.path()))
        << "beside the file it replaces";
    Append(output.path(), "new");
    ASSERT_TRUE(output.commit()) << std::strerror(errno);
    EXPECT_EQ(std::filesystem::read_symlink(folder.file("options.ini")), "middle");
    EXPECT_EQ(std::filesystem::read_symlink(folder.file("middle")), relative);
    EXPECT_EQ(readFileText(real), "new");
    EXPECT_EQ(ModeOf(real), 0640u);
    EXPECT_EQ(Entries(folder.path()), (std::vector<std::string>{"middle", "options.ini"}));
    EXPECT_EQ(Entries(elsewhere.path()), std::vector<std::string>{"real.ini"});

    // A link to nothing yet: the file is made where it points.
    ASSERT_EQ(::symlink(elsewhere.file("new.wav").c_str(), folder.file("take.wav").c_str()), 0);
    TemporaryOutput fresh(folder.file("take.wav"));
    Append(fresh.path(), "take");
    ASSERT_TRUE(fresh.commit());
    EXPECT_EQ(readFileText(elsewhere.file("new.wav")), "take");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("take.wav")));
}

TEST(TemporaryOutput, WhatIsNoRegularFileIsRefusedAndLeftAsItWas) {
    ScratchFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("fifo.wav").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(folder.file("folder.wav").c_str(), 0755), 0);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder.file("socket.wav");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    std::vector<std::pair<std::string, int>> refused = {{"fifo.wav", win::ERROR_NOT_REGULAR_FILE},
                                                        {"socket.wav", win::ERROR_NOT_REGULAR_FILE},
                                                        {"folder.wav", EISDIR},
                                                        {"link to fifo.wav", win::ERROR_NOT_REGULAR_FILE},
                                                        {"loop.wav", ELOOP}};
    // A device of our own, never one of the system's: only root may make one.
    if (::mknod(folder.file("zero.wav").c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0)
        refused.push_back({"zero.wav", win::ERROR_NOT_REGULAR_FILE});
    ASSERT_EQ(::symlink("fifo.wav", folder.file("link to fifo.wav").c_str()), 0);
    ASSERT_EQ(::symlink("loop.wav", folder.file("loop.wav").c_str()), 0);
    const std::vector<std::string> before = Entries(folder.path());

    for (const auto& [name, error] : refused) {
        try {
            TemporaryOutput output(folder.file(name));
            ADD_FAILURE() << name << " was taken as a file to write";
        } catch (const std::system_error& failure) {
            EXPECT_EQ(failure.code().value(), error) << name;
        }
    }
    ::close(listening);
    EXPECT_EQ(Entries(folder.path()), before);
    struct stat entry {};
    ASSERT_EQ(::lstat(folder.file("fifo.wav").c_str(), &entry), 0);
    EXPECT_TRUE(S_ISFIFO(entry.st_mode));
    ASSERT_EQ(::lstat(folder.file("link to fifo.wav").c_str(), &entry), 0);
    EXPECT_TRUE(S_ISLNK(entry.st_mode));
    if (::lstat(folder.file("zero.wav").c_str(), &entry) == 0) {
        EXPECT_TRUE(S_ISCHR(entry.st_mode));
    }
}
