#pragma once
// Every test program's main arms a watchdog for each test. A test that runs past its limit is ended by it, with the
// test's name and what the test said it was waiting for, even while the test's own thread is blocked for good (in
// a modal loop of the program, say), where no limit that the test checks itself could fire.
#include <chrono>
#include <functional>
#include <string>

namespace testsupport {

// Puts the watchdog among the test program's listeners; its main does this once.
void installWatchdog();

// Each test's limit: TRACKMILL_TEST_TIME_LIMIT seconds, else 110 (below CTest's 120).
std::chrono::seconds testTimeLimit();

// What the running test waits for now; the watchdog tells it when the limit is reached.
void setWaitingFor(const std::string& what);

// Fails the running test and ends its process at once. For a fault found inside the program's own loops, where a
// thrown exception would be shown as the program's message box and the test would wait for ever.
[[noreturn]] void failAndEnd(const std::string& why);

// Runs a test's hook inside the program (a script step, a dialog's answer); should it throw, the test fails and
// ends instead of the exception reaching the program.
void runHook(const std::string& what, const std::function<void()>& hook);

template <class Result>
Result runHook(const std::string& what, const std::function<Result()>& hook) {
    Result result{};
    runHook(what, [&] { result = hook(); });
    return result;
}

}  // namespace testsupport
