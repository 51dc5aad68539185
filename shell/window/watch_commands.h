#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/window/scene_watch.h"

class QAction;

namespace kv {

class Log;

// File, Reload on Change: the scene file and the texture files of its last
// whole read are watched on disk and read again when they change. The
// watch reads only when `ready` allows it (no dialog or message box open,
// no scene being read); `reread` reads the scene again as Reload does and
// answers the failure it met (empty when it read).
class WatchCommands {
public:
    struct Needs {
        QAction* tick;  // the menu command's check mark
        Log& log;
        std::function<void(const QString&)> warn;
        std::function<bool()> ready;
        std::function<QString()> reread;
        SceneWatch::MayWatch mayWatch;
    };
    explicit WatchCommands(Needs needs);

    // Switched on, reads the files again at once if they changed while it
    // was off. A read that fails says so once; the same failure again says
    // nothing. A watch that cannot go on says so and clears its tick.
    void setWatching(bool on);
    const SceneWatch& watch() const { return *watch_; }

    // Around each read of `scene`: before it, then after it (a whole read
    // gives the texture files, relative to the folder current then).
    void beforeRead() { watch_->markRead(); }
    void keepTextureNames(const QString& scene, const std::vector<std::string>& names);
    void afterRead(const QString& scene);

private:
    QStringList sceneFiles() const;
    void sceneChangedOnDisk();

    Needs needs_;
    QString scene_;
    QString texturesOf_;    // the scene file the texture names below belong to
    QStringList textures_;  // its texture files, absolute
    QString watchFailure_;  // the last failed read's message, until a read succeeds
    std::unique_ptr<SceneWatch> watch_;
};

}  // namespace kv
