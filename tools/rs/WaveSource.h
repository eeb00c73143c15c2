#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sound of a RIFF WAVE file as other programs write it: integer PCM of 1 to 32 bits in containers of 1 to 4
// bytes, or 32-bit float, in the plain or the extensible layout. Frames are read in order as values of -1 to 1
// (float sound may go beyond), channels interleaved.
class WaveSource {
  public:
    // Opens the file and reads its header; when that fails, failed() is true and problem() says why. Anything but
    // a regular file is refused before it is opened for reading, so a FIFO is never waited on.
    explicit WaveSource(std::string path);
    ~WaveSource();
    WaveSource(const WaveSource&) = delete;
    WaveSource& operator=(const WaveSource&) = delete;

    bool failed() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Bits of each stored sample's container: 8, 16, 24 or 32.
    int containerBits() const { return sampleBytes_ * 8; }
    int frameBytes() const { return frameBytes_; }
    std::int64_t frames() const { return frames_; }

    // Reads the next count frames into values; false, with problem() set, when the file ends early or a read
    // fails.
    bool read(std::int64_t count, std::vector<float>& values);

  private:
    bool readHeader();
    bool readAt(std::int64_t position, void* into, std::int64_t count);
    bool refuse(const std::string& why);

    std::string path_;
    int fd_ = -1;
    std::string problem_;
    std::int64_t length_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
    int sampleBytes_ = 0;
    bool floating_ = false;
    int frameBytes_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t position_ = 0;
    std::vector<std::uint8_t> bytes_;
};
