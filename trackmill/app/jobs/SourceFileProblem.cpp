#include "trackmill/app/jobs/SourceFileProblem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win/SystemErrorText.h"

std::string SourceFileProblem(const std::string& FileName) {
    struct stat entry {};
    if (::stat(FileName.c_str(), &entry) != 0) return win::SystemErrorText(errno);
    if (S_ISDIR(entry.st_mode)) return win::SystemErrorText(EISDIR);
    if (!S_ISREG(entry.st_mode)) return "不是普通文件";
    // Opened once to learn whether it may be read: the permissions alone do not tell (a superuser, access lists).
    const int file = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return win::SystemErrorText(errno);
    ::close(file);
    return "";
}
