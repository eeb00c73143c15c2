#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "tests/support/ProcessTable.h"

using namespace testsupport;

namespace {

// A child that waits until it is killed, with the marker as its name in its command line.
pid_t StartSleeper(const std::string& marker) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sleep", marker.c_str(), "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void KillAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST(ProcessTable, AProcessThatEndsBetweenTheOpenAndTheReadReadsAsGone) {
    const pid_t child = StartSleeper("opened-then-gone");
    ASSERT_GT(child, 0);
    const std::string path = "/proc/" + std::to_string(child) + "/cmdline";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    KillAndReap(child);
    EXPECT_FALSE(readRest(fd).has_value());
    close(fd);
    EXPECT_FALSE(processFile(child, "cmdline").has_value());
    EXPECT_EQ(processState(child), 0);
}

TEST(ProcessTable, ProcessesAreFoundByTheTextOfTheirCommandLineWhileTheyRun) {
    const std::string marker = "marker-" + std::to_string(getpid());
    const pid_t child = StartSleeper(marker);
    ASSERT_GT(child, 0);
    // exec has happened once the command line shows the marker; until then it is the test's own. A loaded
    // machine may take long to start it.
    for (int look = 0; look < 10000 && processesNaming(marker).empty(); ++look) usleep(2000);
    EXPECT_EQ(processesNaming(marker), std::vector<pid_t>{child});
    const std::vector<pid_t> children = ourChildren();
    EXPECT_NE(std::find(children.begin(), children.end(), child), children.end());
    KillAndReap(child);
    EXPECT_TRUE(processesNaming(marker).empty());
}

}  // namespace
