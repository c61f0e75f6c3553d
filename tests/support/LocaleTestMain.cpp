#include "EnvironmentLocale.h"

#include <gtest/gtest.h>

// Tests without a window still run in the locale of their environment, as the program does
// (the window toolkit takes it from the environment at start), so a number text that
// depended on the C library's locale shows in a run under a comma locale.
int main(int argc, char** argv) {
    if (!testing_support::useEnvironmentLocale())
        return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
