#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "render/render_thread.h"
#include "shell/window/display_surface.h"
#include "viewer_fixture.h"

namespace kv {
namespace {

std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Threads of this process that carry its own name, as threads started with
// std::thread do; Qt names the threads of its pools.
int plainThreadCount() {
    const std::string own = firstLine("/proc/self/comm");
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
        n += firstLine((e.path() / "comm").string()) == own;
    return n;
}

// Ends the process if the operation counter stops moving: a deadlock fails
// the test instead of hanging the suite.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              long seen = -1;
              auto last = std::chrono::steady_clock::now();
              while (!done_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  const long now = ops_.load();
                  if (now != seen) {
                      seen = now;
                      last = std::chrono::steady_clock::now();
                  } else if (std::chrono::steady_clock::now() - last > limit) {
                      std::fprintf(stderr, "watchdog: no progress after operation %ld\n", now);
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        done_ = true;
        thread_.join();
    }
    void tick() { ++ops_; }

private:
    std::atomic<long> ops_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

using ThreadChurn = Viewer;

// Thousands of user actions in random order while the render thread draws:
// resizes, SPACE, moves, scene opens (good, failing and slow ones), option and
// quality switches, background changes and screenshots. Nothing races,
// nothing deadlocks, every action returns within its bound, frames keep
// coming, and no thread is left behind.
TEST_F(ThreadChurn, RandomUserActionsWhileDrawing) {
    // A first thread makes a sanitizer start its own helper threads now.
    std::thread([] {}).join();
    const int threadsBefore = plainThreadCount();
    {
        MainWindow& w = start();
        const QString good = QString::fromStdString(scene("good.3ds", test::squaresScene()));
        const QString bad =
            QString::fromStdString(scene("bad.3ds", "0 0 0\r\n//1 2 3 (1)\r\n1 2 x\r\n"));
        // Polygons with every corner on one screen row far out to both
        // sides: seconds a frame, minutes with sanitizers.
        std::string slowText = "0 0 0\r\n//200 100 50 (10)\r\n";
        for (int i = 0; i < 10; ++i) slowText += "-80 0 -19 80 0 -19 80 0 -19 -80 0 -19\r\n";
        const QString slow = QString::fromStdString(scene("slow.3ds", slowText));
        QImage pic(3, 2, QImage::Format_RGB888);
        pic.fill(qRgb(9, 200, 30));
        ASSERT_TRUE(pic.save(QString::fromStdString(dir_->path("pic.bmp")), "BMP"));
        pictureChoice_ = QString::fromStdString(dir_->path("pic.bmp"));
        saveChoice_ = QString::fromStdString(dir_->path("shot.bmp"));
        colourChoice_ = 0x123456;
        w.scenes().openFile(good, true);

        MainMenu& m = w.menu();
        QAction* const options[] = {m.FullscreenAntialiasing1,
                                    m.Lighting1,
                                    m.Perspcorrection1,
                                    m.Zbuffer1,
                                    m.Low1,
                                    m.Medium1,
                                    m.High1};
        const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                            Qt::Key_L,    Qt::Key_Z,     Qt::Key_Q,  Qt::Key_BracketLeft};
        std::mt19937 random(20261213);
        const auto pick = [&](int n) {
            return static_cast<int>(random() % static_cast<unsigned>(n));
        };
        const std::function<void()> actions[] = {
            [&] { w.layoutClient(2 + pick(700), 2 + pick(520)); },
            [&] { w.Button1Click(); },
            [&] {
                now_ += 1;
                QTest::keyClick(&w, static_cast<Qt::Key>(keys[pick(8)]));
            },
            [&] {
                const int which = pick(6);
                w.scenes().openFile(which == 0 ? bad : which == 1 ? slow : good, pick(2) == 0);
            },
            [&] { options[pick(7)]->trigger(); },
            [&] {
                QRadioButton* choices[] = {form6_->RadioButton1, form6_->RadioButton2,
                                           form6_->RadioButton3, form6_->RadioButton4};
                form6_->show();
                choices[pick(4)]->setChecked(true);
                form6_->CB->setCurrentIndex(pick(3));
                form6_->Button3->click();
                form6_->hide();
            },
            [&] { w.dialogs().do_scrsave(); },
            [&] { QApplication::processEvents(QEventLoop::AllEvents, 5); },
        };
        const int kOps = 2000;
        Watchdog dog(std::chrono::seconds(30));
        double slowest = 0;
        long framesBefore = w.DXDraw1->framesShown();
        for (int op = 0; op < kOps; ++op) {
            const auto t0 = std::chrono::steady_clock::now();
            actions[pick(8)]();
            slowest = std::max(
                slowest,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            dog.tick();
        }
        const long duringChurn = w.DXDraw1->framesShown() - framesBefore;
        // Frames keep coming afterwards: a small scene, drawn at the display's
        // refresh rate (a few dozen frames within the wait, fewer under a
        // sanitizer).
        const long afterChurn = w.DXDraw1->framesShown();
        w.scenes().openFile(good, true);
        EXPECT_TRUE(spinUntil([&] { return w.DXDraw1->framesShown() > afterChurn + 10; }));
        // A bound that only a hang breaks: sanitizer builds run many times slower.
        EXPECT_LT(slowest, 5.0);
        std::printf("churn: %d operations, slowest %.3f s, %ld frames shown during them\n", kOps,
                    slowest, duringChurn);
        w.close();
        EXPECT_TRUE(w.renderEnded(std::chrono::milliseconds(2000)));
        w_.reset();
    }
    EXPECT_EQ(plainThreadCount(), threadsBefore) << "threads left";
}

}  // namespace
}  // namespace kv
