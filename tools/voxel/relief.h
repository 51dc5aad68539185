#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/voxel/grey_map.h"

namespace gen {

inline constexpr double kCellSize = 4.0;
inline constexpr double kPivotDepth = 400.0;
inline constexpr int kMaxBand = 10;

// A corner of a quad: its place in the extended grey map.
struct GridPoint {
    int column = 0, row = 0;
};

// The relief of a grey map: one quad per pixel, row by row, each corner
// raised by magnitude times its grey. It holds the map and one band per
// pixel; the numbers of a quad, x y z for each of its four corners, are
// worked out when asked for rather than kept for every pixel.
struct Relief {
    GreyMap map;
    double magnitude = 0;
    std::vector<uint8_t> bands;  // one per pixel, row by row

    size_t size() const { return bands.size(); }
    // Corner c of pixel i (row i / W, column i % W), in grid order: near
    // left, near right, far left, far right.
    GridPoint corner(size_t i, int c) const;
    double x(int column) const;
    double z(int row) const;
    double height(int grey) const { return magnitude * grey; }
    int grey(GridPoint p) const { return map.at(p.column, p.row); }
};

// Grey levels per band for Levels 1..10 (255 div levels); throws ToolError
// for any other Levels.
int bandStep(int levels);

// Left x and near z of the grid, placing it about x = 0 and z = 400.
double gridX0(int W);
double gridZ0(int H);

// The relief of map with band = grey div step.
Relief buildRelief(const GreyMap& map, double magnitude, int levels);

// Keeps a scene to the viewer's 10 colour groups: when all eleven bands of
// Levels 10 hold quads, the top band joins band 9. Answers true if it did.
bool mergeEleventhBand(Relief& relief);

}  // namespace gen
