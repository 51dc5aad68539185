#pragma once
#include <QApplication>

#include "korvane_build.h"

namespace gen {

// A generator's window program: shows a window W and runs the event loop.
// The program's name is also the base name of its desktop entry.
template <class W>
int windowMain(int argc, char** argv, const char* program) {
    QApplication::setApplicationName(program);
    QApplication::setApplicationVersion(kv::kVersion);
    QApplication::setDesktopFileName(program);
    QApplication app(argc, argv);
    W window;
    window.show();
    return app.exec();
}

}  // namespace gen
