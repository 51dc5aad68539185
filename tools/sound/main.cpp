#include "tools/common/tool_main.h"
#include "tools/sound/sound_cli.h"
#include "tools/sound/sound_window.h"

int main(int argc, char** argv) { return gen::toolMain<gen::SoundWindow>(argc, argv, gen::runSoundCli); }
