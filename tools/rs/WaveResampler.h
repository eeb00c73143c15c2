#pragma once

#include <string>

struct ResampleArguments;

// Writes the source WAV file's sound to the destination at the asked rate, channel count and width (the source's
// rate and channels when not asked; 8 bits for an 8-bit source, else 16), as a PCM WAV file with a 44-byte header.
// The destination changes only when the whole copy was written, and never when it is the source or not a regular
// file. Returns why it failed, empty on success.
std::string resampleWave(const ResampleArguments& arguments);
