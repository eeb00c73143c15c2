#include "platform/framework/StringRoutines.h"

#include <algorithm>

namespace framework {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

char32_t Capital(char32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

std::string Trim(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::size_t Pos(const std::string& part, const std::string& text) {
    if (part.empty()) return 0;
    const std::size_t found = text.find(part);
    return found == std::string::npos ? 0 : found + 1;
}

std::string Copy(const std::string& text, std::ptrdiff_t index, std::ptrdiff_t count) {
    const auto size = static_cast<std::ptrdiff_t>(text.size());
    const std::ptrdiff_t start = std::max<std::ptrdiff_t>(index, 1) - 1;
    if (count < 1 || start >= size) return {};
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(std::min(count, size - start)));
}

std::string EncodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

bool BeginsWith(const std::string& text, char32_t character) {
    const std::string wanted = EncodeUtf8(Capital(character));
    if (text.empty() || wanted.empty()) return false;
    return static_cast<char>(Capital(static_cast<unsigned char>(text[0]))) == wanted[0] &&
           text.compare(1, wanted.size() - 1, wanted, 1) == 0;
}

}  // namespace framework
