#include <gtest/gtest.h>

#include "activity_test.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    jnitest::destroyJvm();
    return status;
}
