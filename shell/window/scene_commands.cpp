// The main window's scene commands: Open with its dialog, a given file
// (command line, drop), Reload, and the next or previous scene file.
#include "shell/window/scene_commands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <optional>

#include "models/model_files.h"
#include "render/render_control.h"
#include "render/scene_install.h"
#include "scene/scene_reader.h"
#include "shell/headless/model_open.h"
#include "shell/scene_folder.h"
#include "shell/window/loading_window.h"
#include "shell/window/main_menu.h"
#include "shell/window/view_overlays.h"
#include "shell/window/watch_commands.h"

namespace kv {

QString droppedScene(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    return model::isSceneOrModelName(QFile::encodeName(path).toStdString()) ? path : QString();
}

SceneCommands::SceneCommands(Needs needs) : needs_(std::move(needs)) {
    const MainMenu& m = needs_.menu;
    QObject::connect(m.Open1, &QAction::triggered, &slots_, [this] { Open1Click(); });
    QObject::connect(m.Reload1, &QAction::triggered, &slots_, [this] { reload(); });
    QObject::connect(m.NextScene1, &QAction::triggered, &slots_, [this] { openNeighbour(1); });
    QObject::connect(m.PreviousScene1, &QAction::triggered, &slots_, [this] { openNeighbour(-1); });
    updateSceneCommands();
}

void SceneCommands::Open1Click() {
    needs_.control.beginOpen();
    const QString chosen = needs_.chooseScene();
    if (chosen.isEmpty()) {
        needs_.control.chooseOpen(false);
        return;
    }
    loadScene(chosen, AfterLoad::AskForSpace);
}

bool SceneCommands::openFile(const QString& path, bool play) {
    return loadScene(path, play ? AfterLoad::Play : AfterLoad::AskForSpace);
}

void SceneCommands::reload() {
    if (!scene_.isEmpty()) loadScene(scene_, AfterLoad::KeepRunning);
}

void SceneCommands::openNeighbour(int step) {
    if (scene_.isEmpty()) return;
    const std::string next = neighbourScene(QFile::encodeName(scene_).toStdString(), step);
    if (!next.empty())
        loadScene(QFile::decodeName(QByteArray::fromStdString(next)), AfterLoad::KeepRunning);
}

void SceneCommands::drop(const QString& path) { loadScene(path, AfterLoad::KeepRunning); }

QString SceneCommands::rereadQuietly() {
    QString failure;
    loadScene(scene_, AfterLoad::KeepRunning, [&failure](const QString& text) { failure = text; });
    return failure;
}

bool SceneCommands::holdLayout() {
    if (opening_) layoutPending_ = true;
    return opening_;
}

// The renderer is held while the file is read, in the scene's folder
// (texture names are relative to it), into a scene of its own. Only a
// scene read whole replaces the one shown: the old thread ends, the scene
// is put in place and a new thread starts, frozen or as `after` says. A
// failed read says why and where, and leaves the scene, its options and
// the renderer as they were (frozen after File, Open, as a cancel leaves
// it; running again after Reload and the like if it was running).
bool SceneCommands::loadScene(const QString& path, AfterLoad after, const Text& failed) {
    State& s = needs_.s;
    const bool wasRunning = !s.ssp;
    needs_.control.beginOpen();
    const QFileInfo info(path);
    scene_ = info.absoluteFilePath();
    updateSceneCommands();
    QDir::setCurrent(info.absolutePath());
    opening_ = true;
    needs_.watch.beforeRead();
    std::optional<SceneRead> read;
    try {
        const std::string name = QFile::encodeName(scene_).toStdString();
        read.emplace(readSceneOrModel(s, name, needs_.host, [&](model::ConversionChild& child) {
            needs_.loading.waitForConversion(child, name);
        }));
    } catch (const InputError& e) {
        failed(QString::fromStdString(e.what()) + "\n" + QString::fromStdString(e.where()));
    } catch (const std::exception& e) {
        failed(QString("Cannot load ") + scene_ + ": " + e.what());
    }
    if (read) {
        needs_.watch.keepTextureNames(scene_, read->textureFiles);
        needs_.control.chooseOpen(true);
        installScene(s, std::move(*read), needs_.host);
        needs_.overlays.showEmptyHint(false);
        if (after == AfterLoad::AskForSpace) needs_.tell(kPressSpace);
        needs_.control.create();
    }
    opening_ = false;
    if ((after == AfterLoad::Play && read) || (after == AfterLoad::KeepRunning && wasRunning))
        needs_.control.toggleFreeze();
    if (layoutPending_) {
        layoutPending_ = false;
        needs_.relayout();
    }
    needs_.watch.afterRead(scene_);
    return read.has_value();
}

void SceneCommands::updateSceneCommands() {
    const bool any = !scene_.isEmpty();
    const MainMenu& m = needs_.menu;
    for (QAction* a : {m.Reload1, m.NextScene1, m.PreviousScene1}) a->setEnabled(any);
}

}  // namespace kv
