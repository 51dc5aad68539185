/*
 * Starts sonfell: its command line with arguments, its window without.
 */
#include "tools/common/tool_main.h"
#include "tools/sound/sound_cli.h"

int main(int argc, char** argv) { return gen::toolMain(argc, argv, "sonfell", gen::runSoundCli); }
