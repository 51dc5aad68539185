#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

namespace kv {
namespace {

int countColour(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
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

// Light pixels where the frame sits in a picture of the initial window
// (435 x 326 at left 50, one pixel below the menu bar, the client area
// being 328 pixels high).
int lightInFrame(const QImage& window) {
    int n = 0;
    for (int y = window.height() - 327; y < window.height() - 1; ++y)
        for (int x = 50; x < 50 + 435; ++x) n += qGray(window.pixel(x, y)) > 128;
    return n;
}

// Whether `part` appears in `whole` with its left edge at column x, at
// some row.
bool containsAt(const QImage& whole, const QImage& part, int x) {
    const QImage w = whole.convertToFormat(QImage::Format_RGB32);
    const QImage p = part.convertToFormat(QImage::Format_RGB32);
    for (int y0 = 0; y0 + p.height() <= w.height(); ++y0) {
        bool same = true;
        for (int y = 0; y < p.height() && same; ++y)
            for (int i = 0; i < p.width() && same; ++i)
                same = w.pixel(x + i, y0 + y) == p.pixel(i, y);
        if (same) return true;
    }
    return false;
}

// The real program on a virtual X display, driven with the keyboard and
// the mouse: it shows the scene from the command line, turns it after
// SPACE, turns the still scene with a drag, draws outlines after L, opens
// a second scene through File, Open, takes the gradient background, shows
// the frame centred on black in full screen and leaves it with Escape,
// saves a screenshot equal to the screen, and the same one with the key
// help and frame rate on the screen, shows statistics that move on,
// paints the loading window while a texture loads, and closes through
// File, Exit, logging the scale last. Run again with --watch, it shows a
// rewritten scene, and a broken one with one message box. Started by the
// desktop entry's command, it draws a file at once, and without one shows
// the empty window's hint and the key help.
TEST(ViewerUnderXvfb, ShowsTurnsOutlinesOpensAndCloses) {
    const test::ScratchFolder& dir = test::scratch();
    test::writeFile(dir.path("first.3ds"), test::squaresScene());
    test::writeFile(dir.path("second.3ds"),
                    "0 0 0\r\n//255 0 0 (1)\r\n-5 -5 0 5 -5 0 -5 5 0 5 5 0\r\n");
    // A picture texture, whose load the script holds while it looks at
    // the loading window.
    QImage held(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < held.height(); ++y)
        for (int x = 0; x < held.width(); ++x)
            held.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x ^ y) % 256));
    ASSERT_TRUE(held.save(QString::fromStdString(dir.path("held.jpg")), "JPEG", 95));
    test::writeFile(dir.path("held.3ds"),
                    "0 0 0\r\nheld.jpg (1)\r\n-5 -5 0 5 -5 0 -5 5 0 5 5 0\r\n");
    test::writeFile(dir.path("watched.3ds"),
                    "0 0 0\r\n//255 0 0 (1)\r\n-5 -5 0 5 -5 0 -5 5 0 5 5 0\r\n");
    test::writeFile(dir.path("watched_next.3ds"),
                    "0 0 0\r\n//0 0 255 (1)\r\n-5 -5 0 5 -5 0 -5 5 0 5 5 0\r\n");
    const std::string cmd = test::privateSettings() + " bash " + KV_DRIVE_VIEWER + " " +
                            KV_KORVANE_BIN + " " + dir.path("") + " " + KV_SOURCE_DIR +
                            "/packaging/desktop/korvane.desktop > " + dir.path("drive.out") +
                            " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << test::readFile(dir.path("drive.out"));
    EXPECT_EQ(test::readFile(dir.path("status")), "0\n");

    const QImage run1(QString::fromStdString(dir.path("running1.png")));
    const QImage run2(QString::fromStdString(dir.path("running2.png")));
    ASSERT_FALSE(run1.isNull());
    EXPECT_GT(countDrawn(run1), 500) << "the frame is empty";
    EXPECT_NE(run1, run2) << "the scene does not turn";

    const QImage drag1(QString::fromStdString(dir.path("drag1.png")));
    const QImage drag2(QString::fromStdString(dir.path("drag2.png")));
    ASSERT_FALSE(drag1.isNull());
    EXPECT_NE(drag1, drag2) << "the drag did not turn the still scene";

    const QImage lines(QString::fromStdString(dir.path("outlines.png")));
    EXPECT_GT(countColour(lines, qRgb(0x00, 0xFA, 0x00)), 100) << "no outlines in gColor";

    const QImage second(QString::fromStdString(dir.path("second.png")));
    EXPECT_GT(countColour(second, qRgb(255, 0, 0)), 1000) << "the second scene is not shown";
    EXPECT_EQ(countColour(run1, qRgb(255, 0, 0)), 0);

    const QImage gradient(QString::fromStdString(dir.path("gradient.png")));
    EXPECT_GT(countColour(gradient, qRgb(0x6E, 0x2F, 0x05)), 400) << "no gradient top row";
    EXPECT_GT(countColour(gradient, qRgb(0x1A, 0x8D, 0x00)), 400) << "no gradient bottom row";

