// The test programs' entry: each test runs in a scratch folder of its own.
#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    kv::test::giveEachTestAScratchFolder();
    return RUN_ALL_TESTS();
}
