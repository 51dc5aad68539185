// The main window's menu commands: the option switches, the quality
// levels, the field of view, help and About.
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>

#include "shell/help_page.h"
#include "shell/window/about_box.h"
#include "shell/window/background_dialog.h"
#include "shell/window/display_surface.h"
#include "shell/window/fov_dialog.h"
#include "shell/window/main_window.h"
#include "shell/window/screenshot.h"
#include "shell/window/screenshot_window.h"
#include "shell/window/statistics_window.h"

namespace kv {

void MainWindow::connectMenu() {
    const auto on = [this](QAction* a, auto handler) {
        connect(a, &QAction::triggered, this, handler);
    };
    on(menu_.Open1, [this] { Open1Click(); });
    on(menu_.Reload1, [this] { reload(); });
    on(menu_.NextScene1, [this] { openNeighbour(1); });
    on(menu_.PreviousScene1, [this] { openNeighbour(-1); });
    on(menu_.Exit1, [this] { Exit1Click(); });
    on(menu_.FieldofView1, [this] { adjFOV(); });
    on(menu_.GeneralHelp1, [this] { yomann(); });
    on(menu_.About1, [this] { About1Click(); });
    on(menu_.Screenshot1, [this] { do_scrsave(); });
    on(menu_.Background1, [this] { Background1Click(); });
    on(menu_.Statistics1, [this] { Statistics1Click(); });
    connectOptions();
    updateSceneCommands();
}

// Each switch flips its check mark (the menu does that) and its option
// together, so the check mark always shows the option's state.
void MainWindow::connectOptions() {
    State& s = *s_;
    MainMenu& m = menu_;
    connect(m.FullscreenAntialiasing1, &QAction::triggered, this,
            [&s, &m] { s.fsaaChecked = m.FullscreenAntialiasing1->isChecked(); });
    connect(m.Lighting1, &QAction::triggered, this,
            [&s, &m] { s.mpLight = m.Lighting1->isChecked() ? 1 : 0; });
    connect(m.Perspcorrection1, &QAction::triggered, this, [&s] { s.pcOn = s.pcOn == 1 ? 0 : 1; });
    connect(m.Zbuffer1, &QAction::triggered, this, [&s] { s.zBufferOn = !s.zBufferOn; });
    connect(m.Low1, &QAction::triggered, this, [&s] { s.eQuality = quality::kLow; });
    connect(m.Medium1, &QAction::triggered, this, [&s] { s.eQuality = quality::kMedium; });
    connect(m.High1, &QAction::triggered, this, [&s] { s.eQuality = quality::kHigh; });
}

void MainWindow::adjFOV() {
    if (forms_.Form3) forms_.Form3->showFor();
}

void MainWindow::yomann() {
    const QString page =
        helpPage(QString::fromStdString(s_->fRootDir), QCoreApplication::applicationDirPath());
    if (!settings_.openDocument(page))
        warn("The help page " + page + " could not be shown: no program to show it was found.");
}

void MainWindow::About1Click() {
    if (forms_.Form5) settings_.showModal(forms_.Form5);
}

void MainWindow::Background1Click() {
    if (forms_.Form6) settings_.showModal(forms_.Form6);
}

void MainWindow::Statistics1Click() {
    if (forms_.Form7) settings_.showModal(forms_.Form7);
}

// The last shown frame, copied under the display's hand-off (it lives on
// this thread), saved at the frame's size with the progress window up.
void MainWindow::do_scrsave() {
    const QString path = settings_.chooseSaveFile(screenshotName(random_));
    if (path.isEmpty()) return;
    const int w = s_->mx + 1, h = s_->my + 1;
    ScreenshotWindow* form4 = forms_.Form4;
    if (form4) form4->start(s_->my);
    const bool ok = saveScreenshot(DXDraw1->frame(), w, h, path, [form4](int j) {
        if (form4) form4->progress(j);
    });
    if (form4) form4->hide();
    if (!ok) warn("Screenshot FAILED!");
}

}  // namespace kv
