#include "tools/common/tool_main.h"
#include "tools/voxel/voxel_cli.h"
#include "tools/voxel/voxel_window.h"

int main(int argc, char** argv) { return gen::toolMain<gen::VoxelWindow>(argc, argv, gen::runVoxelCli); }
