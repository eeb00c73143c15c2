#include "platform/files/FinalTarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/win/SystemErrorText.h"

namespace files {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMostLinks = 40;

[[noreturn]] void Refuse(int error, const std::string& path) {
    throw std::system_error(error, std::generic_category(), path);
}

std::string LinkText(const std::string& link, std::size_t size) {
    std::vector<char> text(size + 1);
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
        if (length < 0) Refuse(errno, link);
        // A link may change between its lstat and this read: a text that fills the buffer may be cut.
        if (static_cast<std::size_t>(length) < text.size()) return std::string(text.data(), std::size_t(length));
        text.resize(text.size() * 2);
    }
}

}  // namespace

std::string FinalTarget(const std::string& path) {
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat entry {};
        if (::lstat(current.c_str(), &entry) != 0) {
            if (errno == ENOENT) return current;
            Refuse(errno, current);
        }
        if (S_ISREG(entry.st_mode)) return current;
        if (S_ISDIR(entry.st_mode)) Refuse(EISDIR, current);
        if (!S_ISLNK(entry.st_mode)) Refuse(win::ERROR_NOT_REGULAR_FILE, current);
        if (links == kMostLinks) Refuse(ELOOP, path);
        const std::string text = LinkText(current, std::size_t(entry.st_size));
        const std::size_t slash = current.rfind('/');
        current = text.starts_with('/') || slash == std::string::npos ? text : current.substr(0, slash + 1) + text;
    }
}

}  // namespace files
