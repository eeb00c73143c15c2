#include "trackmill/app/jobs/ChildReasonText.h"

#include <cstring>

#include "platform/win/SystemErrorText.h"

namespace {

// Above every error number the C library names.
constexpr int ErrorNumbers = 256;

}  // namespace

std::string ChildReasonText(const std::string& line) {
    for (int error = 1; error < ErrorNumbers; ++error) {
        // The untranslated text, as a child that never chose a locale writes it.
        const char* english = strerrordesc_np(error);
        if (english == nullptr) continue;
        const std::string reason = std::string(": ") + english;
        if (line.size() < reason.size() || line.compare(line.size() - reason.size(), reason.size(), reason) != 0)
            continue;
        return line.substr(0, line.size() - reason.size() + 2) + win::SystemErrorText(error);
    }
    return line;
}
