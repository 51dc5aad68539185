// The main window's View commands beyond the statistics: full screen, the
// key help and frame rate overlays, and the scene dragged with the mouse.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "render/move_world.h"
#include "shell/window/display_surface.h"
#include "shell/window/main_window.h"
#include "shell/window/mouse_drag.h"
#include "shell/window/view_overlays.h"

namespace kv {

namespace {

// A renderer frozen while a drag's motion waits for a frame: the motion
// gets through this soon.
constexpr int kDragFallbackMs = 250;

}  // namespace

void MainWindow::connectView() {
    overlays_ = std::make_unique<ViewOverlays>(*s_, *DXDraw1);
    overlays_->showEmptyHint(true);  // until a scene opens
    drag_ = std::make_unique<MouseDrag>(
        [this](MouseDrag::Kind kind, int dx, int dy) {
            dragScene(kind == MouseDrag::Kind::Turn, dx, dy);
        },
        [this](std::function<void()> flush) { whenDragReady(std::move(flush)); });
    connect(menu_.FullScreen1, &QAction::triggered, this, [this](bool on) { setFullScreen(on); });
    connect(menu_.KeyHelp1, &QAction::triggered, this,
            [this](bool on) { overlays_->showKeyHelp(on); });
    connect(menu_.FrameRate1, &QAction::triggered, this,
            [this](bool on) { overlays_->showFrameRate(on); });
    connect(menu_.ReloadOnChange1, &QAction::triggered, this, [this](bool on) { setWatching(on); });
    // A menu command may change what the key help shows: looked at once the
    // command has run.
    connect(
        menuBar(), &QMenuBar::triggered, this, [this] { overlays_->refresh(); },
        Qt::QueuedConnection);
    // The commands' shortcuts also work while the menu bar is hidden.
    for (QMenu* m : menuBar()->findChildren<QMenu*>()) addActions(m->actions());
    // Full screen shows black around the frame.
    QPalette black = centralWidget()->palette();
    black.setColor(QPalette::Window, Qt::black);
    centralWidget()->setPalette(black);
}

// The window system's full-screen state, and the screen's geometry set as
// well: without a window manager nothing else would size the window.
void MainWindow::setFullScreen(bool on) {
    if (on == fullScreen_) return;
    fullScreen_ = on;
    menu_.FullScreen1->setChecked(on);
    menuBar()->setVisible(!on);
    centralWidget()->setAutoFillBackground(on);
    if (on) {
        windowed_ = geometry();
        showFullScreen();
        if (const QScreen* sc = screen()) setGeometry(sc->geometry());
    } else {
        showNormal();
        setGeometry(windowed_);
    }
}

void MainWindow::dragScene(bool turn, int dx, int dy) {
    if (opening_) return;  // the scene is being replaced
    State& s = *s_;
    if (turn) {
        // A drag across the whole frame turns the scene half round.
        const double perPixel = std::numbers::pi / (s.mx + 1);
        TurnWorld(s, control_->Th(), 0, dy * perPixel, dx * perPixel);
    } else {
        // At the pivot's depth the scene follows the pointer.
        double perPixel = std::fabs(s.cz) / s.scale;
        if (!std::isfinite(perPixel) || perPixel <= 0) perPixel = 0.01 * s.kbConst;
        MoveWorld(s, control_->Th(), dx * perPixel, dy * perPixel, 0);
    }
}

// Right after the display lets the render thread go with a frame: a frozen
// renderer draws none, so then once the waiting events are handled. One
// frozen while the motion waits gets it a little later. A slow frame is
// waited for, never cut short by a hold.
void MainWindow::whenDragReady(std::function<void()> flush) {
    if (s_->ssp) {
        QTimer::singleShot(0, this, flush);
        return;
    }
    DXDraw1->afterNextFrame(flush);
    QTimer::singleShot(kDragFallbackMs, this, [this, flush] {
        if (s_->ssp) flush();
    });
}

void MainWindow::mousePressEvent(QMouseEvent* e) {
    if (!drag_->press(e->button(), e->globalPosition().toPoint())) QMainWindow::mousePressEvent(e);
}

void MainWindow::mouseMoveEvent(QMouseEvent* e) {
    if (!drag_->move(e->globalPosition().toPoint())) QMainWindow::mouseMoveEvent(e);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (!drag_->release(e->button())) QMainWindow::mouseReleaseEvent(e);
}

}  // namespace kv
