/*
 * Carries one request from picture file to scene file. The picture becomes a grey map, the map a
 * relief, and the relief the text passed to the atomic writer, after the checks. The outcome
 * gathers the sizes, quad count and merge flag on the way, and the two note functions put them
 * into words afterwards.
 */
#include "tools/voxel/voxel_generate.h"

#include "files/scene_numbers.h"
#include "tools/common/atomic_write.h"
#include "tools/voxel/bitmap_file.h"
#include "tools/voxel/picture_file.h"
#include "tools/voxel/picture_fit.h"
#include "tools/voxel/relief_text.h"

namespace gen {

namespace {

double magnitudeFor(const VoxelRequest& r, const GreyMap& map) {
    const auto m = kv::parseTypedReal(r.magnitude);
    if (!m) throw MagnitudeError(kNotANumber);
    // Rethrown as a MagnitudeError so that a caller can tell this refusal from the others.
    try {
        checkHeightsFit(map, *m);
    } catch (const ToolError& e) {
        throw MagnitudeError(e.what());
    }
    return *m;
}

}  // namespace

VoxelOutcome generateVoxelScene(const VoxelRequest& r) {
    // Called only for its throw: the step is dropped here and worked out again in buildRelief.
    bandStep(r.levels);
    VoxelOutcome outcome;
    // The decoded picture is let go once its grey map is made.
    const GreyMap map = [&] {
        const kv::PictureRowsPtr picture = readPicture(r.picture, r.fit);
        outcome.pictureW = picture->W;
        outcome.pictureH = picture->H;
        return fittedGreyMap(*picture, kMaxPixels);
    }();
    outcome.cellsW = map.W;
    outcome.cellsH = map.H;
    checkGridFits(map);
    const double magnitude = magnitudeFor(r, map);
    if (r.output.empty()) throw ToolError(kNoDestination);

    Relief relief = buildRelief(map, magnitude, r.levels);
    outcome.quads = static_cast<int>(relief.size());
    // Has to come before the write, which groups the quads by the bands they hold then.
    outcome.mergedTopBand = mergeEleventhBand(relief);
    ColourDraw colours(r.seed);
    writeFileAtomically(r.output, [&](TextBlocks& out) { writeReliefScene(relief, colours, out); });
    return outcome;
}

std::string fitNote(const VoxelOutcome& o) {
    if (o.cellsW == o.pictureW && o.cellsH == o.pictureH) return {};
    return "fitted the picture of " + std::to_string(o.pictureW) + " x " +
           std::to_string(o.pictureH) + " pixels to " + std::to_string(o.cellsW) + " x " +
           std::to_string(o.cellsH) + " cells";
}

std::string mergeNote(const VoxelOutcome& o) {
    if (!o.mergedTopBand) return {};
    return "the top band joined band 9 so the scene keeps to 10 colour groups";
}

}  // namespace gen
