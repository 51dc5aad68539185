#include "shell/window/scene_watch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "shell/window/display_surface.h"
#include "shell/window/main_window.h"
#include "viewer_fixture.h"

namespace kv {
namespace {

// Lets the event loop run for `ms` milliseconds.
void spinFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the event loop until done() holds or ten seconds have passed.
bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// A file written in two parts with a pause well within the settling time
// is read once, whole; a file replaced by renaming another over it is
// still watched; nothing is read while the window is busy, and the watch
// asks again until it is not.
TEST(SceneWatchFiles, ReadsAFileOnceItHasSettled) {
    const test::ScratchFolder& dir = test::scratch();
    const std::string file = dir.path("a.3ds");
    test::writeFile(file, "first");
    std::vector<std::string> reads;
    bool ready = true;
    int asked = 0;  // how often the watch asked whether the window is ready
    SceneWatch watch([&] { reads.push_back(test::readFile(file)); },
                     [&] {
                         ++asked;
                         return ready;
                     },
                     [](const QString& f) { ADD_FAILURE() << "stopped at " << f.toStdString(); },
                     {}, 500);
    watch.setFiles({QString::fromStdString(file)});
    watch.setActive(true);
    spinFor(600);  // longer than the settling time
    EXPECT_TRUE(reads.empty()) << "nothing changed yet";

    test::writeFile(file, "second, part one");
    spinFor(100);  // a pause, a fifth of the settling time
    std::ofstream(file, std::ios::app) << " and part two";
    ASSERT_TRUE(spinUntil([&] { return !reads.empty(); }));
    EXPECT_EQ(reads, std::vector<std::string>{"second, part one and part two"});

    for (const std::string text : {"third, by rename", "fourth, by rename again"}) {
        const size_t before = reads.size();
        test::writeFile(dir.path("tmp"), text);
        std::filesystem::rename(dir.path("tmp"), file);
        ASSERT_TRUE(spinUntil([&] { return reads.size() > before; })) << text;
        EXPECT_EQ(reads.back(), text);
    }

    ready = false;
    asked = 0;
    std::ofstream(file, std::ios::app) << ", fifth";
    ASSERT_TRUE(spinUntil([&] { return asked >= 2; })) << "the watch never asked";
    EXPECT_EQ(reads.size(), 3u) << "read while busy";
    ready = true;
    ASSERT_TRUE(spinUntil([&] { return reads.size() > 3; }));
    EXPECT_EQ(reads, (std::vector<std::string>{"second, part one and part two", "third, by rename",
                                               "fourth, by rename again",
                                               "fourth, by rename again, fifth"}));
}

// A folder the system will not watch (one that may not be read) is stood
// in for by the folder above it; once it may be read again (its mode
// changes, which the folder above sees) it is watched itself, and a
// change of the file in it is read. Nothing stops the watch meanwhile.
TEST(SceneWatchFiles, AFolderThatCannotBeWatchedIsTakenBackWhenItCan) {
    const test::ScratchFolder& dir = test::scratch();
    std::filesystem::create_directories(dir.path("a/b"));
    const std::string file = dir.path("a/b/s.3ds");
    test::writeFile(file, "first");
    const QString locked = QString::fromStdString(dir.path("a/b"));
    bool refusing = true;
    std::vector<std::string> reads;
    SceneWatch watch([&] { reads.push_back(test::readFile(file)); }, [] { return true; },
                     [](const QString& f) { ADD_FAILURE() << "stopped at " << f.toStdString(); },
                     [&](const QString& path) { return !(refusing && path.startsWith(locked)); });
    watch.setFiles({QString::fromStdString(file)});
    watch.setActive(true);
    ASSERT_TRUE(watch.active());

    refusing = false;
    std::filesystem::permissions(dir.path("a/b"), std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::add);
    ASSERT_TRUE(spinUntil([&] { return watch.settling(); }))
        << "the folder above did not see the locked one change";
    ASSERT_TRUE(spinUntil([&] { return !watch.settling(); }));
    EXPECT_TRUE(reads.empty()) << "nothing in the files changed";

    test::writeFile(file, "second");
    ASSERT_TRUE(spinUntil([&] { return !reads.empty(); })) << "the change was not seen";
    EXPECT_EQ(reads, std::vector<std::string>{"second"});
    EXPECT_TRUE(watch.active());
}

// A texture of a scene: a red BMP of 2 x 2 pixels, or blue.
void writeTexture(const std::string& path, QRgb colour) {
    QImage tex(2, 2, QImage::Format_RGB888);
    tex.fill(colour);
    ASSERT_TRUE(tex.save(QString::fromStdString(path), "BMP"));
}

using Watching = Viewer;

// Reload on Change reads the scene again when it or its texture changes;
// a broken file keeps the scene shown and says so once, however often it
// is saved broken; the next good file is read again. Switched off it reads
// nothing; switched on again it reads what changed meanwhile.
TEST_F(Watching, ReloadsOnChangeAndTellsAFailureOnce) {
    MainWindow& w = start();
    State& s = w.state();
    writeTexture(dir_->path("tex.bmp"), qRgb(255, 0, 0));
    const std::string file = scene("w.3ds", "0 0 0\r\ntex.bmp (1)\r\n0 0 0 1 0 0 0 1 0 1 1 0\r\n");
    ASSERT_TRUE(w.scenes().openFile(QString::fromStdString(file), true));
    w.menu().ReloadOnChange1->trigger();
    ASSERT_TRUE(w.watching().watch().active());
    EXPECT_EQ(
        w.watching().watch().files(),
        (QStringList{QString::fromStdString(file), QString::fromStdString(dir_->path("tex.bmp"))}));
    // Texels are read with at(): indexing a texture marks it written, a write
    // the running render thread would race with.
    EXPECT_EQ(s.b[1].at(0, 0), 0xFF0000u);

    writeTexture(dir_->path("tex.bmp"), qRgb(0, 0, 255));
    ASSERT_TRUE(spinUntil([&] { return s.b[1].at(0, 0) == 0x0000FFu; }))
        << "the texture was not read again";

    test::writeFile(
        file, "0 0 0\r\n//0 255 0 (2)\r\n0 0 0 1 0 0 0 1 0 1 1 0\r\n1 1 1 2 1 1 1 2 1 2 2 1\r\n");
    ASSERT_TRUE(spinUntil([&] { return s.p == 2; })) << "the scene was not read again";
    EXPECT_FALSE(s.ssp) << "a running renderer runs on";
    EXPECT_EQ(w.watching().watch().files(), QStringList{QString::fromStdString(file)});

    // Each read on change ends with a line in the log.
    const auto readsLogged = [&] {
        const std::vector<std::string> l = log();
        return std::count_if(l.begin(), l.end(),
                             [](const std::string& x) { return x == "Read on change : w.3ds"; });
    };
    for (int save = 0; save < 3; ++save) {
        const auto before = readsLogged();
        test::writeFile(file, "0 0 0\r\n//0 255 0 (1)\r\n0 0 x\r\n");
        ASSERT_TRUE(spinUntil([&] { return readsLogged() > before; })) << "save " << save;
    }
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0], "Invalid numeric input\n" + file + ", line 3");
    EXPECT_EQ(s.p, 2) << "the scene shown stays";

