#include "tools/rs/WaveSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "soundfile/WaveHeaderCodec.h"

namespace {

constexpr std::uint16_t kPcmTag = 1;
constexpr std::uint16_t kFloatTag = 3;
constexpr std::uint16_t kExtensibleTag = 0xFFFE;
constexpr std::int64_t kFormatBytes = soundfile::WaveFormatFields::kSize;
constexpr std::int64_t kExtensibleFormatBytes = 40;
// The sub-format of the extensible layout is a GUID whose first two bytes are the plain format tag; the rest is
// always this.
constexpr std::array<std::uint8_t, 14> kSubFormatTail{0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t le16(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }

std::uint32_t le32(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

struct Chunk {
    std::int64_t body;
    std::uint32_t size;
};

std::string reason(int error) { return std::strerror(error != 0 ? error : EIO); }

// One stored sample as a value of -1 to 1: unsigned bytes, signed little-endian integers of 2 to 4 bytes, or a
// float whose non-numbers count as silence.
float decode(const std::uint8_t* at, int bytes, bool floating) {
    switch (bytes) {
        case 1:
            return (at[0] - 128) / 128.0f;
        case 2:
            return static_cast<std::int16_t>(le16(at)) / 32768.0f;
        case 3: {
            const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) << 8 |
                                                         static_cast<std::uint32_t>(at[1]) << 16 |
                                                         static_cast<std::uint32_t>(at[2]) << 24);
            return static_cast<float>(value / 2147483648.0);
        }
        default:
            break;
    }
    if (floating) {
        float value = 0;
        const std::uint32_t bits = le32(at);
        std::memcpy(&value, &bits, sizeof value);
        return std::isfinite(value) ? value : 0.0f;
    }
    return static_cast<float>(static_cast<std::int32_t>(le32(at)) / 2147483648.0);
}

}  // namespace

WaveSource::WaveSource(std::string path) : path_(std::move(path)) {
    // A FIFO or a device is never opened: opening one may wait for a writer, or act on the device.
    struct stat status {};
    if (::stat(path_.c_str(), &status) != 0) {
        refuse("cannot read " + path_ + ": " + reason(errno));
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        refuse(path_ + " is not a regular file");
        return;
    }
    fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        refuse("cannot read " + path_ + ": " + reason(errno));
        return;
    }
    // The name may have been given to something else meanwhile.
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        refuse(path_ + " is not a regular file");
        return;
    }
    length_ = status.st_size;
    readHeader();
}

WaveSource::~WaveSource() {
    if (fd_ >= 0) ::close(fd_);
}

bool WaveSource::refuse(const std::string& why) {
    if (problem_.empty()) problem_ = why;
    return false;
}

bool WaveSource::readAt(std::int64_t position, void* into, std::int64_t count) {
    auto* bytes = static_cast<std::uint8_t*>(into);
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd_, bytes + done, static_cast<std::size_t>(count - done), position + done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refuse("cannot read " + path_ + ": " + reason(errno));
        if (got == 0) return false;
        done += got;
    }
    return true;
}

bool WaveSource::readHeader() {
    std::array<std::uint8_t, 12> riff{};
    if (!readAt(0, riff.data(), 12) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return refuse(path_ + " is not a RIFF WAVE file");

    // An odd chunk is followed by a zero pad where its writer kept to RIFF, or at once by the next chunk's id
    // (never a zero byte) where it did not: both are read.
    auto find = [this](const char* wanted) -> std::optional<Chunk> {
        for (std::int64_t position = 12; position + 8 <= length_;) {
            std::array<std::uint8_t, 8> head{};
            if (!readAt(position, head.data(), 8)) return std::nullopt;
            const Chunk chunk{position + 8, le32(head.data() + 4)};
            if (std::memcmp(head.data(), wanted, 4) == 0) return chunk;
            position = chunk.body + chunk.size;
            std::uint8_t pad = 1;
            if (chunk.size % 2 != 0 && position < length_ && readAt(position, &pad, 1) && pad == 0) ++position;
        }
        return std::nullopt;
    };

    const std::optional<Chunk> format = find("fmt ");
    if (!format) return refuse(path_ + " has no format chunk");
    std::array<std::uint8_t, kExtensibleFormatBytes> body{};
    const std::int64_t formatBytes = std::min<std::int64_t>(format->size, kExtensibleFormatBytes);
    if (format->size < kFormatBytes || !readAt(format->body, body.data(), formatBytes))
        return refuse(path_ + " has a format chunk too short to read");
    const soundfile::WaveFormatFields fields =
        soundfile::WaveFormatFields::decode(std::span(body).first<soundfile::WaveFormatFields::kSize>());
    std::uint16_t tag = fields.formatTag;
    const std::uint16_t channels = fields.channels;
    const std::uint32_t rate = fields.sampleRate;
    const std::uint16_t blockAlign = fields.blockAlign;
    const std::uint16_t bits = fields.bitsPerSample;
    if (tag == kExtensibleTag) {
        if (formatBytes < kExtensibleFormatBytes ||
            !std::equal(kSubFormatTail.begin(), kSubFormatTail.end(), body.begin() + 26))
            return refuse(path_ + " has an extensible format chunk without a known sub-format");
        tag = le16(&body[24]);
    }
    if (tag == kPcmTag && bits >= 1 && bits <= 32) {
        sampleBytes_ = (bits + 7) / 8;
    } else if (tag == kFloatTag && bits == 32) {
        sampleBytes_ = 4;
        floating_ = true;
    } else if (tag == kPcmTag || tag == kFloatTag) {
        return refuse(path_ + " holds " + std::to_string(bits) + "-bit " + (tag == kFloatTag ? "float" : "integer") +
                      " samples; rs reads 1 to 32-bit integer and 32-bit float samples");
    } else {
        char code[8];
        std::snprintf(code, sizeof code, "0x%04X", tag);
        return refuse(path_ + " holds sound in format " + code + ", which is neither PCM nor float");
    }
    if (channels == 0) return refuse(path_ + " names no channels");
    if (rate == 0 || rate > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        return refuse(path_ + " has a sample rate of " + std::to_string(rate) + " Hz");
    if (blockAlign < channels * sampleBytes_)
        return refuse(path_ + " names " + std::to_string(channels) + " channels of " + std::to_string(sampleBytes_) +
                      " bytes, more than its frames of " + std::to_string(blockAlign) + " bytes hold");

    const std::optional<Chunk> data = find("data");
    if (!data) return refuse(path_ + " has no data chunk");
    sampleRate_ = static_cast<int>(rate);
    channels_ = channels;
    frameBytes_ = blockAlign;
    // The data size in the header may promise more than the file holds.
    frames_ = std::min<std::int64_t>(data->size, length_ - data->body) / frameBytes_;
    position_ = data->body;
    return true;
}

bool WaveSource::read(std::int64_t count, std::vector<float>& values) {
    bytes_.resize(static_cast<std::size_t>(count * frameBytes_));
    if (!readAt(position_, bytes_.data(), static_cast<std::int64_t>(bytes_.size())))
        return refuse("cannot read " + path_ + ": the file ends before its sound does");
    position_ += static_cast<std::int64_t>(bytes_.size());
    values.resize(static_cast<std::size_t>(count * channels_));
    for (std::int64_t frame = 0; frame < count; ++frame) {
        const std::uint8_t* at = bytes_.data() + frame * frameBytes_;
        for (int channel = 0; channel < channels_; ++channel)
            values[static_cast<std::size_t>(frame * channels_ + channel)] =
                decode(at + channel * sampleBytes_, sampleBytes_, floating_);
    }
    return true;
}
