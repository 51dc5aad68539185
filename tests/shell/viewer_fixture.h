#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/window/about_box.h"
#include "shell/window/background_dialog.h"
#include "shell/window/dialog_commands.h"
#include "shell/window/fov_dialog.h"
#include "shell/window/loading_window.h"
#include "shell/window/main_window.h"
#include "shell/window/scene_commands.h"
#include "shell/window/screenshot_window.h"
#include "shell/window/statistics_window.h"
#include "shell/window/view_commands.h"
#include "shell/window/watch_commands.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

namespace kv {

// A main window in the test's scratch folder, with everything that would wait for
// a person replaced: messages and documents are recorded, the file dialog
// answers `choice`, and the day clock is `now`.
class Viewer : public ::testing::Test {
protected:
    void TearDown() override { w_.reset(); }

    ViewerSettings settings() {
        ViewerSettings s;
        s.buildFile = dir_->path("korvanebuild.txt");
        s.calibrate = [] { return 1e9; };
        s.dayClock = [this] { return now_; };
        s.tell = [this](const QString& t) { messages_.push_back(t.toStdString()); };
        s.warn = [this](const QString& t) { warnings_.push_back(t.toStdString()); };
        s.chooseScene = [this] { return choice_; };
        s.openDocument = [this](const QString& p) {
            documents_.push_back(p.toStdString());
            return documentsOpen_;
        };
        s.showModal = [this](QDialog* d) { modal_.push_back(d->windowTitle().toStdString()); };
        s.chooseSaveFile = [this](const QString& proposed) {
            proposed_.push_back(proposed.toStdString());
            return saveChoice_;
        };
        s.pickColour = [this](uint32_t& c) {
            if (!colourChoice_) return false;
            c = *colourChoice_;
            return true;
        };
        s.choosePicture = [this] {
            ++pictureDialogs_;
            return pictureChoice_;
        };
        s.mayWatch = mayWatch_;
        return s;
    }

    MainWindow& start() {
        w_ = std::make_unique<MainWindow>(settings());
        const ViewerForms& f = w_->forms();
        form2_ = &f.Form2;
        form3_ = &f.Form3;
        form4_ = &f.Form4;
        form5_ = &f.Form5;
        form6_ = &f.Form6;
        form7_ = &f.Form7;
        w_->show();
        QApplication::processEvents();
        return *w_;
    }

    // Runs the event loop until done() holds or ten seconds have passed: a
    // bound only a fault reaches, also in sanitizer builds on a busy machine.
    bool spinUntil(const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    std::string scene(const std::string& name, const std::string& text) {
        test::writeFile(dir_->path(name), text);
        return dir_->path(name);
    }

    std::vector<std::string> log() const {
        return test::crlfLines(test::readFile(dir_->path("korvane.log")));
    }

    const test::ScratchFolder* dir_ = &test::scratch();  // also the working folder
    std::unique_ptr<MainWindow> w_;
    LoadingWindow* form2_ = nullptr;
    FovDialog* form3_ = nullptr;
    ScreenshotWindow* form4_ = nullptr;
    AboutBox* form5_ = nullptr;
    BackgroundDialog* form6_ = nullptr;
    StatisticsWindow* form7_ = nullptr;
    double now_ = 1.0;
    QString choice_;
    std::vector<std::string> messages_, warnings_, documents_, modal_, proposed_;
    bool documentsOpen_ = true;  // whether a program shows documents
    QString saveChoice_, pictureChoice_;
    std::optional<uint32_t> colourChoice_;  // platform colour
    int pictureDialogs_ = 0;
    std::function<bool(const QString&)> mayWatch_;  // unset: the system watches every path
};

}  // namespace kv
