#pragma once

class QAction;
class QActionGroup;
class QMainWindow;

namespace kv {

// The main window's menu bar MainMenu1: every command of the viewer and the
// check marks of the render options. Built with the captions, access
// letters and shortcuts, every mark clear; the window's commands connect
// the commands and draw the marks.
struct MainMenu {
    // File
    QAction* Open1 = nullptr;
    QAction* Reload1 = nullptr;
    QAction* NextScene1 = nullptr;
    QAction* PreviousScene1 = nullptr;
    QAction* ReloadOnChange1 = nullptr;
    QAction* Screenshot1 = nullptr;
    QAction* Exit1 = nullptr;
    // View
    QAction* FieldofView1 = nullptr;
    QAction* Statistics1 = nullptr;
    QAction* FullScreen1 = nullptr;
    QAction* KeyHelp1 = nullptr;
    QAction* FrameRate1 = nullptr;
    // Options
    QAction* FullscreenAntialiasing1 = nullptr;
    QAction* Background1 = nullptr;
    QAction* Lighting1 = nullptr;
    QAction* Perspcorrection1 = nullptr;
    QAction* Zbuffer1 = nullptr;
    // Quality, one exclusive group
    QActionGroup* QualityGroup = nullptr;
    QAction* Low1 = nullptr;
    QAction* Medium1 = nullptr;
    QAction* High1 = nullptr;
    // Help
    QAction* GeneralHelp1 = nullptr;
    QAction* About1 = nullptr;
};

// Builds the menu bar of w.
MainMenu buildMainMenu(QMainWindow* w);

}  // namespace kv
