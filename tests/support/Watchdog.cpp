#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

namespace testsupport {

namespace {

class Watchdog : public testing::EmptyTestEventListener {
  public:
    Watchdog() : thread_([this] { Watch(); }) {}
    ~Watchdog() override {
        {
            std::lock_guard lock(mutex_);
            quitting_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void OnTestStart(const testing::TestInfo& test) override {
        {
            std::lock_guard lock(mutex_);
            test_ = std::string(test.test_suite_name()) + "." + test.name();
            waitingFor_ = "the test's end";
            limit_ = testTimeLimit();
            deadline_ = std::chrono::steady_clock::now() + limit_;
        }
        wake_.notify_all();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        std::lock_guard lock(mutex_);
        test_.clear();
    }

    void SetWaitingFor(const std::string& what) {
        std::lock_guard lock(mutex_);
        waitingFor_ = what;
    }

  private:
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!quitting_) {
            if (test_.empty()) {
                wake_.wait(lock);
            } else if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && !test_.empty() &&
                       std::chrono::steady_clock::now() >= deadline_) {
                const std::string message = "watchdog: " + test_ + " still ran after " +
                                            std::to_string(limit_.count()) + " s; it was waiting for " + waitingFor_ +
                                            "\n";
                // write(2) and _exit: the test's thread may hold any lock, stdio's included.
                [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message.data(), message.size());
                ::_exit(1);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string test_;
    std::string waitingFor_;
    std::chrono::seconds limit_{};
    std::chrono::steady_clock::time_point deadline_;
    bool quitting_ = false;
    std::thread thread_;
};

Watchdog* watchdog = nullptr;

}  // namespace

std::chrono::seconds testTimeLimit() {
    const char* text = std::getenv("TRACKMILL_TEST_TIME_LIMIT");
    const long seconds = text ? std::atol(text) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 110);
}

void setWaitingFor(const std::string& what) {
    if (watchdog) watchdog->SetWaitingFor(what);
}

void failAndEnd(const std::string& why) {
    ADD_FAILURE() << why;
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
}

void runHook(const std::string& what, const std::function<void()>& hook) {
    try {
        hook();
    } catch (const std::exception& error) {
        failAndEnd(what + " threw: " + error.what());
    } catch (...) {
        failAndEnd(what + " threw");
    }
}

void installWatchdog() {
    watchdog = new Watchdog;  // the listener list owns it
    testing::UnitTest::GetInstance()->listeners().Append(watchdog);
}

}  // namespace testsupport
