/*
 * Connects the menu's dialog entries to the methods that carry them out, working on the window's
 * parts through the references in needs_. The referenced objects must therefore outlive the
 * commands. Field of View opens beside the running viewer, About, Background and Statistics go
 * through the settings' showModal, help goes to the desktop's document opener, and a screenshot
 * runs from the name dialog to the saved file in one call.
 */
#include "shell/window/dialog_commands.h"

#include <QAction>
#include <QCoreApplication>

#include "render/state.h"
#include "shell/help_page.h"
#include "shell/program_info.h"
#include "shell/window/about_box.h"
#include "shell/window/background_dialog.h"
#include "shell/window/display_surface.h"
#include "shell/window/fov_dialog.h"
#include "shell/window/main_menu.h"
#include "shell/window/screenshot.h"
#include "shell/window/screenshot_window.h"
#include "shell/window/statistics_window.h"
#include "shell/window/viewer_forms.h"
#include "shell/window/viewer_settings.h"

namespace kv {

DialogCommands::DialogCommands(Needs needs) : needs_(std::move(needs)) {
    // The handlers take no argument, so the checked flag that triggered carries is dropped.
    const auto on = [this](QAction* a, auto handler) {
        QObject::connect(a, &QAction::triggered, &slots_, handler);
    };
    const MainMenu& m = needs_.menu;
    on(m.FieldofView1, [this] { adjFOV(); });
    on(m.GeneralHelp1, [this] { yomann(); });
    on(m.About1, [this] { About1Click(); });
    on(m.Screenshot1, [this] { do_scrsave(); });
    on(m.Background1, [this] { Background1Click(); });
    on(m.Statistics1, [this] { Statistics1Click(); });
}

void DialogCommands::adjFOV() { needs_.forms.Form3.showFor(); }

void DialogCommands::yomann() {
    const QString page = helpPage(QString::fromStdString(needs_.info.fRootDir),
                                  QCoreApplication::applicationDirPath());
    // The warning names the page, so that the user can still open it by hand.
    if (!needs_.settings.openDocument(page))
        needs_.warn("The help page " + page +
                    " could not be shown: no program to show it was found.");
}

void DialogCommands::About1Click() { needs_.settings.showModal(&needs_.forms.Form5); }

void DialogCommands::Background1Click() { needs_.settings.showModal(&needs_.forms.Form6); }

void DialogCommands::Statistics1Click() { needs_.settings.showModal(&needs_.forms.Form7); }

// The last shown frame, copied under the display's hand-off (it lives on
// this thread), saved at the frame's size with the progress window up.
void DialogCommands::do_scrsave() {
    const QString path = needs_.settings.chooseSaveFile(screenshotName(random_));
    // An empty path means that the save dialog was cancelled; the progress window has not been
    // shown yet, so there is nothing to undo.
    if (path.isEmpty()) return;
    const State& s = needs_.s;
    // The state holds the last column and row, not the size: mx 639 and my 479 give a picture of
    // 640 by 480.
    const int w = s.mx + 1, h = s.my + 1;
    ScreenshotWindow& form4 = needs_.forms.Form4;
    form4.start(s.my);
    const bool ok =
        saveScreenshot(needs_.surface.frame(), w, h, path, [&form4](int j) { form4.progress(j); });
    // Hidden on success and failure alike, and before the warning, so that no progress window is
    // left up beside the message.
    form4.hide();
    if (!ok) needs_.warn("Screenshot FAILED!");
}

}  // namespace kv
