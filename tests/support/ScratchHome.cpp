#include "tests/support/ScratchHome.h"

namespace testsupport {

ScratchHome::ScratchHome() : home_("HOME", folder_.path().string()) {}

}  // namespace testsupport
