/*
 * Turns a picture into grey levels row by row, then repeats the last column and row so that every
 * cell has four corners.
 */
#include "tools/voxel/grey_map.h"

namespace gen {

GreyMap blankGreyMap(int W, int H) {
    GreyMap m;
    m.W = W;
    m.H = H;
    m.g.assign(static_cast<size_t>(W + 1) * (H + 1), 0);
    return m;
}

void extendEdges(GreyMap& m) {
    // An empty picture has no last column or row to copy.
    if (m.W == 0 || m.H == 0) return;
    for (int y = 0; y < m.H; ++y) m.at(m.W, y) = m.at(m.W - 1, y);
    // Runs after the columns and includes x = W, so the corner (W, H) gets its value too.
    for (int x = 0; x <= m.W; ++x) m.at(x, m.H) = m.at(x, m.H - 1);
}

GreyMap greyMapOf(const kv::PictureRows& picture) {
    GreyMap m = blankGreyMap(picture.W, picture.H);
    std::vector<uint32_t> line(static_cast<size_t>(m.W));
    for (int y = 0; y < m.H; ++y) {
        picture.row(y, line.data());
        for (int x = 0; x < m.W; ++x)
            m.at(x, y) = static_cast<uint8_t>(greyOfSum(channelSum(line[static_cast<size_t>(x)])));
    }
    extendEdges(m);
    return m;
}

}  // namespace gen
