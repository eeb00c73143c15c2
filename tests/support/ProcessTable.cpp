#include "tests/support/ProcessTable.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

namespace testsupport {

std::optional<std::string> readRest(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return text;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;  // ESRCH: the process ended after the open
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> processFile(pid_t pid, const std::string& name) {
    const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text = readRest(fd);
    ::close(fd);
    return text;
}

namespace {

struct StatLine {
    char state = 0;
    pid_t parent = 0;
};

StatLine readStat(pid_t pid) {
    const std::optional<std::string> line = processFile(pid, "stat");
    if (!line || line->empty()) return {};
    // The command name in parentheses may hold blanks; the fields after its closing one are fixed.
    const std::size_t close = line->rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream fields(line->substr(close + 1));
    StatLine stat;
    fields >> stat.state >> stat.parent;
    return stat;
}

}  // namespace

char processState(pid_t pid) { return readStat(pid).state; }

namespace {

// The numbered entries of a /proc folder: processes, or a process's threads. readdir, not a directory iterator:
// the folder of a process that ends meanwhile fails the next read, which an iterator would throw.
std::vector<pid_t> numberedEntries(const std::string& folder) {
    std::vector<pid_t> ids;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) return ids;
    while (const dirent* entry = readdir(directory)) {
        char* end = nullptr;
        const long id = std::strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0') ids.push_back(static_cast<pid_t>(id));
    }
    closedir(directory);
    return ids;
}

std::vector<pid_t> processIds() { return numberedEntries("/proc"); }

std::vector<pid_t> childrenIn(bool zombiesOnly) {
    std::vector<pid_t> children;
    for (pid_t pid : processIds()) {
        const StatLine stat = readStat(pid);
        if (stat.parent == getpid() && (stat.state == 'Z' || (!zombiesOnly && stat.state != 0)))
            children.push_back(pid);
    }
    return children;
}

}  // namespace

std::vector<pid_t> zombieChildren() { return childrenIn(true); }

std::vector<pid_t> ourChildren() { return childrenIn(false); }

std::vector<pid_t> processesNaming(const std::string& text) {
    std::vector<pid_t> found;
    for (pid_t pid : processIds()) {
        if (pid == getpid()) continue;
        const std::optional<std::string> commandLine = processFile(pid, "cmdline");
        if (commandLine && commandLine->find(text) != std::string::npos) {
            const char state = processState(pid);
            if (state != 0 && state != 'Z') found.push_back(pid);
        }
    }
    return found;
}

int openDescriptorCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

int highestOpenDescriptor() {
    int highest = -1;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    return highest;
}

int settledDescriptorCount(int expected) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    int count = openDescriptorCount();
    while (count > expected && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        count = openDescriptorCount();
    }
    return count;
}

bool waitUntilGone(pid_t pid, bool allowForeignZombie) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUp) {
        const char state = processState(pid);
        if (state == 0 || (allowForeignZombie && state == 'Z')) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::set<pid_t> threadIds(pid_t pid) {
    const std::vector<pid_t> ids = numberedEntries("/proc/" + std::to_string(pid) + "/task");
    return {ids.begin(), ids.end()};
}

long contextSwitches(pid_t pid, const std::set<pid_t>& threads) {
    long total = 0;
    for (pid_t tid : threads.empty() ? threadIds(pid) : threads) {
        std::istringstream status(processFile(pid, "task/" + std::to_string(tid) + "/status").value_or(""));
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atol(line.c_str() + line.find(':') + 1);
    }
    return total;
}

}  // namespace testsupport
