#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>

#include "tests/support/RunProgram.h"

using namespace testsupport;

namespace {

// Runs one of the disabled tests below in a test program of its own, with a limit of one second.
ProgramRun RunAlone(const std::string& test) {
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    EXPECT_GT(length, 0);
    return runProgram({"/usr/bin/env", "TRACKMILL_TEST_TIME_LIMIT=1", self, "--gtest_also_run_disabled_tests",
                       "--gtest_filter=WatchdogCase." + test});
}

TEST(Watchdog, ATestBlockedForGoodIsEndedWithWhatItWaitedFor) {
    const ProgramRun run = RunAlone("DISABLED_BlocksForGood");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.standardError.find("watchdog: WatchdogCase.DISABLED_BlocksForGood still ran after 1 s; it was "
                                     "waiting for a notice that never comes"),
              std::string::npos)
        << run.standardError;
}

TEST(Watchdog, AHookThatThrowsFailsTheTestAndEndsIt) {
    const ProgramRun run = RunAlone("DISABLED_HookThrows");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.standardOutput.find("the step \"answer\" threw: no such file"), std::string::npos)
        << run.standardOutput;
    EXPECT_EQ(run.standardOutput.find("after the hook"), std::string::npos) << run.standardOutput;
}

TEST(Watchdog, ATestWithinItsLimitRunsToItsEnd) {
    const ProgramRun run = RunAlone("DISABLED_EndsInTime");
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
}

// Cases for the tests above, run only by them.

TEST(WatchdogCase, DISABLED_BlocksForGood) {
    setWaitingFor("a notice that never comes");
    std::mutex mutex;
    std::condition_variable never;
    std::unique_lock lock(mutex);
    never.wait(lock, [] { return false; });
}

TEST(WatchdogCase, DISABLED_HookThrows) {
    runHook("the step \"answer\"", [] { throw std::runtime_error("no such file"); });
    std::printf("after the hook\n");
}

TEST(WatchdogCase, DISABLED_EndsInTime) {
    setWaitingFor("nothing");
    usleep(100000);
}

}  // namespace
