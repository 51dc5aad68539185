// Frames per second of the real viewer window: opens a scene in the main
// window at a given frame width, lets it run, and counts the frames the
// display surface showed.
//   window_fps SCENE.3ds WIDTH SECONDS
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "shell/window/default_settings.h"
#include "shell/window/display_surface.h"
#include "shell/window/main_window.h"
#include "shell/window/scene_commands.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: window_fps SCENE.3ds WIDTH SECONDS\n");
        return 2;
    }
    const int width = std::atoi(argv[2]);
    const double seconds = std::atof(argv[3]);
    kv::ViewerSettings settings = kv::defaultSettings();
    settings.tell = [](const QString& t) { std::fprintf(stderr, "%s\n", qPrintable(t)); };
    // The texture loader's messages among them: a bench run never waits for a person.
    settings.warn = settings.tell;
    kv::MainWindow w(settings);
    const int height = (3 * width + 2) / 4;
    w.show();
    w.resize(width + 2, height + 2 + w.menuBar()->height());
    while (w.state().mx + 1 != width) QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!w.scenes().openFile(argv[1], true)) return 1;
    // The event loop sleeps between events, as in the real program.
    QElapsedTimer t;
    t.start();
    const long first = w.DXDraw1->framesShown();
    QTimer::singleShot(static_cast<int>(seconds * 1000), &app, &QCoreApplication::quit);
    app.exec();
    const long frames = w.DXDraw1->framesShown() - first;
    std::printf("%dx%d: %ld frames in %.2f s, %.1f frames per second\n", w.state().mx + 1,
                w.state().my + 1, frames, t.elapsed() / 1000.0, frames * 1000.0 / t.elapsed());
    w.close();
    return w.renderEnded(std::chrono::milliseconds(2000)) ? 0 : 1;
}
