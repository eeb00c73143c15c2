#include "platform/files/TemporaryOutput.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "platform/files/FinalTarget.h"
#include "platform/files/PendingTemporaries.h"

namespace files {

namespace {

// Every temporary is named ".trackmill-" + random letters + ".tmp", whatever its target: of one short length, so
// that any name the folder takes can be staged beside it, a child's temporary beside its parent's too.
constexpr char kPrefix[] = ".trackmill-";
constexpr char kSuffix[] = ".tmp";
constexpr std::size_t kPrefixLength = sizeof kPrefix - 1;
constexpr std::size_t kSuffixLength = sizeof kSuffix - 1;
constexpr std::size_t kRandomLength = 8;
constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::atomic<void (*)(const std::string&)> folderWatcher{nullptr};

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

std::string RandomText() {
    unsigned char bytes[kRandomLength];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        got += static_cast<std::size_t>(n);
    }
    std::string text;
    for (const unsigned char b : bytes) text += kAlphabet[b % (sizeof kAlphabet - 1)];
    return text;
}

// A descriptor on the regular file at path when that is a temporary another output holds, else -1.
int OpenLiveTemporary(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (!IsTemporaryName(slash == std::string::npos ? path : path.substr(slash + 1))) return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat held {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return fd;
    ::close(fd);
    return -1;
}

}  // namespace

bool IsTemporaryName(const std::string& name) {
    if (name.size() != kPrefixLength + kRandomLength + kSuffixLength || name.compare(0, kPrefixLength, kPrefix) != 0 ||
        name.compare(name.size() - kSuffixLength, kSuffixLength, kSuffix) != 0)
        return false;
    for (std::size_t i = kPrefixLength; i < kPrefixLength + kRandomLength; ++i)
        if (std::string_view(kAlphabet).find(name[i]) == std::string_view::npos) return false;
    return true;
}

void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return;
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name)) continue;
        const std::string path = base + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {};
        struct stat named {};
        // The name must still be the locked file: a temporary just committed or removed is not touched.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::lstat(path.c_str(), &named) == 0 && SameFile(held, named))
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

void WatchTemporaryFolders(void (*watcher)(const std::string& folder)) { folderWatcher = watcher; }

TemporaryOutput::TemporaryOutput(const std::string& target) : target_(target), destination_(FinalTarget(target)) {
    if (const int live = OpenLiveTemporary(destination_); live >= 0) {
        path_ = destination_;
        fd_ = live;
        inPlace_ = true;
        return;
    }
    const std::string folder = FolderOf(destination_);
    RemoveStaleTemporaries(folder);
    if (const auto watcher = folderWatcher.load()) watcher(folder);
    struct stat existing {};
    const bool replacing = ::lstat(destination_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    for (;;) {
        path_ = folder + kPrefix + RandomText() + kSuffix;
        {
            const EndingSignalsHeld held;
            // Created with 0666 so that the umask (and a default ACL) applies as to any new file.
            fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ >= 0) pendingSlot_ = NotePendingTemporary(path_);
        }
        if (fd_ < 0) {
            if (errno == EEXIST) continue;
            throw std::system_error(errno, std::generic_category(), path_);
        }
        // Locked before anything else may find it; one removed as stale in between is made anew.
        struct stat held {};
        struct stat named {};
        int cause = 0;
        if (::flock(fd_, LOCK_EX) != 0 || ::fstat(fd_, &held) != 0) cause = errno;
        const bool lost = cause == 0 && (::lstat(path_.c_str(), &named) != 0 || !SameFile(held, named));
        if (cause == 0 && !lost && replacing && ::fchmod(fd_, existing.st_mode & 07777) != 0) cause = errno;
        if (cause == 0 && !lost) return;
        ::close(fd_);
        fd_ = -1;
        if (!lost) ::unlink(path_.c_str());
        ForgetPendingTemporary(pendingSlot_);
        pendingSlot_ = -1;
        if (!lost) throw std::system_error(cause, std::generic_category(), path_);
    }
}

TemporaryOutput::~TemporaryOutput() {
    if (fd_ < 0) return;
    if (!committed_ && !inPlace_) ::unlink(path_.c_str());
    ::close(fd_);
    ForgetPendingTemporary(pendingSlot_);
}

bool TemporaryOutput::commit() { return finish(true); }

bool TemporaryOutput::commitAsNew() { return finish(false); }

bool TemporaryOutput::finish(bool replace) {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    int cause = 0;
    if (::fsync(fd_) != 0) cause = errno;
    if (cause == 0 && !inPlace_ && replace && ::rename(path_.c_str(), destination_.c_str()) != 0) cause = errno;
    if (cause == 0 && !inPlace_ && !replace &&
        ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, destination_.c_str(), RENAME_NOREPLACE) != 0) {
        cause = errno;
        // A file system that cannot rename so: a second name, made only where none stands, then the first one gone.
        if (cause == EINVAL) cause = ::link(path_.c_str(), destination_.c_str()) == 0 ? 0 : errno;
        if (cause == 0) ::unlink(path_.c_str());
    }
    committed_ = cause == 0;
    if (!committed_ && !inPlace_) ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    ForgetPendingTemporary(pendingSlot_);
    pendingSlot_ = -1;
    errno = cause;
    return committed_;
}

}  // namespace files
