// The main window's View commands beyond the dialogs: full screen, the
// key help and frame rate overlays, and the scene dragged with the mouse.
#include "shell/window/view_commands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "render/move_world.h"
#include "render/render_control.h"
#include "shell/window/display_surface.h"
#include "shell/window/main_menu.h"

namespace kv {

namespace {

// A renderer frozen while a drag's motion waits for a frame: the motion
// gets through this soon.
constexpr int kDragFallbackMs = 250;

}  // namespace

ViewCommands::ViewCommands(Needs needs)
    : needs_(std::move(needs)),
      overlays_(needs_.s, needs_.surface),
      drag_([this](MouseDrag::Kind kind, int dx,
                   int dy) { dragScene(kind == MouseDrag::Kind::Turn, dx, dy); },
            [this](std::function<void()> flush) { whenDragReady(std::move(flush)); }) {
    overlays_.showEmptyHint(true);  // until a scene opens
    const MainMenu& m = needs_.menu;
    QObject::connect(m.FullScreen1, &QAction::triggered, &slots_,
                     [this](bool on) { setFullScreen(on); });
    QObject::connect(m.KeyHelp1, &QAction::triggered, &slots_,
                     [this](bool on) { overlays_.showKeyHelp(on); });
    QObject::connect(m.FrameRate1, &QAction::triggered, &slots_,
                     [this](bool on) { overlays_.showFrameRate(on); });
    QMainWindow& w = needs_.window;
    // A menu command may change what the key help shows: looked at once the
    // command has run.
    QObject::connect(
        w.menuBar(), &QMenuBar::triggered, &slots_, [this] { overlays_.refresh(); },
        Qt::QueuedConnection);
    // The commands' shortcuts also work while the menu bar is hidden.
    for (QMenu* menu : w.menuBar()->findChildren<QMenu*>()) w.addActions(menu->actions());
    // Full screen shows black around the frame.
    QPalette black = w.centralWidget()->palette();
    black.setColor(QPalette::Window, Qt::black);
    w.centralWidget()->setPalette(black);
}

// The window system's full-screen state, and the screen's geometry set as
// well: without a window manager nothing else would size the window.
void ViewCommands::setFullScreen(bool on) {
    if (on == fullScreen_) return;
    fullScreen_ = on;
    QMainWindow& w = needs_.window;
    needs_.menu.FullScreen1->setChecked(on);
    w.menuBar()->setVisible(!on);
    w.centralWidget()->setAutoFillBackground(on);
    if (on) {
        windowed_ = w.geometry();
        w.showFullScreen();
        if (const QScreen* sc = w.screen()) w.setGeometry(sc->geometry());
    } else {
        w.showNormal();
        w.setGeometry(windowed_);
    }
}

void ViewCommands::dragScene(bool turn, int dx, int dy) {
    if (needs_.opening()) return;  // the scene is being replaced
    State& s = needs_.s;
    if (turn) {
        // A drag across the whole frame turns the scene half round.
        const double perPixel = std::numbers::pi / (s.mx + 1);
        TurnWorld(s, needs_.control.Th(), 0, dy * perPixel, dx * perPixel);
    } else {
        // At the pivot's depth the scene follows the pointer.
        double perPixel = std::fabs(s.cz) / s.scale;
        if (!std::isfinite(perPixel) || perPixel <= 0) perPixel = 0.01 * s.kbConst;
        MoveWorld(s, needs_.control.Th(), dx * perPixel, dy * perPixel, 0);
    }
}

// Right after the display lets the render thread go with a frame: a frozen
// renderer draws none, so then once the waiting events are handled. One
// frozen while the motion waits gets it a little later. A slow frame is
// waited for, never cut short by a hold.
void ViewCommands::whenDragReady(std::function<void()> flush) {
    State& s = needs_.s;
    if (s.ssp) {
        QTimer::singleShot(0, &slots_, flush);
        return;
    }
    needs_.surface.afterNextFrame(flush);
    QTimer::singleShot(kDragFallbackMs, &slots_, [&s, flush] {
        if (s.ssp) flush();
    });
}

}  // namespace kv
