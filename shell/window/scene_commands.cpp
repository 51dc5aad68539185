// The main window's scene commands: Open with its dialog, a given file
// (command line, drop), Reload, and the next or previous scene file.
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <optional>

#include "models/model_files.h"
#include "render/render_thread.h"
#include "render/scene_install.h"
#include "scene/scene_reader.h"
#include "shell/headless/model_open.h"
#include "shell/scene_folder.h"
#include "shell/window/loading_window.h"
#include "shell/window/main_window.h"
#include "shell/window/scene_watch.h"
#include "shell/window/view_overlays.h"
#include "shell/window/window_host.h"

namespace kv {

namespace {

// The local scene or model file a drag carries, if any.
QString droppedScene(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    return model::isSceneOrModelName(QFile::encodeName(path).toStdString()) ? path : QString();
}

}  // namespace

void MainWindow::Open1Click() {
    control_->beginOpen();
    const QString chosen = settings_.chooseScene();
    if (chosen.isEmpty()) {
        control_->chooseOpen(false);
        return;
    }
    loadScene(chosen, AfterLoad::AskForSpace);
}

bool MainWindow::openFile(const QString& path, bool play) {
    return loadScene(path, play ? AfterLoad::Play : AfterLoad::AskForSpace);
}

void MainWindow::reload() {
    if (!scene_.isEmpty()) loadScene(scene_, AfterLoad::KeepRunning);
}

void MainWindow::openNeighbour(int step) {
    if (scene_.isEmpty()) return;
    const std::string next = neighbourScene(QFile::encodeName(scene_).toStdString(), step);
    if (!next.empty())
        loadScene(QFile::decodeName(QByteArray::fromStdString(next)), AfterLoad::KeepRunning);
}

// The renderer is held while the file is read, in the scene's folder
// (texture names are relative to it), into a scene of its own. Only a
// scene read whole replaces the one shown: the old thread ends, the scene
// is put in place and a new thread starts, frozen or as `after` says. A
// failed read says why and where, and leaves the scene, its options and
// the renderer as they were (frozen after File, Open, as a cancel leaves
// it; running again after Reload and the like if it was running).
bool MainWindow::loadScene(const QString& path, AfterLoad after, const Failed& failed) {
    const Failed tellFailure =
        failed ? failed : Failed([this](const QString& text) { warn(text); });
    const bool wasRunning = !s_->ssp;
    control_->beginOpen();
    const QFileInfo info(path);
    scene_ = info.absoluteFilePath();
    updateSceneCommands();
    QDir::setCurrent(info.absolutePath());
    opening_ = true;
    watch_->markRead();
    std::optional<SceneRead> read;
    try {
        const std::string name = QFile::encodeName(scene_).toStdString();
        read.emplace(readSceneOrModel(*s_, name, *host_, [&](model::ConversionChild& child) {
            forms_.Form2->waitForConversion(child, name);
        }));
    } catch (const InputError& e) {
        tellFailure(QString::fromStdString(e.what()) + "\n" + QString::fromStdString(e.where()));
    } catch (const std::exception& e) {
        tellFailure(QString("Cannot load ") + scene_ + ": " + e.what());
    }
    if (read) {
        keepTextureNames(read->textureFiles);
        watchFailure_.clear();
        control_->chooseOpen(true);
        installScene(*s_, std::move(*read), *host_);
        overlays_->showEmptyHint(false);
        if (after == AfterLoad::AskForSpace) tell(kPressSpace);
        control_->create();
    }
    opening_ = false;
    if ((after == AfterLoad::Play && read) || (after == AfterLoad::KeepRunning && wasRunning))
        Button1Click();
    if (layoutPending_) {
        layoutPending_ = false;
        rwindow();
    }
    watch_->setFiles(sceneFiles());
    return read.has_value();
}

// The texture files of the scene read last, as absolute paths: their names
// are relative to the scene's folder, which is current while it is read.
void MainWindow::keepTextureNames(const std::vector<std::string>& names) {
    texturesOf_ = scene_;
    textures_.clear();
    for (const std::string& n : names)
        textures_ << QDir::cleanPath(
            QDir::current().absoluteFilePath(QFile::decodeName(QByteArray::fromStdString(n))));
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
    loadScene(path, AfterLoad::KeepRunning);
}

}  // namespace kv
