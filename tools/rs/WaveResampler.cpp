#include "tools/rs/WaveResampler.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files/TemporaryOutput.h"
#include "platform/win/SystemErrorText.h"
#include "soundfile/SoundFile.h"
#include "tools/rs/ChannelMix.h"
#include "tools/rs/DestinationCheck.h"
#include "tools/rs/RateConverter.h"
#include "tools/rs/ResampleArguments.h"
#include "tools/rs/SampleWidth.h"
#include "tools/rs/WaveSource.h"

namespace {

constexpr std::int64_t kFramesPerBlock = 8192;
// A source of many channels is read in fewer frames at a time.
constexpr std::int64_t kBytesPerBlock = 1 << 20;

std::string systemReason(int error) {
    if (error == win::ERROR_NOT_REGULAR_FILE) return "not a regular file";
    return error != 0 ? std::strerror(error) : "unknown error";
}

std::string cannotWrite(const std::string& name, int error) {
    return "cannot write " + name + ": " + systemReason(error);
}

// The copy's frames for the source's: the same number at the same rate, else the rounded share of the new rate.
std::int64_t copyFrames(std::int64_t sourceFrames, int sourceRate, int copyRate) {
    if (sourceRate == copyRate) return sourceFrames;
    return std::llround(static_cast<double>(sourceFrames) * copyRate / sourceRate);
}

}  // namespace

std::string resampleWave(const ResampleArguments& arguments) {
    WaveSource source(arguments.source);
    if (source.failed()) return source.problem();
    if (std::string problem = destinationProblem(arguments.source, arguments.destination); !problem.empty())
        return problem;
    const int sourceChannels = source.channels();
    const int rate = arguments.rate.value_or(source.sampleRate());
    const int channels = arguments.channels.value_or(sourceChannels);
    // The copy is 8- or 16-bit: deeper sources become 16-bit unless told otherwise.
    const int bits = arguments.bits.value_or(source.containerBits() == 8 ? 8 : 16);
    if (!ChannelMix::possible(sourceChannels, channels))
        return "cannot make " + std::to_string(channels) + " channels of " + std::to_string(sourceChannels);
    const ChannelMix mix(sourceChannels, channels);

    const std::int64_t sourceFrames = source.frames();
    const std::int64_t frames = copyFrames(sourceFrames, source.sampleRate(), rate);
    if (frames * channels > std::numeric_limits<std::int32_t>::max())
        return arguments.destination + " would be too long for a WAV file";

    std::optional<RateConverter> converter;
    if (rate != source.sampleRate()) {
        converter.emplace(source.sampleRate(), rate, mix.convertedChannels());
        if (converter->failed()) return "cannot convert the rate: " + converter->problem();
    }

    std::optional<files::TemporaryOutput> staged;
    try {
        staged.emplace(arguments.destination);
    } catch (const std::system_error& error) {
        return cannotWrite(arguments.destination, error.code().value());
    }
    soundfile::SoundFile copy(staged->path(), rate, bits, channels, bits == 8 ? 128 : 0, 1);
    if (copy.openWrite(soundfile::SoundFileKind::Wave) != 0) return cannotWrite(arguments.destination, errno);

    std::vector<float> block;
    std::vector<float> values;
    std::vector<float> converted;
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> copyBlock;
    std::int64_t framesRead = 0;
    std::int64_t framesWritten = 0;
    // Writes the converted values, never more than the copy's frames: the converter's tail may round up.
    auto write = [&](const std::vector<float>& output) {
        quantize(output, bits, samples);
        const auto convertedChannels = static_cast<std::size_t>(mix.convertedChannels());
        samples.resize(std::min<std::size_t>(samples.size(),
                                             static_cast<std::size_t>(frames - framesWritten) * convertedChannels));
        mix.widen(samples, copyBlock);
        errno = 0;
        const auto wanted = static_cast<std::int32_t>(copyBlock.size());
        const std::int32_t put = copy.writeSamples(copyBlock.data(), wanted);
        framesWritten += put / channels;
        return put == wanted;
    };

    const std::int64_t blockFrames = std::clamp<std::int64_t>(kBytesPerBlock / source.frameBytes(), 1, kFramesPerBlock);
    while (framesRead < sourceFrames) {
        const std::int64_t wanted = std::min(blockFrames, sourceFrames - framesRead);
        if (!source.read(wanted, block)) return source.problem();
        framesRead += wanted;
        mix.narrow(block.data(), static_cast<std::size_t>(wanted), values);
        if (converter) {
            converted.clear();
            if (!converter->convert(values, converted)) return "cannot convert the rate: " + converter->problem();
        }
        if (!write(converter ? converted : values)) return cannotWrite(arguments.destination, errno);
    }
    if (converter) {
        converted.clear();
        if (!converter->finish(converted)) return "cannot convert the rate: " + converter->problem();
        if (!write(converted)) return cannotWrite(arguments.destination, errno);
    }
    errno = 0;
    if (copy.finishWrite() != 0) return cannotWrite(arguments.destination, errno);
    if (framesWritten != frames)
        return arguments.destination + ": " + std::to_string(framesWritten) + " of " + std::to_string(frames) +
               " frames written";
    if (!staged->commit())
        return "cannot put the copy in place of " + arguments.destination + ": " + systemReason(errno);
    return "";
}
