#include <gtest/gtest.h>

#include "tests/support/Watchdog.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testsupport::installWatchdog();
    return RUN_ALL_TESTS();
}
