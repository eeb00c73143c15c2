#include "trackmill/app/jobs/ResampleCopyName.h"

#include <sys/stat.h>
#include <unistd.h>
#include <climits>

#include "platform/framework/FileNames.h"

namespace {

// Any entry counts as taken, a dangling link too: the resampler would write through it.
bool Taken(const std::string& path) {
    struct stat entry {};
    return lstat(path.c_str(), &entry) == 0;
}

std::size_t LongestName(const std::string& folder) {
    const long longest = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// prefix + name, with the end of the name's stem cut (never within a UTF-8 letter) where the whole would be longer
// than the folder takes: any name the folder holds can have its copy beside it.
std::string Prefixed(const std::string& prefix, const std::string& name, std::size_t longest) {
    if (prefix.size() + name.size() <= longest) return prefix + name;
    const std::size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    const std::string stem = name.substr(0, name.size() - extension.size());
    const std::size_t room =
        longest > prefix.size() + extension.size() ? longest - prefix.size() - extension.size() : 0;
    std::size_t end = std::min(room, stem.size());
    while (end > 0 && end < stem.size() && (static_cast<unsigned char>(stem[end]) & 0xC0) == 0x80) --end;
    return prefix + stem.substr(0, end) + extension;
}

}  // namespace

std::string ResampleCopyName(const std::string& input) {
    const std::string folder = framework::ExtractFilePath(input);
    const std::string name = framework::ExtractFileName(input);
    const std::size_t longest = LongestName(folder);
    std::string copy = folder + Prefixed("r_", name, longest);
    for (int n = 2; Taken(copy); ++n) copy = folder + Prefixed("r_" + std::to_string(n) + "_", name, longest);
    return copy;
}
