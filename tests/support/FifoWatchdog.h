#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace testsupport {

// A FIFO for the tests of programs that must refuse one without waiting on it. From `patience` after it is made
// until the end of scope, whatever waits on it is released again and again: an open for reading or writing
// returns, a reader then meets the end, a writer a broken pipe. So a program that does wait on it still ends, and
// the test fails on what it did instead of hanging.
class FifoWatchdog {
  public:
    // Makes the FIFO; throws std::system_error when it cannot.
    explicit FifoWatchdog(std::filesystem::path path,
                          std::chrono::milliseconds patience = std::chrono::milliseconds(2000));
    ~FifoWatchdog();
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file() const { return path_.string(); }
    // Whether something had opened the FIFO and was released.
    bool released() const { return released_; }

  private:
    void watch(std::chrono::milliseconds patience);
    void releaseWaiters();

    std::filesystem::path path_;
    std::atomic<bool> released_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace testsupport
