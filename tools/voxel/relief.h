#pragma once
#include <array>
#include <vector>

#include "tools/voxel/grey_map.h"

namespace gen {

inline constexpr double kCellSize = 4.0;
inline constexpr double kPivotDepth = 400.0;
inline constexpr int kMaxBand = 10;

// One cell of the relief: x1 y1 z1 ... x4 y4 z4 in grid order, and its band.
struct ReliefQuad {
    std::array<double, 12> v{};
    int band = 0;
};

// Grey levels per band for Levels 1..10 (255 div levels); throws ToolError
// for any other Levels.
int bandStep(int levels);

// Left x and near z of the grid, placing it about x = 0 and z = 400.
double gridX0(int W);
double gridZ0(int H);

// One quad per pixel, row by row, each corner raised by magnitude times its
// grey, with band = grey div step.
std::vector<ReliefQuad> buildRelief(const GreyMap& map, double magnitude, int levels);

// Keeps a scene to the viewer's 10 colour groups: when all eleven bands of
// Levels 10 hold quads, the top band joins band 9. Answers true if it did.
bool mergeEleventhBand(std::vector<ReliefQuad>& quads);

}  // namespace gen
