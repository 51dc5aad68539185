#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell_test_support.h"

namespace kv {
namespace {

int countColour(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// Pixels that are neither black nor the window's grey, below the menu bar.
int countDrawn(const QImage& img) {
    int n = 0;
    for (int y = 30; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            n += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
        }
    return n;
}

// The real program on a virtual X display, driven with the keyboard: it
// shows the scene from the command line, turns it after SPACE, draws
// outlines after L, opens a second scene through File, Open, and closes
// through File, Exit, logging the scale last.
TEST(ViewerUnderXvfb, ShowsTurnsOutlinesOpensAndCloses) {
    test::ScratchFolder dir("viewer_xvfb");
    test::writeText(dir.path("first.3ds"), test::squaresScene());
    test::writeText(dir.path("second.3ds"),
                    "0 0 0\r\n//255 0 0 (1)\r\n-5 -5 0 5 -5 0 -5 5 0 5 5 0\r\n");
    const std::string cmd = std::string("bash ") + KV_DRIVE_VIEWER + " " + KV_KORVANE_BIN + " " + dir.path("") +
                            " > " + dir.path("drive.out") + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << test::readText(dir.path("drive.out"));
    EXPECT_EQ(test::readText(dir.path("status")), "0\n");

    const QImage run1(QString::fromStdString(dir.path("running1.png")));
    const QImage run2(QString::fromStdString(dir.path("running2.png")));
    ASSERT_FALSE(run1.isNull());
    EXPECT_GT(countDrawn(run1), 500) << "the frame is empty";
    EXPECT_NE(run1, run2) << "the scene does not turn";

    const QImage lines(QString::fromStdString(dir.path("outlines.png")));
    EXPECT_GT(countColour(lines, qRgb(0x00, 0xFA, 0x00)), 100) << "no outlines in gColor";

    const QImage second(QString::fromStdString(dir.path("second.png")));
    EXPECT_GT(countColour(second, qRgb(255, 0, 0)), 1000) << "the second scene is not shown";
    EXPECT_EQ(countColour(run1, qRgb(255, 0, 0)), 0);

    const std::vector<std::string> log = test::crlfLines(test::readText(dir.path("korvane.log")));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Korvane log.");
    EXPECT_EQ(log.back(), "Scale : 243.75");
}

}  // namespace
}  // namespace kv
