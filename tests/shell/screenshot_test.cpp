#include <gtest/gtest.h>

#include <QImage>
#include <QProgressBar>
#include <set>
#include <QRegularExpression>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/window/display_surface.h"
#include "shell/window/screenshot.h"
#include "viewer_fixture.h"

namespace kv {
namespace {

QImage solidFrame(int w, int h, QRgb c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

TEST(ScreenshotFile, SavesTheFrameAtItsSize) {
    test::ScratchFolder dir("screenshot_file");
    QImage frame = solidFrame(640, 480, qRgb(255, 0, 0));
    frame.setPixel(639, 479, qRgb(1, 2, 3));
    std::vector<int> rows;
    for (const char* name : {"shot.bmp", "shot.PNG"}) {
        rows.clear();
        const QString path = QString::fromStdString(dir.path(name));
        ASSERT_TRUE(saveScreenshot(frame, 640, 480, path, [&](int j) { rows.push_back(j); })) << name;
        const QImage back(path);
        ASSERT_EQ(back.size(), QSize(640, 480)) << name;
        EXPECT_EQ(back.pixel(0, 0), qRgb(255, 0, 0)) << name;
        EXPECT_EQ(back.pixel(639, 479), qRgb(1, 2, 3)) << name;
    }
    EXPECT_EQ(rows.front(), 0);
    EXPECT_EQ(rows.back(), 448);
    EXPECT_EQ(rows.size(), 15u);
    EXPECT_EQ(test::readText(dir.path("shot.PNG")).substr(1, 3), "PNG");
    EXPECT_EQ(test::readText(dir.path("shot.bmp")).substr(0, 2), "BM");

    // Nothing shown yet: a black picture of the frame's size.
    ASSERT_TRUE(saveScreenshot(QImage(), 4, 3, QString::fromStdString(dir.path("none.bmp")), [](int) {}));
    EXPECT_EQ(QImage(QString::fromStdString(dir.path("none.bmp"))).pixel(3, 2), qRgb(0, 0, 0));
}

TEST(ScreenshotFile, NamesHaveFourRandomDigits) {
    std::minstd_rand random(7);
    const QRegularExpression form("^korvanE_[0-9]{4}\\.bmp$");
    std::set<QString> names;
    for (int i = 0; i < 20; ++i) {
        const QString n = screenshotName(random);
        EXPECT_TRUE(form.match(n).hasMatch()) << n.toStdString();
        names.insert(n);
    }
    EXPECT_GT(names.size(), 15u);
}

using Screenshot = Viewer;

TEST_F(Screenshot, CommandSavesTheShownFrame) {
    MainWindow& w = start();
    w.state().opMethod = 1;
    w.state().opSolid = 0xFF0000;
    w.Button1Click();
    ASSERT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() >= 1; }));
    saveChoice_ = QString::fromStdString(dir_->path("shot.bmp"));
    w.menu().Screenshot1->trigger();
    ASSERT_EQ(proposed_.size(), 1u);
    EXPECT_TRUE(proposed_[0].starts_with("korvanE_"));
    EXPECT_TRUE(messages_.empty());
    const QImage shot(saveChoice_);
    ASSERT_EQ(shot.size(), QSize(435, 326));
    EXPECT_EQ(shot.pixel(200, 100), qRgb(255, 0, 0));
    EXPECT_FALSE(form4_->isVisible());
    EXPECT_EQ(form4_->ProgressBar1->maximum(), 325);

    saveChoice_.clear();  // cancelled: nothing happens
    w.menu().Screenshot1->trigger();
    EXPECT_TRUE(messages_.empty());
}

TEST_F(Screenshot, FailureSaysSoAndLeavesFilesAlone) {
    MainWindow& w = start();
    std::filesystem::create_directory(dir_->path("locked"));
    test::writeText(dir_->path("locked/old.bmp"), "old picture");
    // A target whose folder cannot take the temporary file: a name under a
    // plain file, which no user can write to.
    saveChoice_ = QString::fromStdString(dir_->path("locked/old.bmp/shot.bmp"));
    w.menu().Screenshot1->trigger();
    EXPECT_EQ(messages_, std::vector<std::string>{"Screenshot FAILED!"});
    EXPECT_EQ(test::readText(dir_->path("locked/old.bmp")), "old picture");
    EXPECT_FALSE(form4_->isVisible());

    // A read-only folder (the superuser writes to it all the same).
    if (::geteuid() == 0) return;
    messages_.clear();
    ASSERT_EQ(::chmod(dir_->path("locked").c_str(), 0555), 0);
    saveChoice_ = QString::fromStdString(dir_->path("locked/old.bmp"));
    w.menu().Screenshot1->trigger();
    EXPECT_EQ(messages_, std::vector<std::string>{"Screenshot FAILED!"});
    EXPECT_EQ(test::readText(dir_->path("locked/old.bmp")), "old picture");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_->path("locked")),
                            std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace kv
