// The header codec against bytes laid out by hand.
#include "soundfile/WaveHeaderCodec.h"

#include <gtest/gtest.h>

#include <cstring>

using soundfile::CanonicalWaveHeader;
using soundfile::WaveFormatFields;

namespace {

TEST(WaveHeaderCodec, AnOddDataChunkCountsItsPadByteInTheRiffSize) {
    // 8-bit mono 11025 Hz (0x2B11), 5 bytes of data: RIFF size 36 + 5 + 1.
    const std::array<std::uint8_t, 44> expected = {
        'R', 'I', 'F',  'F',  42, 0, 0,    0,    'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16,  0,   0, 0, 1, 0,
        1,   0,   0x11, 0x2B, 0,  0, 0x11, 0x2B, 0,   0,   1,   0,   8,   0,   'd', 'a', 't', 'a', 5, 0, 0, 0};
    EXPECT_EQ((CanonicalWaveHeader{WaveFormatFields::pcm(1, 11025, 8), 5}.encode()), expected);
    EXPECT_EQ((CanonicalWaveHeader{WaveFormatFields::pcm(1, 11025, 8), 6}.encode())[4], 42);
}

TEST(WaveHeaderCodec, DecodingReadsTheFieldsWhereTheyStandWhateverTheIds) {
    auto bytes = CanonicalWaveHeader{WaveFormatFields::pcm(2, 22050, 16), 1000}.encode();
    std::memcpy(&bytes[12], "JUNK", 4);
    std::memcpy(&bytes[36], "LIST", 4);
    const CanonicalWaveHeader read = CanonicalWaveHeader::decode(bytes);
    EXPECT_EQ(read.format.channels, 2);
    EXPECT_EQ(read.format.sampleRate, 22050u);
    EXPECT_EQ(read.format.byteRate, 88200u);
    EXPECT_EQ(read.format.blockAlign, 4);
    EXPECT_EQ(read.format.bitsPerSample, 16);
    EXPECT_EQ(read.dataSize, 1000u);
}

TEST(WaveHeaderCodec, AFormatBodyComesBackAsItWasWrittenNotAsItShouldBe) {
    // A file's own byte rate and block align, even wrong ones, are what a reader must see to refuse them.
    const WaveFormatFields written{3, 1, 8000, 12345, 7, 12};
    std::array<std::uint8_t, WaveFormatFields::kSize> bytes{};
    written.encode(bytes);
    const WaveFormatFields read = WaveFormatFields::decode(bytes);
    EXPECT_EQ(read.formatTag, 3);
    EXPECT_EQ(read.byteRate, 12345u);
    EXPECT_EQ(read.blockAlign, 7);
    EXPECT_EQ(read.bitsPerSample, 12);
}

}  // namespace