    test::writeFile(file, "0 0 0\r\n//0 255 0 (1)\r\n0 0 0 1 0 0 0 1 0 1 1 0\r\n");
    ASSERT_TRUE(spinUntil([&] { return s.p == 1; }));
    test::writeFile(file, "0 0 0\r\n//0 255 0 (1)\r\n0 0 x\r\n");
    ASSERT_TRUE(spinUntil([&] { return warnings_.size() == 2; }))
        << "a failure after a good read is told";

    w.menu().ReloadOnChange1->trigger();  // off
    EXPECT_FALSE(w.watching().watch().active());
    test::writeFile(
        file, "0 0 0\r\n//0 255 0 (2)\r\n0 0 0 1 0 0 0 1 0 1 1 0\r\n1 1 1 2 1 1 1 2 1 2 2 1\r\n");
    spinFor(500);
    EXPECT_EQ(s.p, 1);
    EXPECT_EQ(warnings_.size(), 2u) << "read while off";

    // A file changed while the watch was off is read once it is on again.
    w.menu().ReloadOnChange1->trigger();  // on
    ASSERT_TRUE(spinUntil([&] { return s.p == 2; })) << "the change made while off was missed";
}

// The scene's folder, and the one above it, removed: the read on change
// fails and says so, and the nearest folder that is left is watched. Made
// again with a new scene, the folders are watched again and the scene is
// read; later changes are read as before.
TEST_F(Watching, TakesTheWatchBackWhenTheScenesFolderReturns) {
    MainWindow& w = start();
    State& s = w.state();
    const std::string one = "0 0 0\r\n//0 255 0 (1)\r\n0 0 0 1 0 0 0 1 0 1 1 0\r\n";
    const std::string two =
        "0 0 0\r\n//0 255 0 (2)\r\n0 0 0 1 0 0 0 1 0 1 1 0\r\n"
        "1 1 1 2 1 1 1 2 1 2 2 1\r\n";
    std::filesystem::create_directories(dir_->path("top/scn"));
    const std::string file = scene("top/scn/w.3ds", one);
    ASSERT_TRUE(w.scenes().openFile(QString::fromStdString(file), true));
    w.watching().setWatching(true);
    ASSERT_EQ(s.p, 1);

    std::filesystem::remove_all(dir_->path("top"));
    ASSERT_TRUE(spinUntil([&] { return !warnings_.empty(); })) << "the removal was not seen";
    EXPECT_EQ(warnings_[0].rfind("File not found", 0), 0u) << warnings_[0];
    EXPECT_EQ(s.p, 1) << "the scene shown stays";

    std::filesystem::create_directories(dir_->path("top/scn"));
    test::writeFile(file, two);
    ASSERT_TRUE(spinUntil([&] { return s.p == 2; })) << "the folder came back unseen";
    test::writeFile(file, one);
    ASSERT_TRUE(spinUntil([&] { return s.p == 1; })) << "a later change was not read";
    EXPECT_TRUE(w.menu().ReloadOnChange1->isChecked());
    EXPECT_EQ(warnings_.size(), 1u);
}

