// The main window's File, Reload on Change: the scene and its texture
// files are watched on disk and read again when they change.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "files/file_identity.h"
#include "shell/window/main_window.h"
#include "shell/window/scene_watch.h"

namespace kv {

void MainWindow::setWatching(bool on) {
    menu_.ReloadOnChange1->setChecked(on);
    watch_->setActive(on);
}

// The watch keeps what was last read also while it is off. It reads only
// when no dialog or message box is open and no scene is being read: until
// then it waits and asks again. A watch that cannot go on has switched
// itself off: its tick goes, and the user is told once.
void MainWindow::makeWatch() {
    watch_ = std::make_unique<SceneWatch>(
        [this] { sceneChangedOnDisk(); },
        [this] { return !opening_ && !QApplication::activeModalWidget(); },
        [this](const QString& file) {
            menu_.ReloadOnChange1->setChecked(false);
            warn("Cannot watch '" + file + "' for changes: Reload on Change is off.");
        },
        settings_.mayWatch);
}

// The scene file, and the texture files of its last read whole; never the
// viewer's own log, whatever name reaches it: each read on change writes
// to it, so its changes are the viewer's, and watching it would read the
// scene again and again without end.
QStringList MainWindow::sceneFiles() const {
    if (scene_.isEmpty()) return {};
    QStringList files{scene_};
    if (texturesOf_ == scene_) files << textures_;
    if (const std::optional<FileIdentity> log = fileIdentity(log_.path()))
        files.removeIf([&log](const QString& f) {
            return fileIdentity(QFile::encodeName(f).toStdString()) == log;
        });
    return files;
}

// As Reload, but a failure is told only if it is not the one told last:
// a file saved broken again and again gives one message, not one each.
// The log gets a line once the read is over (after the message, if one
// is told).
void MainWindow::sceneChangedOnDisk() {
    QString failure;
    loadScene(scene_, AfterLoad::KeepRunning, [&failure](const QString& text) { failure = text; });
    if (!failure.isEmpty() && failure != watchFailure_) {
        watchFailure_ = failure;
        warn(failure);
    }
    writ("Read on change : " + QFileInfo(scene_).fileName().toStdString());
}

}  // namespace kv
