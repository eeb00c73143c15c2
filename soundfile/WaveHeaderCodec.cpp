#include "soundfile/WaveHeaderCodec.h"

#include <cstring>

namespace soundfile {

namespace {

constexpr std::size_t kFormatBodyAt = 20;
constexpr std::size_t kDataSizeAt = 40;
constexpr std::uint32_t kHeaderBytesAfterRiffSize = 36;

std::uint16_t Get16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

std::uint32_t Get32(const std::uint8_t* at) { return Get16(at) | static_cast<std::uint32_t>(Get16(at + 2)) << 16; }

void Put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
    Put16(at, value & 0xFFFF);
    Put16(at + 2, value >> 16);
}

}  // namespace

WaveFormatFields WaveFormatFields::pcm(std::uint16_t channels, std::uint32_t sampleRate, std::uint16_t bitsPerSample) {
    const auto blockAlign = static_cast<std::uint16_t>(channels * ((bitsPerSample + 7) / 8));
    return WaveFormatFields{kPcm, channels, sampleRate, sampleRate * blockAlign, blockAlign, bitsPerSample};
}

WaveFormatFields WaveFormatFields::decode(std::span<const std::uint8_t, kSize> bytes) {
    const std::uint8_t* at = bytes.data();
    return WaveFormatFields{Get16(at), Get16(at + 2), Get32(at + 4), Get32(at + 8), Get16(at + 12), Get16(at + 14)};
}

void WaveFormatFields::encode(std::span<std::uint8_t, kSize> bytes) const {
    std::uint8_t* at = bytes.data();
    Put16(at, formatTag);
    Put16(at + 2, channels);
    Put32(at + 4, sampleRate);
    Put32(at + 8, byteRate);
    Put16(at + 12, blockAlign);
    Put16(at + 14, bitsPerSample);
}

CanonicalWaveHeader CanonicalWaveHeader::decode(std::span<const std::uint8_t, kSize> bytes) {
    return CanonicalWaveHeader{WaveFormatFields::decode(bytes.subspan<kFormatBodyAt, WaveFormatFields::kSize>()),
                               Get32(bytes.data() + kDataSizeAt)};
}

std::array<std::uint8_t, CanonicalWaveHeader::kSize> CanonicalWaveHeader::encode() const {
    std::array<std::uint8_t, kSize> bytes{};
    std::memcpy(&bytes[0], "RIFF", 4);
    Put32(&bytes[4], kHeaderBytesAfterRiffSize + dataSize + (dataSize & 1));
    std::memcpy(&bytes[8], "WAVEfmt ", 8);
    Put32(&bytes[16], WaveFormatFields::kSize);
    format.encode(std::span(bytes).subspan<kFormatBodyAt, WaveFormatFields::kSize>());
    std::memcpy(&bytes[36], "data", 4);
    Put32(&bytes[kDataSizeAt], dataSize);
    return bytes;
}

}  // namespace soundfile
