#include "platform/process/Spawn.h"

#include "platform/process/Descriptor.h"
#include "platform/process/ProgramLookup.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace platform::process {

namespace {

// Everything one start needs, made before the child exists: until it runs the program, the child shares our
// memory and may only make system calls.
struct StartRequest {
    const char* program;
    char* const* argv;
    char* const* environment;
    const char* workingDirectory;  // null: ours
    std::array<int, 3> standard;
    bool endsWithUs;
    pid_t parent;
};

struct StartResult {
    pid_t pid = 0;
    int error = 0;
};

// In the child: tells the parent why the start failed, through the pipe that closes by itself when the program runs.
[[noreturn]] void FailChild(int errorPipe) {
    const int error = errno;
    [[maybe_unused]] const ssize_t ignored = write(errorPipe, &error, sizeof error);
    _exit(127);
}

[[noreturn]] void RunChild(const StartRequest& request, int errorPipe) {
    if (request.endsWithUs) {
        // The kernel ends the child when the thread that started it ends: the starting thread lives as long as
        // the program. A program already gone before this took hold would never send it.
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) FailChild(errorPipe);
        if (getppid() != request.parent) _exit(127);
    }
    // Its own group, so that stopping it also ends whatever it starts.
    if (setpgid(0, 0) != 0) FailChild(errorPipe);
    // Nothing of ours carries over: an ignored SIGPIPE would change how a child writing to a closed pipe ends, and
    // our handlers mean nothing to another program. Those the kernel or the C library keep for themselves refuse.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &byDefault, nullptr);
    if (request.workingDirectory && chdir(request.workingDirectory) != 0) FailChild(errorPipe);
    for (int target = 0; target < 3; ++target)
        if (dup2(request.standard[target], target) < 0) FailChild(errorPipe);
    // Descriptors opened elsewhere in the program without close-on-exec must not reach the child either.
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) FailChild(errorPipe);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(request.program, request.argv, request.environment);
    FailChild(errorPipe);
}

// Kept apart: nothing of the caller's frame is touched between the fork and the child's exec or exit.
pid_t ForkChild(const StartRequest& request, int errorPipe) {
    // The child shares our memory until it runs the program instead of copying it (a fork of a large program costs
    // its page tables); only this thread waits meanwhile.
    const pid_t pid = vfork();
    if (pid == 0) RunChild(request, errorPipe);
    return pid;
}

StartResult StartChild(const StartRequest& request) {
    Pipe errors;
    try {
        errors = makePipe();
    } catch (const std::system_error& error) {
        return {0, error.code().value()};
    }
    const pid_t pid = ForkChild(request, errors.writeEnd.get());
    if (pid < 0) return {0, errno};
    errors.writeEnd.reset();
    int error = 0;
    ssize_t got;
    do {
        got = read(errors.readEnd.get(), &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    if (got != sizeof error) return {pid, 0};
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return {0, error};
}

// The one thread that starts children. The kernel's parent-death signal follows the thread that forked, not the
// process, so children that are to end with us are started by a thread that never ends before the program does.
// It keeps every signal blocked: none may reach a child between its fork and its exec, which share our memory.
class Starter {
  public:
    static Starter& instance() {
        // Never destroyed: the thread runs until the program ends.
        static Starter* starter = new Starter();
        return *starter;
    }

    StartResult start(const StartRequest& request) {
        std::lock_guard caller(callers_);
        std::unique_lock lock(mutex_);
        request_ = &request;
        result_.reset();
        changed_.notify_all();
        changed_.wait(lock, [this] { return result_.has_value(); });
        return *result_;
    }

  private:
    Starter() {
        std::thread([this] { run(); }).detach();
    }

    void run() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, nullptr);
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return request_ != nullptr; });
            const StartRequest* request = std::exchange(request_, nullptr);
            lock.unlock();
            const StartResult result = StartChild(*request);
            lock.lock();
            result_ = result;
            changed_.notify_all();
        }
    }

    std::mutex callers_;  // one start at a time
    std::mutex mutex_;
    std::condition_variable changed_;
    const StartRequest* request_ = nullptr;
    std::optional<StartResult> result_;
};

}  // namespace

pid_t spawnProcess(const std::vector<std::string>& argv, const std::filesystem::path& workingDirectory,
                   const std::array<int, 3>& standardDescriptors, ChildLifetime lifetime) {
    if (argv.empty()) throw std::system_error(ENOENT, std::generic_category(), "no program named");
    std::error_code lookupError;
    const std::filesystem::path program = findProgram(argv.front(), lookupError);
    if (lookupError)
        throw std::system_error(lookupError.value(), std::generic_category(), "cannot find " + argv.front());

    std::vector<std::string> arguments = argv;
    std::vector<char*> words;
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);

    const StartRequest request{program.c_str(),
                               words.data(),
                               environ,
                               workingDirectory.empty() ? nullptr : workingDirectory.c_str(),
                               standardDescriptors,
                               lifetime == ChildLifetime::EndsWithUs,
                               getpid()};
    const StartResult result = Starter::instance().start(request);
    if (result.error != 0)
        throw std::system_error(result.error, std::generic_category(), "cannot start " + argv.front());
    return result.pid;
}

}  // namespace platform::process
