#include "tools/voxel/voxel_cli.h"

#include <QCoreApplication>
#include <charconv>
#include <iostream>

#include "files/scene_numbers.h"
#include "tools/common/cli_args.h"
#include "tools/voxel/colour_draw.h"
#include "tools/voxel/picture_file.h"
#include "tools/voxel/voxel_generate.h"

namespace gen {

namespace {

const char* const kUsage =
    "Usage: blokkar --input PICTURE --output SCENE.3ds [--magnitude 0.4] [--levels 4] [--seed N] "
    "[--fit]\n"
    "       blokkar            (opens the Voxel Generator window)\n"
    "       blokkar --help | --version\n"
    "Turns a picture of at most 10000 pixels into a relief scene: one cell per\n"
    "pixel, raised by Magnitude times its grey level, in colour groups by grey\n"
    "band. The picture may be a BMP or any other type Qt reads (PNG, JPEG,\n"
    "GIF, ...), told by its content; transparency is ignored. --fit shrinks a\n"
    "larger picture to the largest grid of at most 10000 cells with the same\n"
    "aspect (640 x 480 gives 115 x 86), each cell the mean grey of the part of\n"
    "the picture it covers; without it such a picture is refused. --levels sets\n"
    "the bands above the lowest one (1 to 10); --seed makes the random group\n"
    "colours reproducible.\n";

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
    if (!kv::parseTypedReal(r.magnitude))
        throw UsageError("--magnitude wants a number such as 0.4, not '" + r.magnitude + "'");
    const std::string levels = a.valueOr("--levels", "4");
    const auto l = kv::parseTypedInteger(levels);
    if (!l) throw UsageError("--levels wants a whole number from 1 to 10, not '" + levels + "'");
    r.levels = *l;
    r.seed = seedFrom(a);
    r.fit = a.on("--fit");
    return r;
}

// Qt reads bitmaps with a reader of its own, but on the first read it loads
// every image format plugin to ask whether one would rather take the file,
// and none of them reads bitmaps. For a bitmap the command line uses Qt for
// nothing else, so it tells Qt there are no plugin folders and spares that
// loading; other pictures (JPEG, GIF, ...) need the plugins.
void skipImagePluginsForBitmaps(const std::string& picture) {
    if (startsAsBitmap(picture)) QCoreApplication::setLibraryPaths({});
}

int run(const CliArgs& a) {
    const VoxelRequest r = requestFrom(a);
    skipImagePluginsForBitmaps(r.picture);
    const VoxelOutcome done = generateVoxelScene(r);
    const std::string fit = fitNote(done), merged = mergeNote(done);
    if (!fit.empty()) std::cout << "blokkar: " << fit << '\n';
    std::cout << "blokkar: wrote " << r.output << " (" << done.quads << " polygons)\n";
    if (!merged.empty()) std::cout << "blokkar: " << merged << '\n';
    return 0;
}

}  // namespace

int runVoxelCli(const std::vector<std::string>& args) {
    return runCli("blokkar", args,
                  {{"--input", "--output", "--magnitude", "--levels", "--seed"}, {"--fit"}}, kUsage,
                  run);
}

}  // namespace gen
