#pragma once

#include <string>

// Why the copy may not be written under the destination's name, empty when it may: the name reaches the source
// itself (also through a link, or as another name of the same file), or something that is not a regular file,
// such as a FIFO or a device, which a copy put in its place would destroy.
std::string destinationProblem(const std::string& source, const std::string& destination);
