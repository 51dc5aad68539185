#pragma once
#include <QApplication>
#include <string>
#include <vector>

namespace gen {

// The program entry of a generator: with arguments it runs its command
// line; without, it shows its window W and runs the event loop.
template <class W>
int toolMain(int argc, char** argv, int (*cli)(const std::vector<std::string>&)) {
    if (argc > 1) return cli(std::vector<std::string>(argv + 1, argv + argc));
    QApplication app(argc, argv);
    W window;
    window.show();
    return app.exec();
}

}  // namespace gen
