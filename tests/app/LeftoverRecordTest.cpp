// What a killed program made outside its own folder, on its record: a program really killed (a forked process, sent
// SIGKILL) leaves a resampled copy beside the user's sounds and the temporary of an output it was writing; the next
// program removes them when it starts, or a running one when it begins its next compression, once the killed one is
// gone, and never a file it did not make: the user's own file of a copy's name, a copy the user replaced, a living
// program's temporary.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/TemporaryOutput.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "trackmill/app/jobs/LeftoverRecord.h"
#include "trackmill/app/options/InstanceFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Slashed(const fs::path& folder) { return folder.string() + "/"; }

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A copy as a compression makes it: written under a temporary name, put on record, then given its name.
void MakeCopy(TLeftoverRecord& record, const std::string& path) {
    files::TemporaryOutput copy(path);
    std::ofstream(copy.path()) << "the resampled sound of " << path;
    record.NoteCopy(copy.destination(), copy.path());
    ASSERT_TRUE(copy.commit());
}

// Another trackmill in a process of its own, which makes in the sounds folder: r_2_talk.wav (a copy that stays as
// it made it), r_3_talk.wav (a copy the user then replaces with a file of his own), r_4_talk.wav (a copy it removes
// itself, after which the user makes a file of that name) and the temporary of talk.LRK, half written. Then it waits
// to be killed.
class KilledProgram {
  public:
    KilledProgram(const std::string& place, const std::string& sounds) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            InstanceFolder own(place);
            TLeftoverRecord record(own);
            MakeCopy(record, sounds + "r_2_talk.wav");
            MakeCopy(record, sounds + "r_3_talk.wav");
            MakeCopy(record, sounds + "r_4_talk.wav");
            fs::remove(sounds + "r_4_talk.wav");
            record.ForgetCopy(sounds + "r_4_talk.wav");
            files::TemporaryOutput partial(sounds + "talk.LRK");
            std::ofstream(partial.path()) << "half an encoding";
            if (::write(ready[1], "r", 1) != 1) ::_exit(2);
            while (true) ::pause();
        }
        ::close(ready[1]);
        pollfd made{ready[0], POLLIN, 0};
        char answer = 0;
        ready_ = ::poll(&made, 1, 10000) == 1 && ::read(ready[0], &answer, 1) == 1;
        ::close(ready[0]);
    }
    ~KilledProgram() { Kill(); }

    bool Ready() const { return ready_; }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

class LeftoverRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::writeFileBytes(sounds + "talk.wav", {'s', 'p', 'e', 'e', 'c', 'h'});
        testsupport::writeFileBytes(sounds + "r_talk.wav", {'m', 'i', 'n', 'e'});
    }
    // What the user changed after the program was killed.
    void UserChangesTheFolder() {
        fs::remove(sounds + "r_3_talk.wav");
        testsupport::writeFileBytes(sounds + "r_3_talk.wav", {'m', 'i', 'n', 'e', ' ', '3'});
        testsupport::writeFileBytes(sounds + "r_4_talk.wav", {'m', 'i', 'n', 'e', ' ', '4'});
    }
    void ExpectOnlyTheUsersFilesLeft() {
        EXPECT_EQ(NamesIn(sounds),
                  (std::vector<std::string>{"r_3_talk.wav", "r_4_talk.wav", "r_talk.wav", "talk.wav"}));
        EXPECT_EQ(testsupport::readFileBytes(sounds + "r_talk.wav"), (testsupport::Bytes{'m', 'i', 'n', 'e'}));
        EXPECT_EQ(testsupport::readFileBytes(sounds + "r_3_talk.wav"),
                  (testsupport::Bytes{'m', 'i', 'n', 'e', ' ', '3'}));
        EXPECT_EQ(testsupport::readFileBytes(sounds + "r_4_talk.wav"),
                  (testsupport::Bytes{'m', 'i', 'n', 'e', ' ', '4'}));
        EXPECT_TRUE(fs::is_empty(placeFolder.path())) << "the killed program's own folder stayed";
    }

    testsupport::ScratchFolder placeFolder{"leftover-place"};
    testsupport::ScratchFolder soundsFolder{"leftover-sounds"};
    std::string place = Slashed(placeFolder.path());
    std::string sounds = Slashed(soundsFolder.path());
};

TEST_F(LeftoverRecordTest, WhatAKilledProgramMadeGoesAtTheNextStartOnceItIsGone) {
    KilledProgram other(place, sounds);
    ASSERT_TRUE(other.Ready());
    const std::vector<std::string> made = NamesIn(sounds);
    ASSERT_EQ(made.size(), 5u) << "two files of the user's, two copies and a temporary";
    // While the other program lives its files are its own.
    { InstanceFolder start(place, &TLeftoverRecord::RemoveListed); }
    EXPECT_EQ(NamesIn(sounds), made);
    other.Kill();
    UserChangesTheFolder();
    InstanceFolder next(place, &TLeftoverRecord::RemoveListed);
    ExpectOnlyTheUsersFilesLeft();
}

TEST_F(LeftoverRecordTest, ARunningProgramRemovesWhatOneKilledSinceItStartedLeftWhenItBeginsAgain) {
    InstanceFolder mine(place, &TLeftoverRecord::RemoveListed);
    TLeftoverRecord record(mine);
    // Its own copy, of a run still under way, is its own business.
    MakeCopy(record, sounds + "r_5_talk.wav");
    KilledProgram other(place, sounds);
    ASSERT_TRUE(other.Ready());
    other.Kill();
    UserChangesTheFolder();
    record.RemoveWhatEndedRunsLeft();
    EXPECT_EQ(NamesIn(sounds),
              (std::vector<std::string>{"r_3_talk.wav", "r_4_talk.wav", "r_5_talk.wav", "r_talk.wav", "talk.wav"}));
    EXPECT_EQ(NamesIn(place), (std::vector<std::string>{"recorder-" + std::to_string(::getpid())}));
}

}  // namespace
