#include "tools/voxel/voxel_cli.h"

#include <QCoreApplication>
#include <charconv>
#include <iostream>

#include "tools/common/cli_args.h"
#include "tools/common/text_numbers.h"
#include "tools/voxel/colour_draw.h"
#include "tools/voxel/voxel_generate.h"

namespace gen {

namespace {

const char* const kUsage =
    "Usage: blokkar --input PIC.bmp --output SCENE.3ds [--magnitude 0.4] [--levels 4] [--seed N]\n"
    "       blokkar            (opens the Voxel Generator window)\n"
    "Turns a bitmap of at most 10000 pixels into a relief scene: one cell per\n"
    "pixel, raised by Magnitude times its grey level, in colour groups by grey\n"
    "band. --levels sets the bands above the lowest one (1 to 10); --seed makes\n"
    "the random group colours reproducible.\n";

uint32_t seedFrom(const CliArgs& a) {
    if (!a.has("--seed")) return clockSeed();
    const std::string& text = a.values.at("--seed");
    uint32_t seed = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        throw UsageError("--seed wants a whole number from 0 to 4294967295, not '" + text + "'");
    return seed;
}

VoxelRequest requestFrom(const CliArgs& a) {
    VoxelRequest r;
    r.picture = a.requiredFile("--input");
    r.output = a.requiredFile("--output");
    r.magnitude = a.valueOr("--magnitude", "0.4");
    if (!parseReal(r.magnitude))
        throw UsageError("--magnitude wants a number such as 0.4, not '" + r.magnitude + "'");
    const std::string levels = a.valueOr("--levels", "4");
    const auto l = parseInteger(levels);
    if (!l) throw UsageError("--levels wants a whole number from 1 to 10, not '" + levels + "'");
    r.levels = *l;
    r.seed = seedFrom(a);
    return r;
}

// Qt reads bitmaps with a reader of its own, but on the first read it loads
// every image format plugin to ask whether one would rather take the file,
// and none of them reads bitmaps. The command line uses Qt for nothing else,
// so it tells Qt there are no plugin folders and spares that loading.
void skipImagePlugins() { QCoreApplication::setLibraryPaths({}); }

int run(const CliArgs& a) {
    skipImagePlugins();
    const VoxelRequest r = requestFrom(a);
    const VoxelOutcome done = generateVoxelScene(r);
    std::cout << "blokkar: wrote " << r.output << " (" << done.quads << " polygons)\n";
    if (done.mergedTopBand)
        std::cout << "blokkar: the top band joined band 9 so the scene keeps to 10 colour groups\n";
    return 0;
}

}  // namespace

int runVoxelCli(const std::vector<std::string>& args) {
    return runCli("blokkar", args, {"--input", "--output", "--magnitude", "--levels", "--seed"},
                  kUsage, run);
}

}  // namespace gen
