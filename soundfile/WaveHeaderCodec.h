#pragma once
// The bytes of a PCM WAV file's header, the one codec of them: the 16-byte body of the "fmt " chunk, and the
// canonical 44-byte header ("RIFF", its size, "WAVE", that "fmt " chunk and the head of the "data" chunk) that
// every writer here puts before the samples. Fields are little-endian.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace soundfile {

struct WaveFormatFields {
    static constexpr std::size_t kSize = 16;
    static constexpr std::uint16_t kPcm = 1;

    std::uint16_t formatTag = kPcm;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;

    // PCM, with the byte rate and block align that the channels, rate and sample width give.
    static WaveFormatFields pcm(std::uint16_t channels, std::uint32_t sampleRate, std::uint16_t bitsPerSample);
    static WaveFormatFields decode(std::span<const std::uint8_t, kSize> bytes);
    void encode(std::span<std::uint8_t, kSize> bytes) const;
};

struct CanonicalWaveHeader {
    static constexpr std::size_t kSize = 44;

    WaveFormatFields format;
    std::uint32_t dataSize = 0;

    // Reads the fields where the canonical layout has them, without looking at the chunk ids.
    static CanonicalWaveHeader decode(std::span<const std::uint8_t, kSize> bytes);
    // The RIFF size counts the pad byte that follows a data chunk of odd size.
    std::array<std::uint8_t, kSize> encode() const;
};

}  // namespace soundfile
