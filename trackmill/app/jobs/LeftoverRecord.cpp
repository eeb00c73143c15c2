#include "trackmill/app/jobs/LeftoverRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "platform/files/TemporaryOutput.h"
#include "trackmill/app/options/InstanceFolder.h"

namespace {

constexpr char RecordName[] = "made-elsewhere";

std::atomic<TLeftoverRecord*> current{nullptr};

// What a copy was when it was made: a file of its name that is anything else is not the program's.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t seconds = 0;
    long nanoseconds = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const std::string& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) return std::nullopt;
    return Identity{entry.st_dev, entry.st_ino, entry.st_size, entry.st_mtim.tv_sec, entry.st_mtim.tv_nsec};
}

// A path kept on one line of the record: backslashes and line ends escaped.
std::string Escaped(const std::string& path) {
    std::string text;
    for (const char c : path) {
        if (c == '\\')
            text += "\\\\";
        else if (c == '\n')
            text += "\\n";
        else
            text += c;
    }
    return text;
}

std::string Unescaped(const std::string& text) {
    std::string path;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            path += text[i] == 'n' ? '\n' : text[i];
        } else {
            path += text[i];
        }
    }
    return path;
}

void NoteFolderOfTemporary(const std::string& folder) {
    if (TLeftoverRecord* record = current.load()) record->NoteStagingFolder(folder);
}

// The copy named in a line "copy <device> <inode> <size> <seconds> <nanoseconds> <path>".
std::optional<std::pair<std::string, Identity>> CopyOf(const std::string& line) {
    std::size_t at = 5;
    unsigned long long fields[5];
    for (unsigned long long& field : fields) {
        const std::size_t blank = line.find(' ', at);
        if (blank == std::string::npos) return std::nullopt;
        try {
            field = std::stoull(line.substr(at, blank - at));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        at = blank + 1;
    }
    const Identity identity{static_cast<dev_t>(fields[0]), static_cast<ino_t>(fields[1]), static_cast<off_t>(fields[2]),
                            static_cast<time_t>(fields[3]), static_cast<long>(fields[4])};
    return std::make_pair(Unescaped(line.substr(at)), identity);
}

}  // namespace

TLeftoverRecord::TLeftoverRecord(InstanceFolder& place) : place_(place) {
    current = this;
    files::WatchTemporaryFolders(&NoteFolderOfTemporary);
}

TLeftoverRecord::~TLeftoverRecord() {
    files::WatchTemporaryFolders(nullptr);
    current = nullptr;
    if (file_ >= 0) ::close(file_);
}

TLeftoverRecord* TLeftoverRecord::Current() { return current.load(); }

void TLeftoverRecord::NoteCopy(const std::string& path, const std::string& temporary) {
    const std::optional<Identity> made = IdentityOf(temporary);
    if (!made) return;
    Write("copy " + std::to_string(made->device) + " " + std::to_string(made->inode) + " " +
          std::to_string(made->size) + " " + std::to_string(made->seconds) + " " + std::to_string(made->nanoseconds) +
          " " + Escaped(path));
}

void TLeftoverRecord::ForgetCopy(const std::string& path) { Write("gone " + Escaped(path)); }

void TLeftoverRecord::NoteStagingFolder(const std::string& folder) {
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(folder.empty() ? "." : folder, error).string();
    if (error) return;
    {
        const std::lock_guard lock(mutex_);
        if (!folders_.insert(absolute).second) return;
    }
    Write("folder " + Escaped(absolute));
}

void TLeftoverRecord::RemoveWhatEndedRunsLeft() { place_.RemoveLeftOvers(); }

void TLeftoverRecord::Write(const std::string& line) {
    const std::lock_guard lock(mutex_);
    // Written at once, with nothing held back in the program: a run killed after the write has left it on record.
    if (file_ < 0)
        file_ = ::open((place_.Path() + RecordName).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (file_ < 0) return;
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(file_, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += static_cast<std::size_t>(wrote);
    }
}

void TLeftoverRecord::RemoveListed(const std::string& folder) {
    std::ifstream record(folder + RecordName);
    std::map<std::string, Identity> copies;
    std::set<std::string> folders;
    for (std::string line; std::getline(record, line);) {
        if (line.rfind("copy ", 0) == 0) {
            if (const auto copy = CopyOf(line)) copies[copy->first] = copy->second;
        } else if (line.rfind("gone ", 0) == 0) {
            copies.erase(Unescaped(line.substr(5)));
        } else if (line.rfind("folder ", 0) == 0) {
            folders.insert(Unescaped(line.substr(7)));
        }
    }
    for (const auto& [path, made] : copies)
        if (IdentityOf(path) == made) ::unlink(path.c_str());
    for (const std::string& staging : folders) files::RemoveStaleTemporaries(staging);
}
