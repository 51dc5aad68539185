#include <QApplication>
#include <string>
#include <vector>

#include "tools/voxel/voxel_cli.h"
#include "tools/voxel/voxel_window.h"

// With arguments blokkar runs from the command line; without, it opens its
// window.
int main(int argc, char** argv) {
    if (argc > 1) return gen::runVoxelCli(std::vector<std::string>(argv + 1, argv + argc));
    QApplication app(argc, argv);
    gen::VoxelWindow window;
    window.show();
    return app.exec();
}
