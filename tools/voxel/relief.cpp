#include "tools/voxel/relief.h"

#include <string>

#include "tools/common/tool_error.h"

namespace gen {

int bandStep(int levels) {
    if (levels < 1 || levels > kMaxBand)
        throw ToolError("Levels must be a whole number from 1 to 10, not " + std::to_string(levels) +
                        ": it is the number of colour bands above the lowest one.");
    return 255 / levels;
}

double gridX0(int W) { return -((W + 1) / 2) * kCellSize; }
double gridZ0(int H) { return kPivotDepth - ((H + 1) / 2) * kCellSize; }

std::vector<ReliefQuad> buildRelief(const GreyMap& m, double magnitude, int levels) {
    const int step = bandStep(levels);
    const double x0 = gridX0(m.W), z0 = gridZ0(m.H);
    std::vector<ReliefQuad> quads;
    quads.reserve(static_cast<size_t>(m.W) * m.H);
    for (int r = 0; r < m.H; ++r) {
        for (int k = 0; k < m.W; ++k) {
            const double xa = x0 + kCellSize * k, xb = x0 + kCellSize * (k + 1);
            const double za = z0 + kCellSize * r, zb = z0 + kCellSize * (r + 1);
            ReliefQuad q;
            q.v = {xa, magnitude * m.at(k, r),     za, xb, magnitude * m.at(k + 1, r),     za,
                   xa, magnitude * m.at(k, r + 1), zb, xb, magnitude * m.at(k + 1, r + 1), zb};
            q.band = m.at(k, r) / step;
            quads.push_back(q);
        }
    }
    return quads;
}

bool mergeEleventhBand(std::vector<ReliefQuad>& quads) {
    std::array<bool, kMaxBand + 1> used{};
    for (const ReliefQuad& q : quads) used[q.band] = true;
    for (bool u : used)
        if (!u) return false;
    for (ReliefQuad& q : quads)
        if (q.band == kMaxBand) q.band = kMaxBand - 1;
    return true;
}

}  // namespace gen
