#include "shell/window/viewer_app.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "shell/headless/cli_options.h"
#include "shell/window/default_settings.h"
#include "shell/window/main_window.h"
#include "shell/window/scene_commands.h"
#include "shell/window/watch_commands.h"

namespace kv {

namespace {

// The window's command line, once the window system has taken its own
// options from it; false (having said why) when the viewer cannot use it.
bool parseViewerArgs(int argc, char** argv, CliOptions& out) {
    try {
        out = parseCli(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "korvane: " << e.what() << '\n';
        return false;
    }
    if (out.command == CliOptions::Command::Window) return true;
    std::cerr << "korvane: the window system's options go only with the window (see --help)\n";
    return false;
}

}  // namespace

int runViewer(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM")) {
        std::cerr << "korvane: no display to open the window on (korvane --help shows the headless "
                     "commands)\n";
        return 1;
    }
    QApplication app(argc, argv);  // takes the window system's options out of argv
    CliOptions args;
    if (!parseViewerArgs(argc, argv, args)) return 2;

    ViewerSettings settings = defaultSettings();
    settings.vsync = args.vsync;
    MainWindow form1(settings);
    form1.show();
    if (!args.scene.empty()) {
        const QString scene = QFile::decodeName(QByteArray::fromStdString(args.scene));
        QTimer::singleShot(0, &form1, [&form1, scene, play = args.play, watch = args.watch] {
            form1.scenes().openFile(scene, play);
            if (watch) form1.watching().setWatching(true);
        });
    }

    const int rc = app.exec();
    // A render thread deep in a long frame must not hold up the exit.
    if (!form1.renderEnded(std::chrono::milliseconds(1000))) std::_Exit(rc);
    return rc;
}

}  // namespace kv
