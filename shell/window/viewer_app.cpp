#include "shell/window/viewer_app.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "shell/window/about_box.h"
#include "shell/window/default_settings.h"
#include "shell/window/fov_dialog.h"
#include "shell/window/loading_window.h"
#include "shell/window/main_window.h"
#include "shell/window/background_dialog.h"
#include "shell/window/screenshot_window.h"
#include "shell/window/statistics_window.h"

namespace kv {

namespace {

struct ViewerArgs {
    QString scene;
    bool play = false;
    bool vsync = true;
};

// Answers false (having said why) for a command line the viewer cannot use.
bool parseViewerArgs(const QStringList& args, ViewerArgs& out) {
    QCommandLineParser parser;
    const QCommandLineOption play("play", "Start drawing at once, without waiting for SPACE.");
    parser.addOption(play);
    const QCommandLineOption noVsync("no-vsync", "Draw frames as fast as they can be drawn, not one per display refresh.");
    parser.addOption(noVsync);
    parser.addPositionalArgument("scene", "The scene file to open.", "[SCENE.3ds]");
    if (!parser.parse(args)) {
        std::cerr << "korvane: " << parser.errorText().toStdString() << " (see --help)\n";
        return false;
    }
    const QStringList pos = parser.positionalArguments();
    if (pos.size() > 1) {
        std::cerr << "korvane: give at most one scene file (see --help)\n";
        return false;
    }
    out.scene = pos.isEmpty() ? QString() : pos.first();
    out.play = parser.isSet(play);
    out.vsync = !parser.isSet(noVsync);
    if (out.play && out.scene.isEmpty()) {
        std::cerr << "korvane: --play wants a scene file\n";
        return false;
    }
    return true;
}

}  // namespace

int runViewer(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::cerr << "korvane: no display to open the window on (korvane --help shows the headless commands)\n";
        return 1;
    }
    QApplication app(argc, argv);
    ViewerArgs args;
    if (!parseViewerArgs(app.arguments(), args)) return 2;

    ViewerSettings settings = defaultSettings();
    settings.vsync = args.vsync;
    MainWindow form1(settings);
    auto* form2 = new LoadingWindow([&form1](const std::string& t) { form1.warn(QString::fromStdString(t)); },
                                    [&form1](const std::string& t) { form1.writ(t); }, &form1);
    auto* form3 = new FovDialog(form1.state(), &form1);
    auto* form4 = new ScreenshotWindow(&form1);
    auto* form5 = new AboutBox(QString::fromStdString(form1.state().isDebug), &form1);
    auto* form6 = new BackgroundDialog(form1.state(), *form2, {settings.pickColour, settings.choosePicture}, &form1);
    auto* form7 = new StatisticsWindow(form1.state(), settings.dayClock, &form1);
    form1.setForms({form2, form3, form4, form5, form6, form7});
    form1.show();
    if (!args.scene.isEmpty())
        QTimer::singleShot(0, &form1, [&form1, args] { form1.openFile(args.scene, args.play); });

    const int rc = app.exec();
    // A render thread deep in a long frame must not hold up the exit.
    if (!form1.renderEnded(std::chrono::milliseconds(1000))) std::_Exit(rc);
    return rc;
}

}  // namespace kv
