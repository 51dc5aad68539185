// The main window's menu commands: the option switches, the quality
// levels, the field of view, help and About.
#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>

#include "render/option_switches.h"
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

// The handlers take no argument, so the checked flag that `triggered` carries is dropped, and
// `this` as the context object ends the connections with the window.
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

// The options are the one state: a switch sets its option, and the check
// marks are then drawn from the options (updateOptionMarks).
void MainWindow::connectOptions() {
    State& s = *s_;
    // The new value is the opposite of the option's own, not of the check mark, which Qt has
    // already flipped on a checkable action by the time `triggered` arrives. Setting the marks
    // afterwards starts no loop: setChecked emits `toggled`, not `triggered`.
    for (const MenuOption o : kMenuOptions)
        connect(optionAction(o), &QAction::triggered, this, [this, &s, o] {
            setOption(s, o, !optionOn(s, o));
            updateOptionMarks();
        });
    connect(menu_.Low1, &QAction::triggered, this, [&s] { s.eQuality = quality::kLow; });
    connect(menu_.Medium1, &QAction::triggered, this, [&s] { s.eQuality = quality::kMedium; });
    connect(menu_.High1, &QAction::triggered, this, [&s] { s.eQuality = quality::kHigh; });
    updateOptionMarks();
}

QAction* MainWindow::optionAction(MenuOption o) const {
    switch (o) {
        case MenuOption::Fsaa:
            return menu_.FullscreenAntialiasing1;
        case MenuOption::Pcor:
            return menu_.Perspcorrection1;
        case MenuOption::Light:
            return menu_.Lighting1;
        case MenuOption::Zbuf:
            return menu_.Zbuffer1;
    }
    // Reached only for a value that has no case above. updateOptionMarks uses the result without a
    // null test, so an option added to kMenuOptions needs its case here too.
    return nullptr;
}

void MainWindow::updateOptionMarks() {
    for (const MenuOption o : kMenuOptions) optionAction(o)->setChecked(optionOn(*s_, o));
}

void MainWindow::adjFOV() {
    // The form pointer may be null, here and in the three form commands below; the command then
    // does nothing.
    if (forms_.Form3) forms_.Form3->showFor();
}

void MainWindow::yomann() {
    const QString page =
        helpPage(QString::fromStdString(s_->fRootDir), QCoreApplication::applicationDirPath());
    // The warning names the page's path, so the user can still look for it by hand.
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
    // An empty path means no file was chosen: nothing is saved and no warning appears.
    if (path.isEmpty()) return;
    // mx and my are the highest pixel indices, so the size is one more: 639 and 479 give a frame
    // of 640 x 480.
    const int w = s_->mx + 1, h = s_->my + 1;
    // The progress window is optional: without it the picture is saved all the same. It is hidden
    // before a failure is told, so it does not stay up beside the warning.
    ScreenshotWindow* form4 = forms_.Form4;
    if (form4) form4->start(s_->my);
    const bool ok = saveScreenshot(DXDraw1->frame(), w, h, path, [form4](int j) {
        if (form4) form4->progress(j);
    });
    if (form4) form4->hide();
    if (!ok) warn("Screenshot FAILED!");
}

}  // namespace kv
