#include "platform/framework/EndingSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace framework {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Where the handler writes: a plain descriptor, since a handler may touch nothing else.
std::atomic<int> signalPipe{-1};

// The byte that tells the relay thread to leave.
constexpr unsigned char kLeave = 0;

extern "C" void NoteEndingSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // The write end never blocks: a burst of signals that fills the pipe loses only repeats.
    if (const int fd = signalPipe.load(); fd >= 0) [[maybe_unused]]
        const ssize_t ignored = write(fd, &byte, 1);
    errno = saved;
}

}  // namespace

EndingSignals::EndingSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "signal pipe");
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    fcntl(writeEnd_, F_SETFL, O_NONBLOCK);
    relay_ = std::thread([this] { Relay(); });
    signalPipe = writeEnd_;
    struct sigaction action {};
    action.sa_handler = NoteEndingSignal;
    sigemptyset(&action.sa_mask);
    // A second signal of the kind finds the system's own meaning back.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        sigaction(kEndingSignals[i], nullptr, &previous_[i]);
        // Ignored by whoever started us (nohup, a shell's background job): to be ignored here too.
        if (previous_[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &action, nullptr);
    }
}

EndingSignals::~EndingSignals() {
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) sigaction(kEndingSignals[i], &previous_[i], nullptr);
    signalPipe = -1;
    // Written whatever waits in the pipe before it.
    fcntl(writeEnd_, F_SETFL, 0);
    while (write(writeEnd_, &kLeave, 1) < 0 && errno == EINTR) {
    }
    relay_.join();
    close(readEnd_);
    close(writeEnd_);
}

void EndingSignals::Relay() {
    // Signals go to the program's other threads: this one only waits for their news.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    for (;;) {
        unsigned char byte = kLeave;
        const ssize_t got = read(readEnd_, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got != 1 || byte == kLeave) return;
        onSignal_();
    }
}

}  // namespace framework
