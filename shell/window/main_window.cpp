/*
 * Puts the viewer together from the display surface, the render control, the menu, the dialogs and
 * one object for each group of commands, and passes the window's events on to them. Key presses
 * and wheel turns become virtual-key codes and go through the same gate to proceedkbd with the
 * shared State, while mouse and drop events are offered to the view's drag and the scene commands.
 * A resize of the client widget leads through rwindow to layoutClient, which places the surface
 * and informs the render control. The command objects must exist before initstuff runs and before
 * the first resize arrives.
 */
#include "shell/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWheelEvent>
#include <cmath>

#include "render/clock.h"
#include "render/move_world.h"
#include "render/option_switches.h"
#include "render/render_thread.h"
#include "shell/build_number.h"
#include "shell/fixed_text.h"
#include "shell/frame_layout.h"
#include "shell/window/dialog_commands.h"
#include "shell/window/display_surface.h"
#include "shell/window/key_codes.h"
#include "shell/window/option_commands.h"
#include "shell/window/scene_commands.h"
#include "shell/window/view_commands.h"
#include "shell/window/watch_commands.h"
#include "shell/window/window_host.h"

namespace kv {

MainWindow::MainWindow(ViewerSettings settings)
    : settings_(std::move(settings)), s_(std::make_unique<State>()) {
    setWindowTitle("KoRVaNe RenDereR");
    auto* client = new QWidget(this);
    client->setFocusPolicy(Qt::NoFocus);
    // The filter sees each resize of the client area, including one caused by the menu bar
    // appearing or going while the window keeps its size.
    client->installEventFilter(this);
    setCentralWidget(client);
    // The surface is in no layout; layoutClient sets its place by hand.
    DXDraw1 = new DisplaySurface(client, settings_.vsync);
    host_ = std::make_unique<WindowHost>(*this);
    control_ = std::make_unique<RenderControl>(*s_, *DXDraw1);
    menu_ = buildMainMenu(this);
    forms_ = std::make_unique<ViewerForms>(makeViewerForms(
        this, *s_, info_, settings_,
        [this](const std::string& t) { warn(QString::fromStdString(t)); },
        [this](const std::string& t) { writ(t); }));
    // Must come before initstuff, which seeds the names in dialogs_, and after the menu and the
    // forms, which the commands refer to.
    makeCommands();
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    initstuff();
    // The menu bar's height is added so that the client area itself comes to about 536 by 328.
    resize(536, 328 + menuBar()->sizeHint().height());
}

// The surface is a child widget, which Qt deletes after this class's members are gone, so it must
// let go of the overlay first.
MainWindow::~MainWindow() { DXDraw1->setOverlay(nullptr); }

// Each menu area's commands, with the parts of the window they use.
void MainWindow::makeCommands() {
    const auto tell = [this](const QString& t) { this->tell(t); };
    const auto warn = [this](const QString& t) { this->warn(t); };
    // view_ and watching_ are made before scenes_, which takes references to parts of both. Their
    // lambdas look scenes_ up when called, so they must not be called until it has been made.
    view_ = std::make_unique<ViewCommands>(ViewCommands::Needs{
        *this, menu_, *s_, *control_, *DXDraw1, [this] { return scenes_->opening(); }});
    // A changed file is reread only while no scene is being opened and no modal dialog is up.
    watching_ = std::make_unique<WatchCommands>(WatchCommands::Needs{
        menu_.ReloadOnChange1, log_, warn,
        [this] { return !scenes_->opening() && !QApplication::activeModalWidget(); },
        [this] { return scenes_->rereadQuietly(); }, settings_.mayWatch});
    scenes_ = std::make_unique<SceneCommands>(
        SceneCommands::Needs{*s_, *control_, *host_, menu_, forms_->Form2, view_->overlays(),
                             *watching_, settings_.chooseScene, tell, warn, [this] { rwindow(); }});
    options_ = std::make_unique<OptionCommands>(menu_, *s_);
    dialogs_ = std::make_unique<DialogCommands>(
        DialogCommands::Needs{menu_, *forms_, settings_, *s_, info_, *DXDraw1, warn});
    connect(menu_.ReloadOnChange1, &QAction::triggered, this,
            [this](bool on) { watching_->setWatching(on); });
    connect(menu_.Exit1, &QAction::triggered, this, [this] { close(); });
}

void MainWindow::initstuff() {
    // The lighting profile LaR is built with the state.
    s_->CPU_Hz = settings_.calibrate();
    // The seed is the cycle counter's low 32 bits: the count itself is far
    // beyond what an unsigned holds.
    double low = std::fmod(cpu_rdtsc(), 4294967296.0);
    // fmod keeps the sign of its first argument, and converting a negative double to unsigned is
    // undefined. Adding 2^32 brings the value into range: -1 becomes 4294967295.
    if (low < 0) low += 4294967296.0;
    dialogs_->seedNames(static_cast<unsigned>(low));
    log_.setPath(QDir::currentPath().toStdString() + "/korvane.log");
    // A log that cannot be started costs a warning, not the start of the viewer.
    if (!log_.start()) warn("Cannot create the log file " + QString::fromStdString(log_.path()));
    control_->create();
    // The options, the background and the motion start at the values their
    // parts of the state are made with; only the key gate's clock starts here.
    gate_.kbLasttime = settings_.dayClock();
    std::string root = QDir::currentPath().toStdString();
    // The stored folder ends in a slash, so a file name can be appended directly; the root folder
    // itself does not get a second one.
    if (root.empty() || root.back() != '/') root += '/';
    info_.fRootDir = root;
    readBuildNumber();
    info_.isDebug = "RELEASE";
}

void MainWindow::readBuildNumber() {
    try {
        // Without a number the title set in the constructor stays and info_.bld is left as it was.
        // An error is reported and the start goes on.
        if (const auto bld = bumpBuildNumber(settings_.buildFile)) {
            info_.bld = *bld;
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
    // The scene tables are being written: laid out once they are.
    if (scenes_->holdLayout()) return;
    writ("resize");
    // Full screen uses the centred geometry; otherwise the ordinary one for the same client size
    // applies.
    const FrameGeometry g =
        view_->fullScreen() ? centredFrameGeometry(cw, ch) : kv::frameGeometry(cw, ch);
    DXDraw1->setGeometry(g.ox, g.oy, g.W, g.H);
    control_->relayout(g.W);
}

void MainWindow::Button1Click() { control_->toggleFreeze(); }

// Steps through the line modes 0 to 7 and wraps round: after 7 comes 0.
void MainWindow::inclines() { setLineMode(*s_, (s_->gc + 1) % 8); }

void MainWindow::clswork() {
    writ("Scale : " + fixedText(s_->scale, 2));
    // There may be no render thread, so the pointer is tested before use, as renderEnded does too.
    if (Trd* th = control_->Th()) th->terminate();
}

// True when there is no thread or it ended within the limit; false means that it is still running
// and its data must not be freed.
bool MainWindow::renderEnded(std::chrono::milliseconds limit) {
    Trd* th = control_->Th();
    return !th || th->waitEnded(limit);
}

void MainWindow::moveWorld(double x, double y, double z) {
    MoveWorld(*s_, control_->Th(), x, y, z);
}

// Keys and wheel share gate_ and its clock, so a wheel turn counts against the same rate limit as
// a key press.
void MainWindow::key(int code) { proceedkbd(*s_, gate_, code, *this, settings_.dayClock); }

void MainWindow::keyPressEvent(QKeyEvent* e) {
    // Escape is taken here only in full screen; in a normal window it goes on like other keys.
    if (e->key() == Qt::Key_Escape && view_->fullScreen()) {
        view_->setFullScreen(false);
        return;
    }
    key(virtualKey(e->key(), e->modifiers(), e->nativeScanCode()));
    view_->overlays().refresh();
}

// The wheel brings the scene nearer or farther, as the cursor keys up and down.
void MainWindow::wheelEvent(QWheelEvent* e) {
    const int dy = e->angleDelta().y();
    // Only the direction counts: a step of 120 and one of 360 each act as one key press. A purely
    // sideways turn has y 0 and does nothing.
    if (dy != 0) key(dy > 0 ? vk::Up : vk::Down);
}

void MainWindow::mousePressEvent(QMouseEvent* e) {
    // Screen coordinates keep the drag steady even if the window moves under the pointer. A press
    // the drag does not take goes to the base class, as do moves and releases below.
    if (!view_->drag().press(e->button(), e->globalPosition().toPoint()))
        QMainWindow::mousePressEvent(e);
}

void MainWindow::mouseMoveEvent(QMouseEvent* e) {
    if (!view_->drag().move(e->globalPosition().toPoint())) QMainWindow::mouseMoveEvent(e);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (!view_->drag().release(e->button())) QMainWindow::mouseReleaseEvent(e);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    // Without acceptance here Qt sends no drop, so data that holds no scene is turned away on
    // entry.
    if (!droppedScene(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* e) {
    const QString path = droppedScene(e->mimeData());
    if (path.isEmpty()) return;
    e->acceptProposedAction();
    scenes_->drop(path);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // The render thread is told to stop first, while the window and the state it works on still
    // exist; quit then ends the event loop.
    clswork();
    e->accept();
    QCoreApplication::quit();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    // The widget already has its new size when this event comes, so rwindow can read it. The event
    // is passed on, not swallowed.
    if (watched == centralWidget() && e->type() == QEvent::Resize) rwindow();
    return QMainWindow::eventFilter(watched, e);
}

}  // namespace kv
