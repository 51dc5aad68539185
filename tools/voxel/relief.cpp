/*
 * Turns a grey map into colour bands and grid positions. buildRelief divides each grey by the step
 * from bandStep, while corner, x and z work out a quad's place from its pixel index on demand.
 * mergeEleventhBand rewrites the bands in place, so it has to run before they are grouped for
 * writing.
 */
#include "tools/voxel/relief.h"

#include <array>
#include <string>

#include "tools/common/tool_error.h"

namespace gen {

int bandStep(int levels) {
    if (levels < 1 || levels > kMaxBand)
        throw ToolError("Levels must be a whole number from 1 to 10, not " +
                        std::to_string(levels) +
                        ": it is the number of colour bands above the lowest one.");
    // Levels 4 gives 63, so grey 255 falls in band 4; Levels 10 gives 25 and band 10, the last
    // index mergeEleventhBand's array has.
    return 255 / levels;
}

// The halving is in integers: W = 3 gives 2 cells, so x runs from -8 to 4.
double gridX0(int W) { return -((W + 1) / 2) * kCellSize; }
double gridZ0(int H) { return kPivotDepth - ((H + 1) / 2) * kCellSize; }

GridPoint Relief::corner(size_t i, int c) const {
    const auto w = static_cast<size_t>(map.W);
    return {static_cast<int>(i % w) + c % 2, static_cast<int>(i / w) + c / 2};
}

double Relief::x(int column) const { return gridX0(map.W) + kCellSize * column; }
double Relief::z(int row) const { return gridZ0(map.H) + kCellSize * row; }

Relief buildRelief(const GreyMap& map, double magnitude, int levels) {
    const int step = bandStep(levels);
    Relief relief{map, magnitude, {}};
    relief.bands.reserve(static_cast<size_t>(map.W) * map.H);
    for (int r = 0; r < map.H; ++r)
        for (int k = 0; k < map.W; ++k)
            relief.bands.push_back(static_cast<uint8_t>(map.at(k, r) / step));
    return relief;
}

bool mergeEleventhBand(Relief& relief) {
    std::array<bool, kMaxBand + 1> used{};
    for (uint8_t band : relief.bands) used[band] = true;
    for (bool u : used)
        if (!u) return false;
    for (uint8_t& band : relief.bands)
        if (band == kMaxBand) band = kMaxBand - 1;
    return true;
}

}  // namespace gen
