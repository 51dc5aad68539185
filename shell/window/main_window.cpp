#include "shell/window/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWheelEvent>
#include <cmath>

#include "render/clock.h"
#include "render/move_world.h"
#include "render/render_thread.h"
#include "shell/build_number.h"
#include "shell/fixed_text.h"
#include "shell/frame_layout.h"
#include "shell/window/display_surface.h"
#include "shell/window/key_codes.h"
#include "shell/window/mouse_drag.h"
#include "shell/window/scene_watch.h"
#include "shell/window/view_overlays.h"
#include "shell/window/window_host.h"

namespace kv {

MainWindow::MainWindow(ViewerSettings settings)
    : settings_(std::move(settings)), s_(std::make_unique<State>()) {
    setWindowTitle("KoRVaNe RenDereR");
    auto* client = new QWidget(this);
    client->setFocusPolicy(Qt::NoFocus);
    client->installEventFilter(this);
    setCentralWidget(client);
    DXDraw1 = new DisplaySurface(client, settings_.vsync);
    host_ = std::make_unique<WindowHost>(*this);
    control_ = std::make_unique<RenderControl>(*s_, *DXDraw1);
    menu_ = buildMainMenu(this);
    makeWatch();
    connectMenu();
    connectView();
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    initstuff();
    resize(536, 328 + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow() { DXDraw1->setOverlay(nullptr); }

void MainWindow::initstuff() {
    // The lighting profile LaR is built with the state.
    s_->CPU_Hz = settings_.calibrate();
    // The seed is the cycle counter's low 32 bits: the count itself is far
    // beyond what an unsigned holds.
    double low = std::fmod(cpu_rdtsc(), 4294967296.0);
    if (low < 0) low += 4294967296.0;
    random_.seed(static_cast<unsigned>(low));
    log_.setPath(QDir::currentPath().toStdString() + "/korvane.log");
    if (!log_.start()) warn("Cannot create the log file " + QString::fromStdString(log_.path()));
    control_->create();
    setOptionValues();
    std::string root = QDir::currentPath().toStdString();
    if (root.empty() || root.back() != '/') root += '/';
    s_->fRootDir = root;
    readBuildNumber();
    s_->isDebug = "RELEASE";
}

// The options, the background and the motion start at the values their
// parts of the state are made with (render_options.h,
// background_settings.h, motion_state.h, run_state.h: frozen, black
// background, fills without outlines, no lighting or depth test, the
// sweep fill at low quality); only the key gate's clock starts here.
void MainWindow::setOptionValues() { s_->kbLasttime = settings_.dayClock(); }

void MainWindow::readBuildNumber() {
    try {
        if (const auto bld = bumpBuildNumber(settings_.buildFile)) {
            s_->bld = *bld;
            setWindowTitle("Korvane renderer build " + QString::number(*bld));
        }
    } catch (const BuildNumberError& e) {
        warn(QString::fromStdString(e.what()));
    }
}

void MainWindow::rwindow() {
    const QSize client = centralWidget()->size();
    layoutClient(client.width(), client.height());
}

void MainWindow::layoutClient(int cw, int ch) {
    if (opening_) {  // the scene tables are being written: lay out afterwards
        layoutPending_ = true;
        return;
    }
    writ("resize");
    const FrameGeometry g = fullScreen_ ? centredFrameGeometry(cw, ch) : kv::frameGeometry(cw, ch);
    DXDraw1->setGeometry(g.ox, g.oy, g.W, g.H);
    control_->relayout(g.W);
}

void MainWindow::Button1Click() { control_->toggleFreeze(); }

void MainWindow::inclines() { s_->setLineMode((s_->gc + 1) % 8); }

void MainWindow::writ(const std::string& text) { log_.writ(text); }

void MainWindow::clswork() {
    writ("Scale : " + fixedText(s_->scale, 2));
    if (Trd* th = control_->Th()) th->terminate();
}

bool MainWindow::renderEnded(std::chrono::milliseconds limit) {
    Trd* th = control_->Th();
    return !th || th->waitEnded(limit);
}

void MainWindow::moveWorld(double x, double y, double z) {
    MoveWorld(*s_, control_->Th(), x, y, z);
}

void MainWindow::key(int code) { proceedkbd(*s_, code, *this, settings_.dayClock); }

void MainWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && fullScreen_) {
        setFullScreen(false);
        return;
    }
    key(virtualKey(e->key(), e->modifiers(), e->nativeScanCode()));
    overlays_->refresh();
}

// The wheel brings the scene nearer or farther, as the cursor keys up and down.
void MainWindow::wheelEvent(QWheelEvent* e) {
    const int dy = e->angleDelta().y();
    if (dy != 0) key(dy > 0 ? vk::Up : vk::Down);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    clswork();
    e->accept();
    QCoreApplication::quit();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == centralWidget() && e->type() == QEvent::Resize) rwindow();
    return QMainWindow::eventFilter(watched, e);
}

}  // namespace kv
