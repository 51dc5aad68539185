#include "tools/sound/sound_cli.h"

#include <iostream>

#include "tools/common/cli_args.h"
#include "tools/common/text_numbers.h"
#include "tools/common/tool_error.h"
#include "tools/sound/sound_generate.h"

namespace gen {

namespace {

const char* const kUsage =
    "Usage: sonfell --input SOUND.raw --output SCENE.3ds [--thickness 5] [--scale 100]\n"
    "       sonfell            (opens the Wave-to-3DS processor window)\n"
    "Turns raw 16-bit signed little-endian samples into a ribbon scene: one\n"
    "polygon per sample (at most 10000; a longer sound is cut), textured with\n"
    "\"bluer.bmp\" from the folder the viewer reads the scene in. --thickness is\n"
    "half the ribbon's depth, --scale the height of a sample of 32000.\n";

std::string integerOption(const CliArgs& a, const std::string& name, const char* fallback) {
    const std::string text = a.valueOr(name, fallback);
    if (!parseInteger(text)) throw UsageError(notValidInteger(text));
    return text;
}

int run(const CliArgs& a) {
    RibbonRequest r;
    r.sound = a.requiredFile("--input");
    r.output = a.requiredFile("--output");
    r.thickness = integerOption(a, "--thickness", "5");
    r.scale = integerOption(a, "--scale", "100");
    const RibbonOutcome done = generateRibbonScene(r);
    std::cout << "sonfell: wrote " << r.output << " (" << done.used << " polygons)\n";
    const std::string note = cutNote(done);
    if (!note.empty()) std::cerr << "sonfell: " << note << '\n';
    return 0;
}

}  // namespace

int runSoundCli(const std::vector<std::string>& args) {
    return runCli("sonfell", args, {"--input", "--output", "--thickness", "--scale"}, kUsage, run);
}

}  // namespace gen
