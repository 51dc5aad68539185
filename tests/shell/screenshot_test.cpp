/*
 * Checks how a frame is saved as a picture, at two levels. The first tests call the save function
 * directly with made-up frames and read the files back, looking at pixels, format, progress calls,
 * links and special files. The window tests set the file choice, trigger the menu command, then
 * look at the file, the recorded warnings and the progress form. The failure cases share one rule:
 * what stood at the target before the save is still there afterwards.
 */
#include "shell/window/screenshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QImage>
#include <QProgressBar>
#include <QRegularExpression>
#include <filesystem>
#include <set>

#include "shell/window/display_surface.h"
#include "tests/support/full_disk.h"
#include "viewer_fixture.h"

namespace kv {
namespace {

// A new QImage of a given size has undefined pixels, so it has to be filled before a test can
// compare against it.
QImage solidFrame(int w, int h, QRgb c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

TEST(ScreenshotFile, SavesTheFrameAtItsSize) {
    const test::ScratchFolder& dir = test::scratch();
    QImage frame = solidFrame(640, 480, qRgb(255, 0, 0));
    // The far corner gets a colour of its own, because a picture saved upside down or mirrored
    // would look the same in plain red.
    frame.setPixel(639, 479, qRgb(1, 2, 3));
    std::vector<int> rows;
    for (const char* name : {"shot.bmp", "shot.PNG"}) {
        // Emptied for each format, so the checks on rows after the loop describe the last save
        // alone, the one to shot.PNG.
        rows.clear();
        const QString path = QString::fromStdString(dir.path(name));
        ASSERT_TRUE(saveScreenshot(frame, 640, 480, path, [&](int j) { rows.push_back(j); }))
            << name;
        const QImage back(path);
        ASSERT_EQ(back.size(), QSize(640, 480)) << name;
        EXPECT_EQ(back.pixel(0, 0), qRgb(255, 0, 0)) << name;
        EXPECT_EQ(back.pixel(639, 479), qRgb(1, 2, 3)) << name;
    }
    // Progress is not told for every row: calls at 0, 32, 64 and so on up to 448 make 448 / 32 + 1
    // = 15 for 480 rows.
    EXPECT_EQ(rows.front(), 0);
    EXPECT_EQ(rows.back(), 448);
    EXPECT_EQ(rows.size(), 15u);
    // One byte comes before the letters in the PNG signature, hence the offset of 1. The capital
    // ending must select PNG just as a small one would.
    EXPECT_EQ(test::readFile(dir.path("shot.PNG")).substr(1, 3), "PNG");
    EXPECT_EQ(test::readFile(dir.path("shot.bmp")).substr(0, 2), "BM");

    // Nothing shown yet: a black picture of the frame's size.
    ASSERT_TRUE(
        saveScreenshot(QImage(), 4, 3, QString::fromStdString(dir.path("none.bmp")), [](int) {}));
    // This is the last pixel of the 4 by 3 picture. Had the file not loaded, the position would be
    // out of range and the result not black, so the check also proves that a picture was written.
    EXPECT_EQ(QImage(QString::fromStdString(dir.path("none.bmp"))).pixel(3, 2), qRgb(0, 0, 0));
}

// Only a regular file, or a link to one, is replaced: a pipe, a device, a
// link to another process's pipe, a folder or a link loop is refused and
// stays what it was. A link to a regular file is written through: the file
// it names gets the picture (keeping its mode), the link stays.
TEST(ScreenshotFile, OnlyRegularFilesAreReplaced) {
    const test::ScratchFolder& dir = test::scratch();
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    namespace fs = std::filesystem;
    // Goes through this process's own descriptor table, so the link made from it leads to the
    // write end of a pipe that has no path of its own.
    const std::string fd = "/proc/self/fd/" + std::to_string(pipeEnds[1]);
    fs::create_directory(dir.path("folder"));
    const QImage frame = solidFrame(8, 6, qRgb(9, 8, 7));
    for (const std::string ending : {".bmp", ".png"}) {
        const auto at = [&](const std::string& name) { return dir.path(name + ending); };
        // Opening a FIFO just for writing waits for a reader, and there is none here, so a save
        // that tried it would hang the test instead of failing it.
        ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
        fs::create_symlink(fd, at("fd"));
        fs::create_directory(at("dir"));
        fs::create_symlink("folder", at("to_folder"));
        // The link names itself, so following it ends in an error and never reaches a file.
        fs::create_symlink("loop" + ending, at("loop"));
        std::vector<std::pair<std::string, fs::file_type>> refused = {
            {"pipe", fs::file_type::fifo},
            {"fd", fs::file_type::symlink},
            {"dir", fs::file_type::directory},
            {"to_folder", fs::file_type::symlink},
            {"loop", fs::file_type::symlink}};
        // A device node of its own (the superuser may make one): a null device.
        if (::mknod(at("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            refused.emplace_back("device", fs::file_type::character);
        for (const auto& [name, type] : refused) {
            EXPECT_FALSE(saveScreenshot(frame, 8, 6, QString::fromStdString(at(name)), [](int) {}))
                << at(name);
            // symlink_status does not follow links, so this sees the name itself: a link replaced
            // by a regular file would show up here.
            EXPECT_EQ(fs::symlink_status(at(name)).type(), type) << at(name);
        }
        EXPECT_EQ(fs::read_symlink(at("fd")), fd);
    }
    // Both links to the folder were refused, and nothing was written inside it on the way.
    EXPECT_TRUE(fs::is_empty(dir.path("folder")));
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);

    fs::create_directory(dir.path("real"));
    for (const char* name : {"pic.bmp", "pic.png"}) {
        const std::string real = dir.path(std::string("real/") + name),
                          link = dir.path(std::string("link_") + name);
        test::writeFile(real, "old picture");
        // Set explicitly so that the umask has no say. A replacement file made with default
        // permissions, often 0644, would then be told apart from the old one.
        ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
        fs::create_symlink(std::string("real/") + name, link);
        ASSERT_TRUE(saveScreenshot(frame, 8, 6, QString::fromStdString(link), [](int) {})) << name;
        EXPECT_TRUE(fs::is_symlink(link)) << name;
        EXPECT_EQ(fs::read_symlink(link), std::string("real/") + name);
        EXPECT_EQ(QImage(QString::fromStdString(real)).pixel(7, 5), qRgb(9, 8, 7)) << name;
        // stat follows links, but real is the file's own path, so this reads the mode of the file
        // that got the picture.
        struct stat st {};
        ASSERT_EQ(::stat(real.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << name;
    }
    // A link to a name not yet there makes the file it names.
    fs::create_symlink("real/new.png", dir.path("link_new.png"));
    ASSERT_TRUE(
        saveScreenshot(frame, 8, 6, QString::fromStdString(dir.path("link_new.png")), [](int) {}));
    EXPECT_TRUE(fs::is_symlink(dir.path("link_new.png")));
    EXPECT_EQ(QImage(QString::fromStdString(dir.path("real/new.png"))).pixel(0, 0), qRgb(9, 8, 7));
    // Just pic.bmp, pic.png and new.png: a temporary file left behind by one of the saves would
    // make it four.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path("real")), fs::directory_iterator()), 3);
}

TEST(ScreenshotFile, NamesHaveFourRandomDigits) {
    // A fixed seed gives the same 20 names on each run, so the count below cannot pass one time
    // and fail the next.
    std::minstd_rand random(7);
    const QRegularExpression form("^korvanE_[0-9]{4}\\.bmp$");
    std::set<QString> names;
    for (int i = 0; i < 20; ++i) {
        const QString n = screenshotName(random);
        EXPECT_TRUE(form.match(n).hasMatch()) << n.toStdString();
        names.insert(n);
    }
    // The set drops repeats. Four digits allow 10000 names, so a few of the 20 may coincide, but a
    // generator that is stuck would leave just one.
    EXPECT_GT(names.size(), 15u);
}

using Screenshot = Viewer;

TEST_F(Screenshot, CommandSavesTheShownFrame) {
    MainWindow& w = start();
    w.state().opMethod = 1;
    w.state().opSolid = 0xFF0000;
    w.Button1Click();
    // The frame is drawn while events are handled, so the test waits for one to be shown before
    // saving; otherwise there might be no red picture to save.
    ASSERT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() >= 1; }));
    saveChoice_ = QString::fromStdString(dir_->path("shot.bmp"));
    w.menu().Screenshot1->trigger();
    // The command has run to its end when trigger() returns, so the results can be checked without
    // waiting again.
    ASSERT_EQ(proposed_.size(), 1u);
    EXPECT_TRUE(proposed_[0].starts_with("korvanE_"));
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(warnings_.empty());
    const QImage shot(saveChoice_);
    ASSERT_EQ(shot.size(), QSize(435, 326));
    EXPECT_EQ(shot.pixel(200, 100), qRgb(255, 0, 0));
    EXPECT_FALSE(form4_->isVisible());
    // The bar counts rows from 0, so a picture of 326 rows ends at 325.
    EXPECT_EQ(form4_->ProgressBar1->maximum(), 325);

    saveChoice_.clear();  // cancelled: nothing happens
    w.menu().Screenshot1->trigger();
    EXPECT_TRUE(messages_.empty());
}

TEST_F(Screenshot, FailureSaysSoAndLeavesFilesAlone) {
    MainWindow& w = start();
    std::filesystem::create_directory(dir_->path("locked"));
    test::writeFile(dir_->path("locked/old.bmp"), "old picture");
    // A target whose folder cannot take the temporary file: a name under a
    // plain file, which no user can write to.
    saveChoice_ = QString::fromStdString(dir_->path("locked/old.bmp/shot.bmp"));
    w.menu().Screenshot1->trigger();
    // Comparing the whole list also rules out a second warning for the same failure.
    EXPECT_EQ(warnings_, std::vector<std::string>{"Screenshot FAILED!"});
    EXPECT_EQ(test::readFile(dir_->path("locked/old.bmp")), "old picture");
    EXPECT_FALSE(form4_->isVisible());

    // A full disk: the old picture stays whole.
    warnings_.clear();
    std::filesystem::create_directory(dir_->path("disk"));
    test::FullDisk disk(dir_->path("disk"));
    // The old picture has to be written before the disk is filled, while there is still room for
    // it.
    test::writeFile(dir_->path("disk/shot.png"), "old picture");
    disk.fill();
    saveChoice_ = QString::fromStdString(dir_->path("disk/shot.png"));
    w.menu().Screenshot1->trigger();
    EXPECT_EQ(warnings_, std::vector<std::string>{"Screenshot FAILED!"});
    EXPECT_EQ(test::readFile(dir_->path("disk/shot.png")), "old picture");
    disk.empty();

    // A read-only folder (the superuser writes to it all the same).
    if (::geteuid() == 0) return;
    warnings_.clear();
    // Mode 0555 still lets the folder be listed and its file read, and old.bmp itself stays
    // writable. The save must fail because the folder takes no new entry, not fall back to
    // overwriting the picture in place.
    ASSERT_EQ(::chmod(dir_->path("locked").c_str(), 0555), 0);
    saveChoice_ = QString::fromStdString(dir_->path("locked/old.bmp"));
    w.menu().Screenshot1->trigger();
    EXPECT_EQ(warnings_, std::vector<std::string>{"Screenshot FAILED!"});
    EXPECT_EQ(test::readFile(dir_->path("locked/old.bmp")), "old picture");
    // One entry, old.bmp, means that the failed save left no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_->path("locked")),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace kv
