#include "trackmill/app/options/InstanceFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view Prefix = "recorder-";
constexpr char LockName[] = ".lock";
// Names tried when programs of other process-id namespaces hold the ones before.
constexpr int NamesTried = 100;

bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in a folder name "recorder-<id>" or "recorder-<id>-<n>"; 0 for any other name.
pid_t OwnerOf(std::string_view name) {
    if (name.substr(0, Prefix.size()) != Prefix) return 0;
    name.remove_prefix(Prefix.size());
    const std::string_view id = name.substr(0, name.find('-'));
    if (!AllDigits(id) || (id.size() < name.size() && !AllDigits(name.substr(id.size() + 1)))) return 0;
    return static_cast<pid_t>(std::stol(std::string(id)));
}

bool ProcessGone(pid_t id) { return ::kill(id, 0) != 0 && errno == ESRCH; }

int OpenLock(const std::string& folder, int flags) {
    int descriptor = -1;
    do {
        descriptor = ::open((folder + LockName).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | flags, 0600);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool Lock(int descriptor) {
    int result = -1;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// Whether the lock taken is still the folder's: a start that removed the folder meanwhile leaves it nameless.
bool StillNamed(int descriptor, const std::string& folder) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat((folder + LockName).c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Left over is a folder whose program is gone (or had this program's id before it: this one has not made its own
// yet) and whose lock nobody holds. The lock is held while it goes, so two starts never remove one at once; a
// folder without a lock file lost its program before the lock was made.
void RemoveIfLeftOver(const std::string& folder, pid_t owner, const InstanceFolder::LeftOverHandler& beforeRemoval) {
    if (owner != ::getpid() && !ProcessGone(owner)) return;
    const int lock = OpenLock(folder, 0);
    if (lock < 0 && errno != ENOENT) return;
    if (lock >= 0 && (!Lock(lock) || !StillNamed(lock, folder))) {
        ::close(lock);
        return;
    }
    if (beforeRemoval) beforeRemoval(folder);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (lock >= 0) ::close(lock);
}

}  // namespace

InstanceFolder::InstanceFolder(std::string place, LeftOverHandler beforeRemoval)
    : place_(std::move(place)), beforeRemoval_(std::move(beforeRemoval)) {
    RemoveLeftOvers();
}

void InstanceFolder::RemoveLeftOvers() {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(place_, error), end; !error && entry != end;
         entry.increment(error)) {
        const pid_t owner = OwnerOf(entry->path().filename().string());
        std::error_code ignored;
        if (owner > 0 && entry->symlink_status(ignored).type() == std::filesystem::file_type::directory)
            RemoveIfLeftOver(entry->path().string() + "/", owner, beforeRemoval_);
    }
}

InstanceFolder::~InstanceFolder() {
    if (lock_ < 0) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    ::close(lock_);
}

const std::string& InstanceFolder::Path() {
    const std::lock_guard making(mutex_);
    if (!path_.empty()) return path_;
    const std::string own = place_ + std::string(Prefix) + std::to_string(::getpid());
    for (int n = 0; n < NamesTried; ++n) {
        path_ = (n == 0 ? own : own + "-" + std::to_string(n)) + "/";
        std::error_code ignored;
        std::filesystem::create_directories(path_, ignored);
        const int lock = OpenLock(path_, O_CREAT);
        if (lock < 0 && errno != ENOENT) break;
        if (lock >= 0 && Lock(lock) && StillNamed(lock, path_)) {
            lock_ = lock;
            break;
        }
        if (lock >= 0) ::close(lock);
    }
    return path_;
}
