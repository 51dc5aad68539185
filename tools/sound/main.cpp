#include <QApplication>
#include <string>
#include <vector>

#include "tools/sound/sound_cli.h"
#include "tools/sound/sound_window.h"

// With arguments sonfell runs from the command line; without, it opens its
// window.
int main(int argc, char** argv) {
    if (argc > 1) return gen::runSoundCli(std::vector<std::string>(argv + 1, argv + argc));
    QApplication app(argc, argv);
    gen::SoundWindow window;
    window.show();
    return app.exec();
}
