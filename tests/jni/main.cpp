#include <gtest/gtest.h>

#include "activity_test.h"

#if defined(__SANITIZE_ADDRESS__)
// The VM keeps its own memory until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    jnitest::destroyJvm();
    return status;
}
