#pragma once
#include <QMainWindow>
#include <QString>
#include <chrono>
#include <memory>
#include <string>

#include "render/render_control.h"
#include "render/state.h"
#include "shell/keyboard.h"
#include "shell/log.h"
#include "shell/program_info.h"
#include "shell/window/main_menu.h"
#include "shell/window/viewer_forms.h"
#include "shell/window/viewer_settings.h"

namespace kv {

class DialogCommands;
class DisplaySurface;
class OptionCommands;
class SceneCommands;
class ViewCommands;
class WatchCommands;
class WindowHost;

// Form1, the main window "KoRVaNe RenDereR": the display surface, the menu
// bar with its commands, the other windows, the keyboard, the log, and the
// render thread's generations. It makes all of them itself; `settings`
// holds what it takes from its surroundings.
class MainWindow : public QMainWindow, private KeyActions {
public:
    explicit MainWindow(ViewerSettings settings);
    ~MainWindow() override;

    // A message in a modal box; a warning has the warning icon.
    void tell(const QString& text) { settings_.tell(text); }
    void warn(const QString& text) { (settings_.warn ? settings_.warn : settings_.tell)(text); }
    void writ(const std::string& text) { log_.writ(text); }

    // The display surface laid out in a client area of cw x ch.
    void layoutClient(int cw, int ch);
    // The freeze switch (SPACE).
    void Button1Click();
    // After the event loop: whether the render thread ended within limit.
    bool renderEnded(std::chrono::milliseconds limit);

    const ViewerForms& forms() const { return *forms_; }
    SceneCommands& scenes() { return *scenes_; }
    WatchCommands& watching() { return *watching_; }
    ViewCommands& view() { return *view_; }
    OptionCommands& options() { return *options_; }
    DialogCommands& dialogs() { return *dialogs_; }

    State& state() { return *s_; }
    const ProgramInfo& info() const { return info_; }
    RenderControl& control() { return *control_; }
    MainMenu& menu() { return menu_; }
    Log& log() { return log_; }
    DisplaySurface* DXDraw1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Tab moves no focus here: it is a key like any other.
    bool focusNextPrevChild(bool) override { return false; }
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void freezeSwitch() override { Button1Click(); }
    void inclines() override;
    void moveWorld(double x, double y, double z) override;
    void makeCommands();
    // Start-up, layout to the client area, shutdown.
    void initstuff();
    void readBuildNumber();
    void rwindow();
    void clswork();
    void key(int code);

    ViewerSettings settings_;
    std::unique_ptr<State> s_;
    ProgramInfo info_;
    KeyGate gate_;
    Log log_{"korvane.log"};
    std::unique_ptr<WindowHost> host_;
    std::unique_ptr<RenderControl> control_;  // after s_ and DXDraw1: ends first
    MainMenu menu_;
    std::unique_ptr<ViewerForms> forms_;
    std::unique_ptr<ViewCommands> view_;
    std::unique_ptr<WatchCommands> watching_;
    std::unique_ptr<SceneCommands> scenes_;
    std::unique_ptr<OptionCommands> options_;
    std::unique_ptr<DialogCommands> dialogs_;
};

}  // namespace kv
