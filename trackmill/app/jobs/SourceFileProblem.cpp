#include "trackmill/app/jobs/SourceFileProblem.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/win/SystemErrorText.h"

std::string SourceFileProblem(const std::string& FileName) {
    struct stat entry {};
    if (::stat(FileName.c_str(), &entry) != 0) return win::SystemErrorText(errno);
    if (S_ISDIR(entry.st_mode)) return win::SystemErrorText(EISDIR);
    if (!S_ISREG(entry.st_mode)) return "不是普通文件";
    return "";
}
