#pragma once
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "render/render_control.h"
#include "render/state.h"
#include "scene/scene_host.h"
#include "shell/keyboard.h"
#include "shell/log.h"
#include "shell/window/main_menu.h"
#include "shell/window/viewer_settings.h"

namespace kv {

class AboutBox;
class BackgroundDialog;
class DisplaySurface;
class FovDialog;
class LoadingWindow;
class MouseDrag;
class SceneWatch;
class ScreenshotWindow;
class StatisticsWindow;
class ViewOverlays;
class WindowHost;

// Form1, the main window "KoRVaNe RenDereR": the display surface, the menu
// bar, the keyboard, the log, and the render thread's generations.
class MainWindow : public QMainWindow, private KeyActions {
public:
    // The other windows, created after this one.
    struct Forms {
        LoadingWindow* Form2 = nullptr;
        FovDialog* Form3 = nullptr;
        ScreenshotWindow* Form4 = nullptr;
        AboutBox* Form5 = nullptr;
        BackgroundDialog* Form6 = nullptr;
        StatisticsWindow* Form7 = nullptr;
    };

    explicit MainWindow(ViewerSettings settings);
    ~MainWindow() override;
    void setForms(const Forms& f) { forms_ = f; }
    const Forms& forms() const { return forms_; }
    // A message in a modal box; a warning has the warning icon.
    void tell(const QString& text) { settings_.tell(text); }
    void warn(const QString& text) { (settings_.warn ? settings_.warn : settings_.tell)(text); }

    // Start-up, layout, freeze switch, line cycle, log, shutdown.
    void initstuff();
    void rwindow();
    void layoutClient(int cw, int ch);
    void Button1Click();
    void inclines() override;
    void writ(const std::string& text);
    void clswork();
    // After the event loop: whether the render thread ended within limit.
    bool renderEnded(std::chrono::milliseconds limit);

    // Menu commands.
    void Exit1Click() { close(); }
    void adjFOV();
    void yomann();
    void About1Click();
    void Background1Click();
    void Statistics1Click();
    void do_scrsave();

    // View: the frame centred on black on the whole screen (Escape leaves
    // it), and the two overlays over the display surface.
    void setFullScreen(bool on);
    ViewOverlays& overlays() { return *overlays_; }

    // Scene commands: the Open dialog, a given file (the command line),
    // reading the current file again, the next or previous one in its
    // folder. A dropped file opens as Reload does.
    void Open1Click();
    // As File, Open with a file chosen; with play, the renderer starts at
    // once instead of waiting for SPACE.
    bool openFile(const QString& path, bool play = false);
    void reload();
    void openNeighbour(int step);
    const QString& currentScene() const { return scene_; }
    // File, Reload on Change (--watch): the scene is read again, as Reload
    // does, whenever it or one of its texture files has changed on disk;
    // switched on, it reads them again at once if they changed while it
    // was off. A read that fails says so once; the same failure again says
    // nothing. A watch that cannot go on (the system watches no more) says
    // so and clears its tick.
    void setWatching(bool on);
    const SceneWatch& watch() const { return *watch_; }

    State& state() { return *s_; }
    RenderControl& control() { return *control_; }
    MainMenu& menu() { return menu_; }
    // The Options menu's switch for o.
    QAction* optionAction(MenuOption o) const;
    DisplaySurface* DXDraw1 = nullptr;
    Log& log() { return log_; }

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
    void moveWorld(double x, double y, double z) override;
    void key(int code);
    void connectMenu();
    void connectOptions();
    // The switches' check marks, drawn from the options.
    void updateOptionMarks();
    void connectView();
    // A drag of (dx, dy) pixels: the left button turns the scene about its
    // pivot, the others move it in the screen plane.
    void dragScene(bool turn, int dx, int dy);
    void whenDragReady(std::function<void()> flush);
    void makeWatch();
    void sceneChangedOnDisk();
    void keepTextureNames(const std::vector<std::string>& names);
    QStringList sceneFiles() const;
    void setOptionValues();
    void readBuildNumber();
    // What follows a successful read: "Press SPACE" and a frozen renderer
    // (File, Open), drawing at once (--play), or the renderer running again
    // if it was running (Reload, Next and Previous scene, a drop).
    // A failed read is told with `failed` (a warning when none is given).
    enum class AfterLoad { AskForSpace, Play, KeepRunning };
    using Failed = std::function<void(const QString&)>;
    bool loadScene(const QString& path, AfterLoad after, const Failed& failed = {});
    void updateSceneCommands();

    ViewerSettings settings_;
    std::unique_ptr<State> s_;
    Log log_{"korvane.log"};
    std::unique_ptr<WindowHost> host_;
    std::unique_ptr<RenderControl> control_;  // after s_ and DXDraw1: ends first
    MainMenu menu_;
    Forms forms_;
    QString scene_;
    QString texturesOf_;    // the scene file the texture names below belong to
    QStringList textures_;  // its texture files, absolute
    std::unique_ptr<SceneWatch> watch_;
    QString watchFailure_;  // the last failed read's message, until a read succeeds
    std::unique_ptr<ViewOverlays> overlays_;
    std::unique_ptr<MouseDrag> drag_;
    bool fullScreen_ = false;
    QRect windowed_;              // the window's place before full screen
    std::minstd_rand random_;     // screenshot names
    bool opening_ = false;        // a scene is being read
    bool layoutPending_ = false;  // a resize came while it was read
};

}  // namespace kv
