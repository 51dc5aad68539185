// The main window's menu commands: the option switches, the quality
// levels, the field of view, help and About.
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFileInfo>

#include "shell/window/about_box.h"
#include "shell/window/fov_dialog.h"
#include "shell/window/main_window.h"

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
    connectOptions();
    // Still to come: screenshots, the background dialog, statistics.
    for (QAction* a : {menu_.Screenshot1, menu_.Background1, menu_.Statistics1}) a->setEnabled(false);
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
    connect(m.Low1, &QAction::triggered, this, [&s] { s.eQuality = 1.2; });
    connect(m.Medium1, &QAction::triggered, this, [&s] { s.eQuality = 1.8; });
    connect(m.High1, &QAction::triggered, this, [&s] { s.eQuality = 3.0; });
}

void MainWindow::adjFOV() {
    if (forms_.Form3) forms_.Form3->showFor();
}

// The help page under the start folder, or else the one installed beside
// the program.
void MainWindow::yomann() {
    QString page = QString::fromStdString(s_->fRootDir) + "help/help.htm";
    if (!QFileInfo::exists(page)) page = QCoreApplication::applicationDirPath() + "/help/help.htm";
    settings_.openDocument(page);
}

void MainWindow::About1Click() {
    if (forms_.Form5) settings_.showModal(forms_.Form5);
}

}  // namespace kv
