// The resampler's WAV reader (every PCM layout, plain and extensible) on any bytes: the header is read, then every
// frame, in blocks as rs reads them.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "FuzzInputFile.h"
#include "tools/rs/WaveSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WaveSource source(fuzzing::WriteInputFile(data, size, ".wav"));
    if (source.failed()) return 0;
    std::vector<float> values;
    const std::int64_t block = std::clamp<std::int64_t>(65536 / source.frameBytes(), 1, 8192);
    for (std::int64_t read = 0; read < source.frames();) {
        const std::int64_t count = std::min(block, source.frames() - read);
        if (!source.read(count, values)) break;
        read += count;
    }
    return 0;
}
