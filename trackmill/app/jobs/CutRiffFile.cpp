#include "trackmill/app/jobs/CutRiffFile.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

bool IsCutRiffFile(const std::string& FileName) {
    std::ifstream file(FileName, std::ios::binary | std::ios::ate);
    if (!file) return false;
    const std::streamoff size = file.tellg();
    std::array<unsigned char, 8> head{};
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(head.data()), head.size()) || std::memcmp(head.data(), "RIFF", 4) != 0)
        return false;
    const std::uint32_t riffSize = head[4] | head[5] << 8 | head[6] << 16 | static_cast<std::uint32_t>(head[7]) << 24;
    return size < static_cast<std::streamoff>(riffSize) + 8;
}
