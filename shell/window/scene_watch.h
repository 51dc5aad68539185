#pragma once
#include <sys/types.h>

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>

namespace kv {

// Watches a scene file and its texture files, and calls `changed` when one
// of them has been changed on disk and has then stayed as it is (size,
// times and file identity) for settleMs, so a file still being written is
// not read half-way. A file replaced by renaming another over it (as many
// editors save) or removed and made again is seen through its folder, and
// watched again. A folder that is missing or cannot be watched (one that
// may not be read) is stood in for by the nearest folder above it that can
// be, which sees it come back; then it is watched again. While `ready`
// answers false (the window is busy with a dialog or a load) the call
// waits and is retried. A file that changes and changes back before it
// settles calls nothing.
//
// When no folder above a file, or a readable file itself, can be watched
// (the system's watches are used up, say), the watch cannot go on: it
// switches itself off and calls `stopped` once with that file.
//
// The watch keeps the state the files were last read in also while it is
// off, so that switching it on reads them again if they were changed
// meanwhile.
class SceneWatch {
public:
    // Whether the file system watcher may be asked to watch a path; unset,
    // it is asked for every path (tests stand in for a system that refuses
    // some).
    using MayWatch = std::function<bool(const QString& path)>;
    SceneWatch(std::function<void()> changed, std::function<bool()> ready,
               std::function<void(const QString& file)> stopped, MayWatch mayWatch = {},
               int settleMs = 200);

    // The files to watch (absolute paths). Files already watched keep the
    // state they were last read in; new ones count as read as they are now.
    void setFiles(const QStringList& files);
    const QStringList& files() const { return files_; }
    // The files are being read now: they count as read as they are now.
    void markRead();
    // On, the files are watched, and if they differ from their last read
    // they are read once they have settled. Off, nothing is watched and
    // nothing is called (a watch starts off).
    void setActive(bool on);
    bool active() const { return active_; }
    // A change was seen, and the watch waits for the files to settle.
    bool settling() const { return poll_.isActive(); }

private:
    struct Stamp {
        bool exists = false;
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        long long mtimeNs = 0, ctimeNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    using Stamps = std::map<QString, Stamp>;
    static Stamp stampOf(const QString& path);
    Stamps stampsNow() const;
    void somethingMoved();
    void poll();
    bool watchAgain();
    bool watchFile(const QString& file, QStringList& folders);
    bool watchPath(const QString& path);
    void stop(const QString& file);
    void unwatch();

    std::function<void()> changed_;
    std::function<bool()> ready_;
    std::function<void(const QString&)> stopped_;
    MayWatch mayWatch_;
    const int settleMs_;
    bool active_ = false;
    QStringList files_;
    Stamps read_;  // as the files were when last read
    Stamps seen_;  // as they were at the last look
    QElapsedTimer still_;
    QTimer poll_;
    QFileSystemWatcher watcher_;
};

}  // namespace kv
