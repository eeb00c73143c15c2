#pragma once
#include <string>

// Whether a RIFF file holds fewer bytes than its header says it does: a writer that went on past failed writes
// (a full disk) has left it cut. False for a whole file, and for one that is no RIFF file or cannot be read.
bool IsCutRiffFile(const std::string& FileName);
