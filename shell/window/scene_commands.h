#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QMimeData;

namespace kv {

class LoadingWindow;
class RenderControl;
class SceneHost;
class ViewOverlays;
class WatchCommands;
struct MainMenu;
struct State;

// File, Open with its dialog, a given file (command line, drop), Reload,
// and the next or previous scene file in the current one's folder. While
// a scene is read (opening()) nothing else may touch the scene tables.
class SceneCommands {
public:
    using Text = std::function<void(const QString&)>;
    struct Needs {
        State& s;
        RenderControl& control;
        SceneHost& host;
        const MainMenu& menu;
        LoadingWindow& loading;  // a model's conversion
        ViewOverlays& overlays;  // the empty viewer's hint
        WatchCommands& watch;
        std::function<QString()> chooseScene;
        Text tell, warn;
        std::function<void()> relayout;  // a resize that came during a read
    };
    explicit SceneCommands(Needs needs);

    void Open1Click();
    // As File, Open with a file chosen; with play, the renderer starts at
    // once instead of waiting for SPACE.
    bool openFile(const QString& path, bool play = false);
    void reload();
    void openNeighbour(int step);
    // A file dropped on the window opens as Reload does.
    void drop(const QString& path);
    // Reads the current scene again as Reload does, and answers the
    // failure it met instead of telling it (empty when it read).
    QString rereadQuietly();

    const QString& currentScene() const { return scene_; }
    bool opening() const { return opening_; }
    // During a read a resize waits: true when it must (it comes afterwards).
    bool holdLayout();

private:
    // What follows a successful read: "Press SPACE" and a frozen renderer
    // (File, Open), drawing at once (--play), or the renderer running again
    // if it was running (Reload, Next and Previous scene, a drop).
    // A failed read is told with `failed`.
    enum class AfterLoad { AskForSpace, Play, KeepRunning };
    bool loadScene(const QString& path, AfterLoad after, const Text& failed);
    bool loadScene(const QString& path, AfterLoad after) {
        return loadScene(path, after, needs_.warn);
    }
    void updateSceneCommands();

    Needs needs_;
    QObject slots_;  // the menu's connections end with the commands
    QString scene_;
    bool opening_ = false;        // a scene is being read
    bool layoutPending_ = false;  // a resize came while it was read
};

// The local scene or model file a drag carries, if any (else empty).
QString droppedScene(const QMimeData* data);

}  // namespace kv
