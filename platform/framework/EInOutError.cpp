#include "platform/framework/EInOutError.h"

#include "platform/win/SystemErrorText.h"

namespace framework {

EInOutError::EInOutError(const std::string& what, int errorCode)
    : Exception(what + ": " + win::SystemErrorText(errorCode)), errorCode_(errorCode) {}

}  // namespace framework
