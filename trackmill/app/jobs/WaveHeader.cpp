#include "trackmill/app/jobs/WaveHeader.h"

#include "soundfile/WaveHeaderCodec.h"

using soundfile::CanonicalWaveHeader;
using soundfile::WaveFormatFields;

TWaveHeader TWaveHeader::CdAudio(std::uint32_t dataSize) { return TWaveHeader{2, 44100, 16, dataSize}; }

TWaveHeader TWaveHeader::FromBytes(const std::array<std::uint8_t, Size>& bytes) {
    const CanonicalWaveHeader header = CanonicalWaveHeader::decode(bytes);
    return TWaveHeader{header.format.channels, header.format.sampleRate, header.format.bitsPerSample, header.dataSize};
}

std::array<std::uint8_t, TWaveHeader::Size> TWaveHeader::ToBytes() const {
    return CanonicalWaveHeader{WaveFormatFields::pcm(Channels, SampleRate, BitsPerSample), DataSize}.encode();
}