    // Full screen: the largest frame, centred on black; Escape brings the
    // window back as it was.
    const QImage full = QImage(QString::fromStdString(dir.path("fullscreen.png")))
                            .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(full.size(), QSize(1280, 1024));
    EXPECT_EQ(full.pixel(128, 128) & 0xFFFFFF, 0x6E2F05u) << "the frame's top left";
    EXPECT_EQ(full.pixel(1151, 895) & 0xFFFFFF, 0x1A8D00u) << "the frame's bottom right";
    for (const QPoint black :
         {QPoint(127, 128), QPoint(128, 127), QPoint(1152, 895), QPoint(1151, 896), QPoint(5, 5)})
        EXPECT_EQ(full.pixel(black) & 0xFFFFFF, 0u) << black.x() << "," << black.y();
    const QImage windowed(QString::fromStdString(dir.path("windowed.png")));
    EXPECT_EQ(windowed.size(), gradient.size());

    const QImage shot(QString::fromStdString(dir.path("shot.bmp")));
    const QImage frozen(QString::fromStdString(dir.path("frozen.png")));
    ASSERT_EQ(shot.size(), QSize(435, 326));
    EXPECT_TRUE(containsAt(frozen, shot, 50)) << "the screenshot is not what the screen shows";

    // The overlays are on the screen, not in the screenshot.
    EXPECT_EQ(test::readFile(dir.path("shot_overlay.bmp")), test::readFile(dir.path("shot.bmp")));
    const QImage overlaid(QString::fromStdString(dir.path("frozen_overlay.png")));
    ASSERT_EQ(overlaid.size(), frozen.size());
    EXPECT_NE(overlaid, frozen) << "no overlay on the screen";
    EXPECT_FALSE(containsAt(overlaid, shot, 50));

    const QImage stats1(QString::fromStdString(dir.path("stats1.png")));
    const QImage stats2(QString::fromStdString(dir.path("stats2.png")));
    ASSERT_FALSE(stats1.isNull());
    EXPECT_NE(stats1, stats2) << "the statistics do not move on";

    // Painted while the texture loads: mostly the dialogs' colour, with
    // the label's and the progress bar's darker pixels.
    const QImage loading(QString::fromStdString(dir.path("loading.png")));
    ASSERT_FALSE(loading.isNull());
    EXPECT_GT(countColour(loading, qRgb(0xAA, 0xAA, 0xCC)), loading.width() * loading.height() / 3)
        << "the loading window is not painted";

    // Watching: the rewritten scene, one box for a broken
    // file however often it is written, none after it was closed.
    const QImage watch1(QString::fromStdString(dir.path("watch1.png")));
    const QImage watch2(QString::fromStdString(dir.path("watch2.png")));
    EXPECT_GT(countColour(watch1, qRgb(255, 0, 0)), 1000);
    EXPECT_GT(countColour(watch2, qRgb(0, 0, 255)), 1000) << "the rewritten scene is not shown";
    EXPECT_EQ(countColour(watch2, qRgb(255, 0, 0)), 0);
    EXPECT_EQ(test::readFile(dir.path("boxes1")), "1\n");
    EXPECT_EQ(test::readFile(dir.path("boxes2")), "1\n");
    EXPECT_EQ(test::readFile(dir.path("boxes3")), "0\n");

    // Started as the desktop starts it: with a file the scene is drawn at
    // once, with no box asking for SPACE; without one the empty window
    // shows its hint (light text on the black surface), which its
    // screenshot leaves out, and the key help over it.
    EXPECT_GT(
        countColour(QImage(QString::fromStdString(dir.path("desktop_file.png"))), qRgb(255, 0, 0)),
        1000)
        << "the scene opened from the desktop is not drawn";
    EXPECT_EQ(test::readFile(dir.path("desktop_boxes")), "0\n");
    const int hint = lightInFrame(QImage(QString::fromStdString(dir.path("empty.png"))));
    EXPECT_GT(hint, 100) << "no hint in the empty window";
    const QImage emptyShot(QString::fromStdString(dir.path("empty_shot.bmp")));
    ASSERT_EQ(emptyShot.size(), QSize(435, 326));
    EXPECT_EQ(countColour(emptyShot, qRgb(0, 0, 0)), 435 * 326) << "the hint is in the screenshot";
    EXPECT_GT(lightInFrame(QImage(QString::fromStdString(dir.path("keyhelp.png")))), 5 * hint)
        << "no key help over the empty window";

#ifndef KV_SANITIZED
    // One frame per refresh: a still picture of a small scene costs little.
    const int stillCpu = std::stoi(test::readFile(dir.path("still_cpu")));
    EXPECT_LT(stillCpu, 40) << "percent of one core for a still picture";
#endif

    const std::vector<std::string> log = test::crlfLines(test::readFile(dir.path("korvane.log")));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Korvane log.");
    EXPECT_EQ(log.back(), "Scale : 243.75");
}

}  // namespace
}  // namespace kv