// A watch that cannot go on (the system watches nothing more) says so
// once, clears its tick and reads nothing more; ticked again it tries
// again, and once the system watches again it reads what changed.
TEST_F(Watching, AWatchThatCannotGoOnSaysSoOnceAndClearsItsTick) {
    const auto refusing = std::make_shared<bool>(false);  // outlives the window
    mayWatch_ = [refusing](const QString&) { return !*refusing; };
    MainWindow& w = start();
    State& s = w.state();
    const std::string file =
        scene("c.3ds", "0 0 0\r\n//0 255 0 (1)\r\n0 0 0 1 0 0 0 1 0 1 1 0\r\n");
    ASSERT_TRUE(w.scenes().openFile(QString::fromStdString(file), true));
    w.menu().ReloadOnChange1->trigger();
    ASSERT_TRUE(w.watching().watch().active());

    *refusing = true;
    test::writeFile(file, "0 0 0\r\n");
    ASSERT_TRUE(spinUntil([&] { return !w.menu().ReloadOnChange1->isChecked(); }))
        << "the tick stayed";
    const std::string told = "Cannot watch '" + file + "' for changes: Reload on Change is off.";
    EXPECT_EQ(warnings_, std::vector<std::string>{told});
    EXPECT_FALSE(w.watching().watch().active());
    EXPECT_EQ(s.p, 1);

    w.menu().ReloadOnChange1->trigger();
    EXPECT_FALSE(w.menu().ReloadOnChange1->isChecked());
    EXPECT_EQ(warnings_, (std::vector<std::string>{told, told}));

    *refusing = false;
    w.menu().ReloadOnChange1->trigger();
    EXPECT_TRUE(w.menu().ReloadOnChange1->isChecked());
    ASSERT_TRUE(spinUntil([&] { return s.p == 0; })) << "the change made meanwhile was missed";
    EXPECT_EQ(warnings_.size(), 2u);
}

// A scene that names the viewer's own log as a texture: the log is not
// watched, under any name, since each read on change writes to it. A
// change of the scene is read once, and the log line that read writes
// (already in the system's queue of changes when the read is over) starts
// no wait for another.
TEST_F(Watching, TheViewersOwnLogNeverStartsARead) {
    MainWindow& w = start();
    std::filesystem::create_directories(dir_->path("sub"));
    const std::string group = "../korvane.log (1)\r\n0 0 0 1 0 0 0 1 0 1 1 0\r\n";
    const std::string file = scene("sub/w.3ds", "0 0 0\r\n" + group);
    std::filesystem::create_symlink("korvane.log", dir_->path("log_link"));
    ASSERT_TRUE(w.scenes().openFile(QString::fromStdString(file), true));
    w.watching().setWatching(true);
    const auto watched = [&] { return w.watching().watch().files().join('\n').toStdString(); };
    EXPECT_EQ(watched(), file);

    const auto readsLogged = [&] {
        const std::vector<std::string> l = log();
        return std::count(l.begin(), l.end(), "Read on change : w.3ds");
    };
    for (const std::string texture : {"../korvane.log", "../log_link"}) {
        const auto before = readsLogged();
        test::writeFile(file,
                        "0 0 0\r\n" + texture + " (1)\r\n0 0 0 1 0 0 0 1 0 1 1 0\r\n" + group);
        ASSERT_TRUE(spinUntil([&] { return readsLogged() > before; })) << texture;
        EXPECT_EQ(w.state().p, 2);
        EXPECT_EQ(watched(), file) << texture;
        for (int i = 0; i < 10 && !w.watching().watch().settling(); ++i)
            QApplication::processEvents();
        EXPECT_FALSE(w.watching().watch().settling())
            << "the log's own line started a wait: " << texture;
    }
}

// Switched on again, the watch waits for nothing when the file was read
// by Reload after it changed; it does when it changed after that.
TEST_F(Watching, SwitchedOnComparesWithTheLastRead) {
    MainWindow& w = start();
    const std::string file =
        scene("r.3ds", "0 0 0\r\n//0 255 0 (1)\r\n0 0 0 1 0 0 0 1 0 1 1 0\r\n");
    ASSERT_TRUE(w.scenes().openFile(QString::fromStdString(file)));
    test::writeFile(file, "0 0 0\r\n");
    w.scenes().reload();
    ASSERT_EQ(w.state().p, 0);
    w.watching().setWatching(true);
    EXPECT_FALSE(w.watching().watch().settling()) << "the file read by Reload counts as changed";
    w.watching().setWatching(false);
    test::writeFile(file, "0 0 0\r\n//0 255 0 (1)\r\n0 0 0 1 0 0 0 1 0 1 1 0\r\n");
    w.watching().setWatching(true);
    EXPECT_TRUE(w.watching().watch().settling());
    ASSERT_TRUE(spinUntil([&] { return w.state().p == 1; }));
}

}  // namespace
}  // namespace kv
