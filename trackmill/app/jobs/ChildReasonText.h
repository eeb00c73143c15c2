#pragma once
#include <string>

// A child's own line on why it failed, with the system's reason it ends in ("cannot write x: No space left on
// device") given in the program's language. The children speak the C library's English whatever the user's
// language; the rest of their line stays as they wrote it.
std::string ChildReasonText(const std::string& line);
