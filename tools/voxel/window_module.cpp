// blokkar's window module, loaded by the program when it runs without
// arguments.
#include <type_traits>

#include "tools/common/window_entry.h"
#include "tools/common/window_main.h"
#include "tools/voxel/voxel_window.h"

extern "C" int runGeneratorWindow(int argc, char** argv) {
    return gen::windowMain<gen::VoxelWindow>(argc, argv, "blokkar");
}

static_assert(std::is_same_v<decltype(&runGeneratorWindow), gen::WindowEntry>);
