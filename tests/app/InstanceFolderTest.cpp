// The recorder's working folder of each running program: real programs side by side (forked processes) never share
// one, an ending program removes its own, and what a killed one left goes at the next start, not before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "trackmill/app/options/InstanceFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Slashed(const fs::path& folder) { return folder.string() + "/"; }

// A process id that no process has now: a child's that has been reaped.
pid_t DeadProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Another trackmill in its own process: it makes its working folder in the place, says where, and then waits to
// be told to end, normally (removing its folder) or by dying on the spot.
class OtherProgram {
  public:
    explicit OtherProgram(const std::string& place) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        id_ = pid_;
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            auto folder = std::make_unique<InstanceFolder>(place);
            const std::string& path = folder->Path();
            std::ofstream(path + "MyNoName.wav") << "the other program's sound";
            if (::write(fromChild[1], path.data(), path.size()) != static_cast<ssize_t>(path.size())) ::_exit(2);
            ::close(fromChild[1]);
            char how = 0;
            if (::read(toChild[0], &how, 1) != 1 || how != 'e') ::_exit(3);
            folder.reset();
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        toChild_ = toChild[1];
        pollfd ready{fromChild[0], POLLIN, 0};
        if (::poll(&ready, 1, 10000) == 1) {
            char buffer[4096];
            const ssize_t read = ::read(fromChild[0], buffer, sizeof buffer);
            if (read > 0) path_.assign(buffer, static_cast<std::size_t>(read));
        }
        ::close(fromChild[0]);
    }
    ~OtherProgram() {
        if (pid_ > 0) Kill();
        if (toChild_ >= 0) ::close(toChild_);
    }

    pid_t Id() const { return id_; }
    const std::string& Path() const { return path_; }
    // Ends normally; its exit status.
    int End() {
        if (::write(toChild_, "e", 1) != 1) return -1;
        return Reap();
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        Reap();
    }

  private:
    int Reap() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    pid_t pid_ = -1;  // until reaped
    pid_t id_ = -1;
    int toChild_ = -1;
    std::string path_;
};

class InstanceFolderTest : public ::testing::Test {
  protected:
    testsupport::ScratchFolder place{"instance-place"};
    std::string placeName = Slashed(place.path());
};

TEST_F(InstanceFolderTest, ProgramsSideBySideHaveFoldersOfTheirOwnAndAStartLeavesALiveOnesAlone) {
    OtherProgram other(placeName);
    ASSERT_EQ(other.Path(), placeName + "recorder-" + std::to_string(other.Id()) + "/");
    {
        InstanceFolder mine(placeName);
        ASSERT_NE(mine.Path(), other.Path());
        EXPECT_EQ(mine.Path(), placeName + "recorder-" + std::to_string(::getpid()) + "/");
        EXPECT_TRUE(fs::is_directory(mine.Path()));
        std::ifstream theirs(other.Path() + "MyNoName.wav");
        std::string text;
        std::getline(theirs, text);
        EXPECT_EQ(text, "the other program's sound") << "a start leaves a running program's files";
    }
    EXPECT_FALSE(fs::exists(placeName + "recorder-" + std::to_string(::getpid()))) << "an ending program's goes";
    EXPECT_TRUE(fs::exists(other.Path() + "MyNoName.wav"));
    EXPECT_EQ(other.End(), 0);
    EXPECT_FALSE(fs::exists(other.Path()));
}

TEST_F(InstanceFolderTest, WhatAKilledProgramLeftGoesAtTheNextStart) {
    OtherProgram other(placeName);
    other.Kill();
    ASSERT_TRUE(fs::exists(other.Path() + "MyNoName.wav"));
    InstanceFolder next(placeName);
    EXPECT_FALSE(fs::exists(other.Path()));
    EXPECT_TRUE(fs::is_empty(place.path()));
}

TEST_F(InstanceFolderTest, AFolderIsLeftWhileItsLockIsHeldOrItsProcessLivesAndOtherEntriesAlways) {
    // A program of another process-id namespace: its id is nobody's here, but it holds its lock.
    const std::string foreign = placeName + "recorder-" + std::to_string(DeadProcessId()) + "/";
    fs::create_directories(foreign);
    const int held = ::open((foreign + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // A program of this namespace between making its folder and its lock.
    fs::create_directories(placeName + "recorder-1");
    // Names that are not the program's, a file and a link to a folder elsewhere.
    testsupport::ScratchFolder elsewhere{"instance-elsewhere"};
    const std::string dead = "recorder-" + std::to_string(DeadProcessId());
    for (const char* name : {"recorder-", "recorder-x", "recorder-12a", "recorder-3-", "MyTemp.wav"})
        fs::create_directories(placeName + name);
    std::ofstream(placeName + dead + "-2") << "";
    fs::create_directory_symlink(elsewhere.path(), placeName + dead);

    { InstanceFolder start(placeName); }
    const std::vector<std::string> kept = {foreign,       "recorder-1", "recorder-", "recorder-x", "recorder-12a",
                                           "recorder-3-", "MyTemp.wav", dead + "-2", dead};
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(fs::symlink_status(name[0] == '/' ? name : placeName + name))) << name;
    EXPECT_TRUE(fs::exists(elsewhere.path()));
    ::close(held);

    { InstanceFolder start(placeName); }
    EXPECT_FALSE(fs::exists(foreign)) << "gone once its lock is free";
}

TEST_F(InstanceFolderTest, AFolderOfThisProgramsIdFromAnEarlierProcessGoesAndTheProgramStartsAfresh) {
    const std::string own = placeName + "recorder-" + std::to_string(::getpid()) + "/";
    fs::create_directories(own);
    std::ofstream(own + "MyNoName.wav") << "an earlier program's sound";
    InstanceFolder mine(placeName);
    EXPECT_FALSE(fs::exists(own));
    EXPECT_EQ(mine.Path(), own);
    EXPECT_TRUE(fs::exists(own + ".lock"));
    EXPECT_FALSE(fs::exists(own + "MyNoName.wav"));
}

TEST_F(InstanceFolderTest, FoldersOfOtherNamesAreUsedWhenTheProgramsOwnIsHeldElsewhere) {
    // Another process-id namespace's program with this program's id holds the folder of that name.
    const std::string own = placeName + "recorder-" + std::to_string(::getpid());
    fs::create_directories(own);
    const int held = ::open((own + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    {
        InstanceFolder mine(placeName);
        EXPECT_EQ(mine.Path(), own + "-1/");
        EXPECT_TRUE(fs::is_directory(mine.Path()));
    }
    EXPECT_TRUE(fs::exists(own + "/.lock"));
    EXPECT_FALSE(fs::exists(own + "-1"));
    ::close(held);
}

}  // namespace
