#include "tools/voxel/voxel_generate.h"

#include "tools/common/atomic_write.h"
#include "tools/common/text_numbers.h"
#include "tools/voxel/bitmap_file.h"
#include "tools/voxel/relief_text.h"

namespace gen {

namespace {

double magnitudeFor(const VoxelRequest& r, const GreyMap& map) {
    const auto m = parseReal(r.magnitude);
    if (!m) throw MagnitudeError(kNotANumber);
    try {
        checkHeightsFit(map, *m);
    } catch (const ToolError& e) {
        throw MagnitudeError(e.what());
    }
    return *m;
}

}  // namespace

VoxelOutcome generateVoxelScene(const VoxelRequest& r) {
    bandStep(r.levels);
    const GreyMap map = greyMapOf(*readBitmap(r.picture));
    checkGridFits(map);
    const double magnitude = magnitudeFor(r, map);
    if (r.output.empty()) throw ToolError(kNoDestination);

    Relief relief = buildRelief(map, magnitude, r.levels);
    VoxelOutcome outcome;
    outcome.quads = static_cast<int>(relief.size());
    outcome.mergedTopBand = mergeEleventhBand(relief);
    ColourDraw colours(r.seed);
    writeFileAtomically(r.output, [&](TextBlocks& out) { writeReliefScene(relief, colours, out); });
    return outcome;
}

}  // namespace gen
