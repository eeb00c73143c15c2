#include "trackmill/app/jobs/ResampleOptions.h"

#include <array>
#include <cstring>

#include "platform/framework/TFileStream.h"
#include "soundfile/WaveHeaderCodec.h"

namespace {

using soundfile::WaveFormatFields;

constexpr std::uint16_t PcmFormat = WaveFormatFields::kPcm;
constexpr std::uint32_t SpeechRate = 8000;
constexpr std::int64_t RiffHeaderBytes = 12;
constexpr std::int64_t ChunkHeaderBytes = 8;
constexpr std::int64_t FormatBodyBytes = WaveFormatFields::kSize;

std::uint32_t Le32(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool ReadAt(framework::TFileStream& file, std::int64_t position, std::uint8_t* into, std::int64_t count) {
    file.SetPosition(position);
    return file.Read(into, count) == count;
}

}  // namespace

std::optional<TWaveFormat> ReadWaveFormat(const std::string& FileName) {
    framework::TFileStream file(FileName, framework::fmOpenRead);
    const std::int64_t size = file.Size();
    std::array<std::uint8_t, RiffHeaderBytes> riff{};
    if (!ReadAt(file, 0, riff.data(), RiffHeaderBytes) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    // Chunks such as LIST, JUNK or bext may stand before "fmt "; each is skipped by its size, padded to even.
    for (std::int64_t position = RiffHeaderBytes; position + ChunkHeaderBytes <= size;) {
        std::array<std::uint8_t, ChunkHeaderBytes> chunk{};
        if (!ReadAt(file, position, chunk.data(), ChunkHeaderBytes)) return std::nullopt;
        const std::int64_t length = Le32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<std::uint8_t, FormatBodyBytes> body{};
            if (length < FormatBodyBytes || !ReadAt(file, position + ChunkHeaderBytes, body.data(), FormatBodyBytes))
                return std::nullopt;
            const WaveFormatFields fields = WaveFormatFields::decode(body);
            return TWaveFormat{fields.formatTag, fields.channels, fields.sampleRate, fields.bitsPerSample};
        }
        position += ChunkHeaderBytes + length + (length & 1);
    }
    return std::nullopt;
}

std::string GetResampleOptions(const TWaveFormat& format) {
    std::string options;
    // Below 8000 Hz too: the encoders take every input as 8000 Hz, so a slower one would play too fast.
    if (format.SampleRate != SpeechRate) options += " -r 8000 ";
    if (format.Channels > 1) options += " -c 1";
    // The encoders read 8- and 16-bit PCM themselves; a copy made for any other reason is 16-bit, so that
    // converting an 8-bit file adds no second rounding to its own.
    const bool readable = format.FormatTag == PcmFormat && (format.BitsPerSample == 8 || format.BitsPerSample == 16);
    if (!options.empty() || !readable) options += " -b 16 ";
    return options;
}
