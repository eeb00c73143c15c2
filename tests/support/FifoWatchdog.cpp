#include "tests/support/FifoWatchdog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace testsupport {

namespace {

constexpr auto kRound = std::chrono::milliseconds(100);

// Reads whatever is waiting; true when there was something.
bool drain(int fd) {
    bool any = false;
    char buffer[65536];
    while (::read(fd, buffer, sizeof buffer) > 0) any = true;
    return any;
}

}  // namespace

FifoWatchdog::FifoWatchdog(std::filesystem::path path, std::chrono::milliseconds patience) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0644) != 0) throw std::system_error(errno, std::generic_category(), path_.string());
    thread_ = std::thread([this, patience] { watch(patience); });
}

FifoWatchdog::~FifoWatchdog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void FifoWatchdog::watch(std::chrono::milliseconds patience) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wake_.wait_for(lock, patience, [this] { return stopping_; })) return;
    while (!wake_.wait_for(lock, kRound, [this] { return stopping_; })) {
        lock.unlock();
        releaseWaiters();
        lock.lock();
    }
}

void FifoWatchdog::releaseWaiters() {
    // A write end opens without waiting only while someone holds, or waits to hold, the read end.
    int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    bool found = writer >= 0;
    const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader < 0) {
        if (writer >= 0) ::close(writer);
        return;
    }
    if (writer < 0) writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // Both ends are held now: whoever waited in open goes on. What a writer sends is taken, so it cannot block.
    found = drain(reader) || found;
    std::this_thread::sleep_for(kRound);
    found = drain(reader) || found;
    if (writer >= 0) ::close(writer);
    ::close(reader);
    if (found) released_ = true;
}

}  // namespace testsupport
