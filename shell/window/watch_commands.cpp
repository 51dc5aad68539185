// The main window's File, Reload on Change: the scene and its texture
// files are watched on disk and read again when they change.
#include "shell/window/watch_commands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "files/file_identity.h"
#include "shell/log.h"

namespace kv {

// The watch keeps what was last read also while it is off. It reads only
// when `ready` allows it: until then it waits and asks again. A watch that
// cannot go on has switched itself off: its tick goes, and the user is
// told once.
WatchCommands::WatchCommands(Needs needs) : needs_(std::move(needs)) {
    watch_ = std::make_unique<SceneWatch>(
        [this] { sceneChangedOnDisk(); }, needs_.ready,
        [this](const QString& file) {
            needs_.tick->setChecked(false);
            needs_.warn("Cannot watch '" + file + "' for changes: Reload on Change is off.");
        },
        needs_.mayWatch);
}

void WatchCommands::setWatching(bool on) {
    needs_.tick->setChecked(on);
    watch_->setActive(on);
}

// The texture files of the scene read last, as absolute paths: their names
// are relative to the scene's folder, which is current while it is read.
// A whole read also ends the failure told last.
void WatchCommands::keepTextureNames(const QString& scene, const std::vector<std::string>& names) {
    texturesOf_ = scene;
    textures_.clear();
    for (const std::string& n : names)
        textures_ << QDir::cleanPath(
            QDir::current().absoluteFilePath(QFile::decodeName(QByteArray::fromStdString(n))));
    watchFailure_.clear();
}

void WatchCommands::afterRead(const QString& scene) {
    scene_ = scene;
    watch_->setFiles(sceneFiles());
}

// The scene file, and the texture files of its last read whole; never the
// viewer's own log, whatever name reaches it: each read on change writes
// to it, so its changes are the viewer's, and watching it would read the
// scene again and again without end.
QStringList WatchCommands::sceneFiles() const {
    if (scene_.isEmpty()) return {};
    QStringList files{scene_};
    if (texturesOf_ == scene_) files << textures_;
    if (const std::optional<FileIdentity> log = fileIdentity(needs_.log.path()))
        files.removeIf([&log](const QString& f) {
            return fileIdentity(QFile::encodeName(f).toStdString()) == log;
        });
    return files;
}

// As Reload, but a failure is told only if it is not the one told last:
// a file saved broken again and again gives one message, not one each.
// The log gets a line once the read is over (after the message, if one
// is told).
void WatchCommands::sceneChangedOnDisk() {
    const QString failure = needs_.reread();
    if (!failure.isEmpty() && failure != watchFailure_) {
        watchFailure_ = failure;
        needs_.warn(failure);
    }
    needs_.log.writ("Read on change : " + QFileInfo(scene_).fileName().toStdString());
}

}  // namespace kv
