#pragma once
// Where a write to a path lands: through a symbolic link, in the file the link finally names, so that the link
// stays a link; never in anything but a regular file.
#include <string>

namespace files {

// path itself, or the path its chain of symbolic links ends at (which need not exist yet: a new file is made
// there). Throws std::system_error with EISDIR for a folder, win::ERROR_NOT_REGULAR_FILE for a device, FIFO or
// socket, ELOOP for a chain that goes round, or the errno that kept it from being looked at.
std::string FinalTarget(const std::string& path);

}  // namespace files
