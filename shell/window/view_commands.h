#pragma once
#include <QObject>
#include <QRect>
#include <functional>
#include <memory>

#include "shell/window/mouse_drag.h"
#include "shell/window/view_overlays.h"

class QMainWindow;

namespace kv {

class DisplaySurface;
class RenderControl;
struct MainMenu;
struct State;

// The View commands beyond the dialogs: full screen (the frame centred on
// black on the whole screen), the key help and frame rate overlays over
// the display surface, and the scene dragged with the mouse.
class ViewCommands {
public:
    struct Needs {
        QMainWindow& window;
        const MainMenu& menu;
        State& s;
        RenderControl& control;
        DisplaySurface& surface;
        std::function<bool()> opening;  // a scene is being read
    };
    explicit ViewCommands(Needs needs);

    void setFullScreen(bool on);
    bool fullScreen() const { return fullScreen_; }
    ViewOverlays& overlays() { return overlays_; }
    MouseDrag& drag() { return drag_; }

private:
    // A drag of (dx, dy) pixels: the left button turns the scene about its
    // pivot, the others move it in the screen plane.
    void dragScene(bool turn, int dx, int dy);
    void whenDragReady(std::function<void()> flush);

    Needs needs_;
    QObject slots_;  // the menu's connections and timers end with the commands
    ViewOverlays overlays_;
    MouseDrag drag_;
    bool fullScreen_ = false;
    QRect windowed_;  // the window's place before full screen
};

}  // namespace kv
