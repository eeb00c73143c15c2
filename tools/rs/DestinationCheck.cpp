#include "tools/rs/DestinationCheck.h"

#include <sys/stat.h>

#include "soundfile/SameFile.h"

std::string destinationProblem(const std::string& source, const std::string& destination) {
    if (soundfile::isSameFile(source, destination)) return destination + " is the source itself";
    struct stat status {};
    if (::stat(destination.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return destination + " is not a regular file";
    return "";
}
