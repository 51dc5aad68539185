// The window tests run on Qt's offscreen platform unless told otherwise,
// each in a scratch folder of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/scratch_folder.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    kv::test::giveEachTestAScratchFolder();
    return RUN_ALL_TESTS();
}
