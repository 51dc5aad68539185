/*
 * Creates the main window's secondary windows on the heap as children of the owner and returns
 * references to them. The owner deletes them, so the references must not be used after it is gone.
 */
#include "shell/window/viewer_forms.h"

#include "render/state.h"
#include "shell/program_info.h"
#include "shell/window/about_box.h"
#include "shell/window/background_dialog.h"
#include "shell/window/fov_dialog.h"
#include "shell/window/loading_window.h"
#include "shell/window/screenshot_window.h"
#include "shell/window/statistics_window.h"
#include "shell/window/viewer_settings.h"

namespace kv {

ViewerForms makeViewerForms(QWidget* owner, State& s, const ProgramInfo& info,
                            const ViewerSettings& settings, FormText warn, FormText writ) {
    auto* form2 = new LoadingWindow(std::move(warn), std::move(writ), owner);
    auto* form3 = new FovDialog(s, owner);
    auto* form4 = new ScreenshotWindow(owner);
    auto* form5 = new AboutBox(QString::fromStdString(info.isDebug), owner);
    // Takes Form2 by reference, so that window has to be made first.
    auto* form6 =
        new BackgroundDialog(s, *form2, {settings.pickColour, settings.choosePicture}, owner);
    // The one State serves as counters, frame and scene, so Reset in this window changes the state
    // itself.
    auto* form7 = new StatisticsWindow(s, s, s, settings.dayClock, owner);
    return {*form2, *form3, *form4, *form5, *form6, *form7};
}

}  // namespace kv
