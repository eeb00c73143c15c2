// The built rs on real files: what it writes, how it treats names, and what a failed copy leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>

#include <unistd.h>

#include "tests/support/FifoWatchdog.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/Snr.h"
#include "tests/support/WavFixture.h"
#include "tests/support/WavReader.h"

using namespace testsupport;

namespace {

const std::string rs = builtProgram("rs");

// A 440 Hz tone at half scale, the same in every channel.
void makeTone(const std::filesystem::path& path, int rate, int channels, int bits, double seconds) {
    std::vector<std::uint8_t> data;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    for (std::size_t n = 0; n < frames; ++n) {
        const double value = 0.5 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(n) / rate);
        for (int channel = 0; channel < channels; ++channel) {
            if (bits == 8) {
                data.push_back(static_cast<std::uint8_t>(128 + std::lround(value * 127)));
            } else {
                const auto sample = static_cast<std::uint16_t>(std::lround(value * 32767));
                data.push_back(static_cast<std::uint8_t>(sample));
                data.push_back(static_cast<std::uint8_t>(sample >> 8));
            }
        }
    }
    const std::vector<std::uint8_t> file = wavFileBytes(
        static_cast<std::uint16_t>(channels), static_cast<std::uint32_t>(rate), static_cast<std::uint16_t>(bits), data);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// Sign changes of the first channel: about twice the tone's frequency per second.
int signChanges(const std::vector<std::int16_t>& samples) {
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes;
}

std::string expectedCanonicalHeader(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
                                    std::uint32_t dataBytes) {
    std::string header;
    auto put = [&header](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) header += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    header += "RIFF";
    put(36 + dataBytes, 4);
    header += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    header += "data";
    put(dataBytes, 4);
    return header;
}

std::vector<std::filesystem::path> entries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(Resampler, CdQualityStereoBecomesTelephoneMono) {
    ScratchFolder folder;
    const auto source = folder / "track 01.wav";
    const auto copy = folder / "r_track 01.wav";
    makeTone(source, 44100, 2, 16, 1.5);

    // The application's words: rs, " -r 8000 ", " -c 1", " -b 16 ", then the two names.
    const ProgramRun result = runProgram({rs, "-r", "8000", "-c", "1", "-b", "16", source.string(), copy.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;

    const WavFile wave = readWavFile(copy);
    // 1.5 s at 8000 Hz, one 16-bit channel: 12000 samples, 24000 bytes behind a 44-byte header.
    EXPECT_EQ(wave.bytes.size(), 44u + 24000u);
    EXPECT_EQ(wave.bytes.substr(0, 44), expectedCanonicalHeader(8000, 1, 16, 24000));
    const std::vector<std::int16_t> samples = wave.samples16();
    // Really resampled: 440 Hz stays 440 Hz (a relabelled input would play 5.5 times slower).
    EXPECT_NEAR(signChanges(samples), 2 * 440 * 1.5, 6);
    // Half scale sine: RMS 0.5 * 32767 / sqrt(2); the channels were averaged, not summed.
    EXPECT_NEAR(rootMeanSquare(samples), 0.5 * 32767 / std::sqrt(2.0), 0.03 * 11585);
    EXPECT_EQ(entries(folder.path()), (std::vector<std::filesystem::path>{"r_track 01.wav", "track 01.wav"}));
}

TEST(Resampler, OptionsMayComeInAnyOrderAndAnEightBitSourceStaysEightBit) {
    ScratchFolder folder;
    const auto source = folder / "old.wav";
    const auto copy = folder / "r_old.wav";
    makeTone(source, 22050, 2, 8, 1);
    const ProgramRun result = runProgram({rs, "-c", "1", "-r", "8000", source.string(), copy.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const WavFile wave = readWavFile(copy);
    EXPECT_EQ(wave.bytes.substr(0, 44), expectedCanonicalHeader(8000, 1, 8, 8000));
    EXPECT_EQ(wave.bytes.size(), 44u + 8000u);
}

TEST(Resampler, OneChannelIsCopiedIntoEachAndTheRateAndWidthKeptWhenNotAsked) {
    ScratchFolder folder;
    const auto source = folder / "mono.wav";
    const auto copy = folder / "stereo.wav";
    makeTone(source, 11025, 1, 16, 0.5);
    const ProgramRun result = runProgram({rs, "-c", "2", source.string(), copy.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    const WavFile wave = readWavFile(copy);
    EXPECT_EQ(wave.bytes.substr(0, 44), expectedCanonicalHeader(11025, 2, 16, 4 * 5512));
    const std::vector<std::int16_t> in = readWavFile(source).samples16();
    const std::vector<std::int16_t> out = wave.samples16();
    ASSERT_EQ(out.size(), 2 * in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_EQ(out[2 * i], in[i]) << i;
        ASSERT_EQ(out[2 * i + 1], in[i]) << i;
    }
}

TEST(Resampler, TheSameSourceGivesTheSameBytesEveryRun) {
    ScratchFolder folder;
    const auto source = folder / "talk.wav";
    makeTone(source, 44100, 2, 16, 2);
    for (const char* name : {"first.wav", "second.wav"}) {
        const ProgramRun result =
            runProgram({rs, "-r", "8000", "-c", "1", "-b", "16", source.string(), folder.file(name)});
        ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    }
    EXPECT_EQ(readFileBytes(folder / "first.wav"), readFileBytes(folder / "second.wav"));
}

TEST(Resampler, NamesAreTakenLiterally) {
    ScratchFolder folder;
    // Globbing would turn "take[12].wav" into the other file.
    const auto source = folder / "take[12] \"live\" $(echo x) * 中文.wav";
    const auto decoy = folder / "take1 \"live\" $(echo x) * 中文.wav";
    const auto copy = folder / "r_take[12] \"live\" $(echo x) * 中文.wav";
    makeTone(source, 16000, 1, 16, 0.5);
    makeTone(decoy, 16000, 1, 16, 2);
    const ProgramRun result = runProgram({rs, "-r", "8000", source.string(), copy.string()});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(readWavFile(copy).data.size(), 8000u);

    // After "--" a name beginning with a dash is still a name.
    makeTone(folder / "-dash.wav", 16000, 1, 16, 0.25);
    const ProgramRun dashed = runProgram({rs, "-r", "8000", "--", "-dash.wav", "-out.wav"}, {{}, folder.path()});
    ASSERT_EQ(dashed.exitStatus, 0) << dashed.standardError;
    EXPECT_EQ(readWavFile(folder / "-out.wav").data.size(), 4000u);
}

TEST(Resampler, ANameThatLooksLikeACommandIsAMissingFile) {
    ScratchFolder folder;
    const ProgramRun result = runProgram({rs, "-r", "8000", "|touch X", "out.wav"}, {{}, folder.path()});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.standardError.find(std::strerror(ENOENT)), std::string::npos) << result.standardError;
    EXPECT_TRUE(entries(folder.path()).empty());
}

TEST(Resampler, BadCommandLinesAreRefusedBeforeAnythingIsWritten) {
    ScratchFolder folder;
    const auto source = folder / "in.wav";
    const auto copy = folder / "out.wav";
    makeTone(source, 44100, 1, 16, 0.1);
    const std::string in = source.string();
    const std::string out = copy.string();
    const std::vector<std::vector<std::string>> refused{
        {rs, "-r", "0", in, out},
        {rs, "-r", "8k", in, out},
        {rs, "-r", "-8000", in, out},
        {rs, "-c", "0", in, out},
        {rs, "-b", "12", in, out},
        {rs, "-b", "24", in, out},
        {rs, "-b", "16", "-b", "8", in, out},
        {rs, "-x", in, out},
        {rs, in, out, "-r"},
        {rs, in},
        {rs, in, out, out},
        {rs},
    };
    for (const std::vector<std::string>& argv : refused) {
        const ProgramRun result = runProgram(argv);
        EXPECT_EQ(result.exitStatus, 1) << argv.size();
        EXPECT_NE(result.standardError.find("usage: rs [-r rate] [-c channels] [-b bits] source destination"),
                  std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(copy));
    }
}

TEST(Resampler, SourcesItCannotReadFailWithTheReasonAndWriteNothing) {
    ScratchFolder folder;
    const std::string out = folder.file("out.wav");
    const ProgramRun missing = runProgram({rs, "-r", "8000", folder.file("none.wav"), out});
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_NE(missing.standardError.find(std::strerror(ENOENT)), std::string::npos) << missing.standardError;

    const Bytes silence(3000, 0);
    Bytes headOnly = wavLayoutBytes({}, {});
    headOnly.resize(36);
    // A sub-format that is no plain format tag in the extensible layout's GUID.
    Bytes foreign = wavLayoutBytes({.extensible = true}, silence);
    foreign[20 + 30] ^= 0x01;
    struct Refused {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    const std::vector<Refused> refused{
        {"raw.pcm", Bytes(4000, 0x80), "raw.pcm is not a RIFF WAVE file"},
        {"nothing.wav", headOnly, "nothing.wav has no data chunk"},
        {"double.wav", wavLayoutBytes({.formatTag = 3, .bitsPerSample = 64}, silence),
         "double.wav holds 64-bit float samples"},
        {"mp3 inside.wav", wavLayoutBytes({.formatTag = 0x55}, silence), "mp3 inside.wav holds sound in format 0x0055"},
        {"mp3 extensible.wav", wavLayoutBytes({.formatTag = 0x55, .extensible = true}, silence),
         "mp3 extensible.wav holds sound in format 0x0055"},
        {"foreign.wav", foreign, "foreign.wav has an extensible format chunk without a known sub-format"},
        // Headers that used to give a copy without sound and success.
        {"no rate.wav", wavLayoutBytes({.sampleRate = 0}, silence), "no rate.wav has a sample rate of 0 Hz"},
        {"crowded.wav", wavLayoutBytes({.channels = 60000, .blockAlign = 2}, silence),
         "crowded.wav names 60000 channels of 2 bytes, more than its frames of 2 bytes hold"},
        {"no channels.wav", wavLayoutBytes({.channels = 0, .blockAlign = 2}, silence),
         "no channels.wav names no channels"},
    };
    for (const Refused& source : refused) {
        const ProgramRun run =
            runProgram({rs, "-r", "8000", "-c", "1", "-b", "16", folder.write(source.name, source.bytes), out});
        EXPECT_EQ(run.exitStatus, 1) << source.name;
        EXPECT_NE(run.standardError.find(source.reason), std::string::npos) << run.standardError;
        EXPECT_FALSE(std::filesystem::exists(out)) << source.name;
    }
}

TEST(Resampler, EveryPcmLayoutOtherProgramsWriteIsRead) {
    ScratchFolder folder;
    // A tone at 8000 Hz; each layout stores it so that its nearest 16-bit samples are these.
    std::vector<std::int16_t> tone(4000);
    for (std::size_t n = 0; n < tone.size(); ++n)
        tone[n] = static_cast<std::int16_t>(std::lround(30000 * std::sin(2 * std::numbers::pi * 440 * n / 8000.0)));
    auto stored = [&tone](int bytes, bool floating) {
        Bytes data;
        for (const std::int16_t sample : tone) {
            if (floating) {
                const float value = sample / 32768.0f;
                std::uint32_t bits = 0;
                std::memcpy(&bits, &value, 4);
                for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
                continue;
            }
            // Below the 16 bits: less than half a 16-bit step, so nothing that rounds the sample away.
            const auto wide = static_cast<std::uint32_t>(static_cast<std::int32_t>(sample) * 65536 + 0x3A5F);
            for (int i = 4 - bytes; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(wide >> (8 * i)));
        }
        return data;
    };
    struct Layout {
        const char* name;
        WavLayout layout;
        Bytes data;
    };
    const std::vector<Layout> layouts{
        {"plain 16.wav", {}, stored(2, false)},
        {"extensible 16.wav", {.extensible = true}, stored(2, false)},
        {"plain 24.wav", {.bitsPerSample = 24}, stored(3, false)},
        {"extensible 20 in 24.wav", {.extensible = true, .bitsPerSample = 24, .validBits = 20}, stored(3, false)},
        {"plain 32.wav", {.bitsPerSample = 32}, stored(4, false)},
        {"extensible 32.wav", {.extensible = true, .bitsPerSample = 32}, stored(4, false)},
        {"float.wav", {.formatTag = 3, .bitsPerSample = 32}, stored(4, true)},
        {"extensible float.wav", {.formatTag = 3, .extensible = true, .bitsPerSample = 32}, stored(4, true)},
    };
    for (const Layout& source : layouts) {
        const std::string copy = folder.file("r_" + std::string(source.name));
        const ProgramRun run =
            runProgram({rs, "-b", "16", folder.write(source.name, wavLayoutBytes(source.layout, source.data)), copy});
        ASSERT_EQ(run.exitStatus, 0) << source.name << ": " << run.standardError;
        const WavFile wave = readWavFile(copy);
        EXPECT_EQ(wave.bytes.substr(0, 44), expectedCanonicalHeader(8000, 1, 16, 8000)) << source.name;
        EXPECT_EQ(wave.samples16(), tone) << source.name;
    }

    // Deeper than 16 bits and left to its width: a 16-bit copy, as the sound-file library writes no other.
    const ProgramRun deep = runProgram({rs, folder.file("plain 24.wav"), folder.file("kept.wav")});
    ASSERT_EQ(deep.exitStatus, 0) << deep.standardError;
    EXPECT_EQ(readWavFile(folder / "kept.wav").samples16(), tone);

    // 48 kHz stereo 24-bit in the extensible layout, made speech-ready.
    Bytes stereo;
    const std::size_t frames = 48000 / 2;
    for (std::size_t n = 0; n < frames; ++n) {
        const auto value =
            static_cast<std::int32_t>(std::lround(0.5 * 8388607 * std::sin(2 * std::numbers::pi * 440 * n / 48000.0)));
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 3; ++i) stereo.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    const std::string source = folder.write(
        "studio.wav",
        wavLayoutBytes({.extensible = true, .channels = 2, .sampleRate = 48000, .bitsPerSample = 24}, stereo));
    const ProgramRun run = runProgram({rs, "-r", "8000", "-c", "1", "-b", "16", source, folder.file("r_studio.wav")});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    const WavFile wave = readWavFile(folder / "r_studio.wav");
    EXPECT_EQ(wave.bytes.substr(0, 44), expectedCanonicalHeader(8000, 1, 16, 8000));
    EXPECT_NEAR(signChanges(wave.samples16()), 2 * 440 * 0.5, 4);
    EXPECT_NEAR(rootMeanSquare(wave.samples16()), 0.5 * 32767 / std::sqrt(2.0), 0.03 * 11585);
}

TEST(Resampler, ADestinationThatIsTheSourceOrNoRegularFileIsRefusedAndLeftAsItWas) {
    ScratchFolder folder;
    const auto source = folder / "s.wav";
    makeTone(source, 44100, 2, 16, 0.5);
    const Bytes original = readFileBytes(source);
    ASSERT_EQ(symlink(source.c_str(), folder.file("link.wav").c_str()), 0);
    ASSERT_EQ(link(source.c_str(), folder.file("hard.wav").c_str()), 0);
    for (const char* name : {"s.wav", "link.wav", "hard.wav"}) {
        const ProgramRun run =
            runProgram({rs, "-r", "8000", "-c", "1", "-b", "16", source.string(), folder.file(name)});
        EXPECT_EQ(run.exitStatus, 1) << name;
        EXPECT_NE(run.standardError.find(folder.file(name) + " is the source itself"), std::string::npos)
            << run.standardError;
    }
    EXPECT_EQ(readFileBytes(source), original);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.wav"));
    EXPECT_EQ(std::filesystem::hard_link_count(source), 2u);

    FifoWatchdog fifo(folder / "fifo.wav");
    std::filesystem::create_directory(folder / "folder.wav");
    for (const std::string& destination : {fifo.file(), folder.file("folder.wav")}) {
        const ProgramRun run = runProgram({rs, "-r", "8000", source.string(), destination});
        EXPECT_EQ(run.exitStatus, 1) << destination;
        EXPECT_NE(run.standardError.find(destination + " is not a regular file"), std::string::npos)
            << run.standardError;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "folder.wav"));
    EXPECT_FALSE(fifo.released());
    EXPECT_EQ(entries(folder.path()),
              (std::vector<std::filesystem::path>{"fifo.wav", "folder.wav", "hard.wav", "link.wav", "s.wav"}));
}

TEST(Resampler, ASourceThatIsNoRegularFileIsRefusedWithoutWaitingOnIt) {
    ScratchFolder folder;
    FifoWatchdog fifo(folder / "x.wav");
    const ProgramRun run = runProgram({rs, "-r", "8000", fifo.file(), folder.file("out.wav")});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.standardError.find(fifo.file() + " is not a regular file"), std::string::npos) << run.standardError;
    EXPECT_FALSE(fifo.released()) << "rs waited on the FIFO";
    EXPECT_FALSE(std::filesystem::exists(folder / "out.wav"));
}

TEST(Resampler, AFullDiskFailsWithTheReasonAndKeepsTheOlderCopy) {
    SmallFileSystem disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.skipReason();
    ScratchFolder folder;
    const auto source = folder / "talk.wav";
    makeTone(source, 44100, 1, 16, 10);
    const std::vector<std::uint8_t> older = wavFileBytes(1, 8000, 16, std::vector<std::uint8_t>(100, 7));
    const std::string destination = disk.file("r_talk.wav");
    folder.write("older.wav", older);
    std::filesystem::copy_file(folder / "older.wav", destination);
    // Room for the header and a little sound, not for the 160,000 bytes of ten seconds.
    disk.fill(16 * 1024);

    const ProgramRun result = runProgram({rs, "-r", "8000", "-c", "1", "-b", "16", source.string(), destination});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.standardError.find(std::strerror(ENOSPC)), std::string::npos) << result.standardError;
    EXPECT_EQ(readFileBytes(destination), older);
    EXPECT_EQ(entries(disk.path()), (std::vector<std::filesystem::path>{"filler", "r_talk.wav"}));
}

TEST(Resampler, TheLongestNameAFolderTakesIsWrittenWhole) {
    ScratchFolder folder;
    const auto source = folder / "talk.wav";
    makeTone(source, 16000, 1, 16, 0.5);
    // Multi-byte letters up to the longest name, as a user's file names often are.
    std::string name;
    while (name.size() + 3 <= NAME_MAX - 4) name += "语";
    name += std::string(NAME_MAX - 4 - name.size(), 'x') + ".wav";
    ASSERT_EQ(name.size(), std::size_t{NAME_MAX});
    folder.write(name, {'o', 'l', 'd'});
    const ProgramRun result = runProgram({rs, "-r", "8000", source.string(), folder.file(name)});
    ASSERT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(readWavFile(folder / name).data.size(), 8000u);
    EXPECT_EQ(entries(folder.path()), (std::vector<std::filesystem::path>{"talk.wav", name}));
}

TEST(Resampler, ADestinationThatIsAPipeIsRefusedAndALinkIsWrittenThrough) {
    ScratchFolder folder;
    ScratchFolder elsewhere;
    const auto source = folder / "talk.wav";
    makeTone(source, 16000, 1, 16, 0.5);
    ASSERT_EQ(::mkfifo(folder.file("pipe.wav").c_str(), 0644), 0);
    const ProgramRun refused = runProgram({rs, "-r", "8000", source.string(), folder.file("pipe.wav")});
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_NE(refused.standardError.find("not a regular file"), std::string::npos) << refused.standardError;
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe.wav"));

    elsewhere.write("mine.wav", {'o', 'l', 'd'});
    std::filesystem::create_symlink(elsewhere.file("mine.wav"), folder / "link.wav");
    const ProgramRun written = runProgram({rs, "-r", "8000", source.string(), folder.file("link.wav")});
    ASSERT_EQ(written.exitStatus, 0) << written.standardError;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.wav"));
    EXPECT_EQ(readWavFile(elsewhere / "mine.wav").data.size(), 8000u);
    EXPECT_EQ(entries(elsewhere.path()), std::vector<std::filesystem::path>{"mine.wav"});
    EXPECT_EQ(entries(folder.path()), (std::vector<std::filesystem::path>{"link.wav", "pipe.wav", "talk.wav"}));
}
