#include "shell/window/scene_watch.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

namespace kv {

namespace {

constexpr int kPollMs = 50;

long long nanoseconds(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

}  // namespace

SceneWatch::SceneWatch(std::function<void()> changed, std::function<bool()> ready,
                       std::function<void(const QString&)> stopped, MayWatch mayWatch, int settleMs)
    : changed_(std::move(changed)),
      ready_(std::move(ready)),
      stopped_(std::move(stopped)),
      mayWatch_(std::move(mayWatch)),
      settleMs_(settleMs) {
    poll_.setInterval(kPollMs);
    QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this] { somethingMoved(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged,
                     [this] { somethingMoved(); });
}

SceneWatch::Stamp SceneWatch::stampOf(const QString& path) {
    struct stat st {};
    Stamp s;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeNs = nanoseconds(st.st_mtim);
    s.ctimeNs = nanoseconds(st.st_ctim);
    return s;
}

SceneWatch::Stamps SceneWatch::stampsNow() const {
    Stamps now;
    for (const QString& f : files_) now[f] = stampOf(f);
    return now;
}

void SceneWatch::setFiles(const QStringList& files) {
    files_ = files;
    files_.removeDuplicates();
    Stamps read;
    for (const QString& f : files_) {
        const auto known = read_.find(f);
        read[f] = known != read_.end() ? known->second : stampOf(f);
    }
    read_ = std::move(read);
    unwatch();
    if (active_) watchAgain();
}

void SceneWatch::markRead() { read_ = stampsNow(); }

void SceneWatch::setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    if (!on) {
        poll_.stop();
        unwatch();
        return;
    }
    if (!watchAgain()) return;
    if (stampsNow() != read_) somethingMoved();
}

void SceneWatch::unwatch() {
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
}

// Files that exist are watched themselves (a change of their contents),
// each time afresh: a file renamed over is another file than the one the
// watch was on. Folders catch a file that is removed, made or renamed
// over, and a folder that comes back or may be read again. Answers false
// when the watch could not go on and has stopped.
bool SceneWatch::watchAgain() {
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    QStringList folders;
    for (const QString& f : files_) {
        if (!watchFile(f, folders)) {
            stop(f);
            return false;
        }
    }
    for (const QString& d : watcher_.directories())
        if (!folders.contains(d)) watcher_.removePath(d);
    return true;
}

// Watches the file's folder, or while that is missing or cannot be watched
// the nearest folder above it that can (added to folders), and the file
// itself when it is there and its own folder is watched. False when no
// folder can be watched, or a file that may be read cannot be (one that
// may not be read is seen through its folder once it may).
bool SceneWatch::watchFile(const QString& file, QStringList& folders) {
    const QFileInfo info(file);
    QString dir = info.absolutePath();
    const QString own = dir;
    while (!folders.contains(dir)) {
        if (QFileInfo(dir).isDir() && watchPath(dir)) {
            folders << dir;
            break;
        }
        const QString above = QFileInfo(dir).absolutePath();
        if (above == dir) return false;
        dir = above;
    }
    if (dir != own || !info.exists()) return true;
    return watchPath(file) || !info.isReadable();
}

bool SceneWatch::watchPath(const QString& path) {
    if (watcher_.directories().contains(path) || watcher_.files().contains(path)) return true;
    if (mayWatch_ && !mayWatch_(path)) return false;
    return watcher_.addPath(path);
}

void SceneWatch::stop(const QString& file) {
    active_ = false;
    poll_.stop();
    unwatch();
    stopped_(file);
}

void SceneWatch::somethingMoved() {
    if (!active_ || poll_.isActive()) return;
    seen_ = stampsNow();
    still_.start();
    poll_.start();
}

// Every kPollMs: a file that moved starts the wait again; once all have
// stayed put for settleMs they are read if they differ from the last read.
void SceneWatch::poll() {
    const Stamps now = stampsNow();
    if (now != seen_) {
        seen_ = now;
        still_.start();
        return;
    }
    if (still_.elapsed() < settleMs_) return;
    if (!watchAgain()) return;
    if (now == read_) {
        poll_.stop();
        return;
    }
    if (!ready_()) return;  // looked at again at the next poll
    poll_.stop();
    read_ = now;
    changed_();
}

}  // namespace kv
