/*
 * Starts blokkar by handing its name and runVoxelCli to toolMain.
 */
#include "tools/common/tool_main.h"
#include "tools/voxel/voxel_cli.h"

int main(int argc, char** argv) { return gen::toolMain(argc, argv, "blokkar", gen::runVoxelCli); }
