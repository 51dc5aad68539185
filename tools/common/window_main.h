#pragma once
#include <QApplication>

namespace gen {

// A generator's window program: shows a window W and runs the event loop.
template <class W>
int windowMain(int argc, char** argv) {
    QApplication app(argc, argv);
    W window;
    window.show();
    return app.exec();
}

}  // namespace gen
