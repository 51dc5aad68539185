// The main window's scene commands: Open with its dialog, a given file
// (command line, drop), Reload, and the next or previous scene file.
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>

#include "render/render_thread.h"
#include "scene/scene_reader.h"
#include "shell/scene_folder.h"
#include "shell/window/main_window.h"
#include "shell/window/window_host.h"

namespace kv {

namespace {

// The local .3ds file a drag carries, if any.
QString droppedScene(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    return path.endsWith(".3ds", Qt::CaseInsensitive) ? path : QString();
}

}  // namespace

void MainWindow::Open1Click() {
    control_->beginOpen();
    const QString chosen = settings_.chooseScene();
    if (chosen.isEmpty()) {
        control_->chooseOpen(false);
        return;
    }
    loadScene(chosen);
}

bool MainWindow::openFile(const QString& path, bool play) {
    control_->beginOpen();
    playing_ = play;
    const bool ok = loadScene(path);
    playing_ = false;
    if (ok && play) Button1Click();
    return ok;
}

void MainWindow::reload() {
    if (!scene_.isEmpty()) openFile(scene_);
}

void MainWindow::openNeighbour(int step) {
    if (scene_.isEmpty()) return;
    const std::string next = neighbourScene(QFile::encodeName(scene_).toStdString(), step);
    if (!next.empty()) openFile(QFile::decodeName(QByteArray::fromStdString(next)));
}

// The old thread ends, the current folder becomes the scene's (texture
// names are relative to it), the file is read, and a new thread waits,
// suspended, for SPACE. A failed read leaves no thread until the next
// layout or successful open, and says why.
bool MainWindow::loadScene(const QString& path) {
    control_->chooseOpen(true);
    const QFileInfo info(path);
    scene_ = info.absoluteFilePath();
    QDir::setCurrent(info.absolutePath());
    opening_ = true;
    bool ok = false;
    try {
        Open3ds(*s_, QFile::encodeName(scene_).toStdString(), *host_);
        control_->create();
        ok = true;
    } catch (const InputError& e) {
        tell(QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        tell(QString("Cannot load ") + scene_ + ": " + e.what());
    }
    opening_ = false;
    updateSceneCommands();
    if (layoutPending_) {
        layoutPending_ = false;
        rwindow();
    }
    return ok;
}

void MainWindow::updateSceneCommands() {
    const bool any = !scene_.isEmpty();
    for (QAction* a : {menu_.Reload1, menu_.NextScene1, menu_.PreviousScene1}) a->setEnabled(any);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    if (!droppedScene(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* e) {
    const QString path = droppedScene(e->mimeData());
    if (path.isEmpty()) return;
    e->acceptProposedAction();
    openFile(path);
}

}  // namespace kv
